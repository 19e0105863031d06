#pragma once
// The pieces the window layouts are built from: placed nodes, rounded panels, labels with their
// translations, text and icon buttons, the dimmed backdrop of a popup and its framed panel. All
// colours come from the current skin's palette (with a SkinApplier, so a new skin recolours them).
// Sizes are layout units of the 1080 x 1920 reference screen.

#include "content/texts/ShellTexts.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/TextLayout.h"
#include "i18n/Skin.h"

#include <string>

namespace engine {
class Button;
class Graphic;
class Label;
class RoundedPanel;
} // namespace engine
namespace i18n {
class TranslatedText;
}

namespace content {

namespace ui {

using i18n::Source;

// Type sizes.
constexpr float TITLE_SIZE = 60, TEXT_SIZE = 40, CAPTION_SIZE = 38, BUTTON_TEXT_SIZE = 38,
                SMALL_BUTTON_TEXT_SIZE = 32, NOTE_SIZE = 34;
constexpr float BUTTON_RADIUS = 30, PANEL_RADIUS = 44, FRAME_WIDTH = 5;
// Anchors: the middle of the parent's top edge, of its bottom edge, and its centre.
constexpr engine::Vec2 TOP{0.5f, 1}, BOTTOM{0.5f, 0}, CENTRE{0.5f, 0.5f};

// The game's two faces, chosen by what a text is for. Display: titles, the game's name, scores and
// button captions, in a rounded face of the game's own. Text: everything read at length, and the
// fallback of a display face that is not installed or lacks a glyph (the font source sees to both).
enum class Face { Text, Display };
constexpr const char* DISPLAY_FAMILY = "Comfortaa";
const char* FamilyOf(Face face);
void SetFace(engine::Label& label, Face face);

// The current skin's colour for the entry (white without a skin).
engine::Color SkinColor(Source source);
// The graphic takes the entry's colour now and whenever skins are applied.
void Paint(engine::Graphic& graphic, Source source);

// A node centred at `offset` from the point `anchor` of its parent (0..1 each way).
engine::Node* Place(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 offset,
                    engine::Vec2 size);
// A node stretched over its parent, `inset` units in from each side.
engine::Node* Stretched(engine::Node& parent, std::string name, float inset = 0);

engine::RoundedPanel* AddPanel(engine::Node& node, Source color, float radius);
// The ring the keys' focus draws round a control: four rounded bars in the skin's lucky colour,
// catching no pointer. Hidden until a key leads.
engine::Node* AddFocusRing(engine::Node& canvas);
engine::Label* AddLabel(engine::Node& node, float fontSize, Source color,
                        engine::HorizontalAlignment alignment = engine::HorizontalAlignment::Center);
// A window's or a panel's title: display face, title size.
engine::Label* AddTitle(engine::Node& node, Source color);
// The label shows the text of the current language, in the desktop's wording where the text has
// one (texts::DesktopWording) and that wording is current.
i18n::TranslatedText* Translate(engine::Label& label, const texts::Translations& translations);

struct ButtonLook {
    Source fill = Source::PrimaryColor;
    Source text = Source::PrimaryColorI;
    float fontSize = BUTTON_TEXT_SIZE;
    const char* icon = nullptr; // art drawn left of the text, or alone when there is no text
};
// A rounded button with a translated caption (and an icon when the look has one).
engine::Button* AddButton(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 offset,
                          engine::Vec2 size, const texts::Translations& caption, const ButtonLook& look);
// A round button with only an icon.
engine::Button* AddIconButton(engine::Node& parent, std::string name, engine::Vec2 anchor,
                              engine::Vec2 offset, float diameter, const char* icon,
                              Source fill = Source::PrimaryColor);

// A window node stretched over the canvas.
engine::Node* AddWindowNode(engine::Node& canvas, std::string name);
// Dims what lies beneath a popup and catches every touch meant for it.
void AddBackdrop(engine::Node& window);
// The popup's framed panel in the middle of the window, shrunk to fit it.
engine::Node* AddPopupPanel(engine::Node& window, engine::Vec2 size);
// A panel of the popups' look, its frame in the middle of the parent; the panel inside is returned.
engine::Node* AddFramedPanel(engine::Node& parent, std::string name, engine::Vec2 size);
// A full-screen window's own background.
void AddScreenBackground(engine::Node& window);

} // namespace ui

// The names the window layouts are written with.
namespace layout {
using engine::Node;
using engine::Vec2;
using ui::Source;
namespace t = texts;
} // namespace layout

} // namespace content
