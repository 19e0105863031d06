/*
 * Builds the windows' widgets by hanging nodes under a parent, sizing them and adding components.
 * Place and Stretched make the nodes, and the Add functions dress them. A colour given to Paint is
 * set at once and left with a SkinApplier for later skins, while some shadows and backgrounds get
 * theirs directly. A button's caption passes through AddLabel and SetFace to Translate, which
 * fills in the text.
 */
#include "content/scenes/UiKit.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScaleToFit.h"
#include "i18n/SkinApplier.h"
#include "i18n/TranslatedText.h"

namespace content::ui {

using engine::Node;
using engine::RoundedPanel;
using engine::ScaleToFit;
using engine::Vec2;

const char* FamilyOf(Face face) {
    return face == Face::Display ? DISPLAY_FAMILY : engine::Label::DEFAULT_FONT;
}

void SetFace(engine::Label& label, Face face) {
    label.SetFontName(FamilyOf(face));
}

// The colour is returned as a value and holds the skin of this moment; it takes Paint to make a
// graphic follow later skins.
engine::Color SkinColor(Source source) {
    const i18n::Skin* skin = i18n::Skin::Current();
    return skin ? skin->GetColor(source) : engine::Color::White();
}

void Paint(engine::Graphic& graphic, Source source) {
    graphic.SetColor(SkinColor(source));
    auto* applier = graphic.GetNode().AddComponent<i18n::SkinApplier>();
    applier->Mappings.push_back({source, i18n::Target::GraphicColor, true});
}

// Both anchors are one point, so the size delta is the node's whole size, and the middle pivot
// makes the offset count to its centre. With anchor TOP, offset {0, -100} and size {200, 80} the
// node lies 60 to 140 units below the parent's top edge.
Node* Place(Node& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    Node* node = parent.AddChild(std::move(name));
    node->SetAnchors(anchor, anchor);
    node->SetPivot({0.5f, 0.5f});
    node->SetAnchoredPosition(offset);
    node->SetSizeDelta(size);
    return node;
}

Node* Stretched(Node& parent, std::string name, float inset) {
    Node* node = parent.AddChild(std::move(name));
    node->Stretch();
    node->SetSizeDelta({-2 * inset, -2 * inset});
    return node;
}

RoundedPanel* AddPanel(Node& node, Source color, float radius) {
    auto* panel = node.AddComponent<RoundedPanel>();
    panel->Radius = radius;
    Paint(*panel, color);
    return panel;
}

Node* AddFocusRing(Node& canvas) {
    constexpr float THICKNESS = 10; // layout units
    Node* ring = Place(canvas, "FocusRing", CENTRE, {0, 0}, {100, 100});
    struct Bar {
        Vec2 anchorMin, anchorMax, size;
    };
    // Top, bottom, left and right edge in turn. A zero size along an edge means its full length,
    // so the bars follow when the ring is resized from its initial 100 x 100. Each is centred on
    // its edge, half its thickness outside.
    const Bar bars[] = {{{0, 1}, {1, 1}, {0, THICKNESS}},
                        {{0, 0}, {1, 0}, {0, THICKNESS}},
                        {{0, 0}, {0, 1}, {THICKNESS, 0}},
                        {{1, 0}, {1, 1}, {THICKNESS, 0}}};
    for (const Bar& b : bars) {
        Node* bar = ring->AddChild("Bar");
        bar->SetAnchors(b.anchorMin, b.anchorMax);
        bar->SetPivot({0.5f, 0.5f});
        bar->SetSizeDelta(b.size);
        AddPanel(*bar, Source::LuckyWheelColor, THICKNESS / 2);
    }
    return ring;
}

engine::Label* AddLabel(Node& node, float fontSize, Source color, engine::HorizontalAlignment alignment) {
    auto* label = node.AddComponent<engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment, engine::VerticalAlignment::Middle);
    label->SetWordWrap(true);
    Paint(*label, color);
    return label;
}

engine::Label* AddTitle(Node& node, Source color) {
    engine::Label* label = AddLabel(node, TITLE_SIZE, color);
    SetFace(*label, Face::Display);
    return label;
}

i18n::TranslatedText* Translate(engine::Label& label, const texts::Translations& translations) {
    auto* text = label.GetNode().AddComponent<i18n::TranslatedText>();
    text->TranslationList = translations;
    // DesktopWording knows a text by its address, so callers must pass the shared constant itself;
    // a copy would find no desktop wording. Both lists are set before Refresh uses them.
    if (const texts::Translations* desktop = texts::DesktopWording(translations))
        text->DesktopTranslationList = *desktop;
    text->Refresh();
    return text;
}

namespace {

engine::Image* AddIcon(Node& parent, Vec2 anchor, Vec2 offset, float size, const char* icon, Source color) {
    auto* image = Place(parent, "Icon", anchor, offset, {size, size})->AddComponent<engine::Image>();
    image->SetSprite(icon);
    image->SetPreserveAspect(true);
    Paint(*image, color);
    return image;
}

engine::Button* MakeButton(Node& node, Source fill, float radius) {
    RoundedPanel* panel = AddPanel(node, fill, radius);
    panel->SetRaycastTarget(true);
    auto* shadow = node.AddComponent<engine::Shadow>();
    shadow->SetColor(SkinColor(Source::ButtonShadowColor));
    shadow->SetDistance({0, -6});
    return node.AddComponent<engine::Button>();
}

} // namespace

engine::Button* AddButton(Node& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                          const texts::Translations& caption, const ButtonLook& look) {
    Node* node = Place(parent, std::move(name), anchor, offset, size);
    engine::Button* button = MakeButton(*node, look.fill, BUTTON_RADIUS);
    float textLeft = 24;
    if (look.icon) {
        // Half the button's height, at most 64: a height of 100 gives 50, a height of 160 gives
        // 64.
        const float icon = std::min(size.y * 0.5f, 64.0f);
        AddIcon(*node, {0, 0.5f}, {36 + icon / 2, 0}, icon, look.icon, look.text);
        textLeft = 36 + icon + 24;
    }
    Node* text = node->AddChild("Text");
    text->Stretch();
    // The text runs from textLeft to 24 units short of the right edge. With an icon of 50,
    // textLeft is 110; a button 400 wide then has text 266 wide, shifted right by 43, covering 110
    // to 376. Without an icon the shift is 0.
    text->SetSizeDelta({-textLeft - 24, -12});
    text->SetAnchoredPosition({(textLeft - 24) / 2, 0});
    engine::Label* label =
        AddLabel(*text, look.fontSize, look.text,
                 look.icon ? engine::HorizontalAlignment::Left : engine::HorizontalAlignment::Center);
    SetFace(*label, Face::Display);
    Translate(*label, caption);
    return button;
}

engine::Button* AddIconButton(Node& parent, std::string name, Vec2 anchor, Vec2 offset, float diameter,
                              const char* icon, Source fill) {
    Node* node = Place(parent, std::move(name), anchor, offset, {diameter, diameter});
    engine::Button* button = MakeButton(*node, fill, diameter / 2);
    AddIcon(*node, {0.5f, 0.5f}, {0, 0}, diameter * 0.55f, icon, Source::PrimaryColorI);
    return button;
}

Node* AddWindowNode(Node& canvas, std::string name) {
    return Stretched(canvas, std::move(name));
}

void AddBackdrop(Node& window) {
    auto* dim = Stretched(window, "Backdrop")->AddComponent<engine::RawImage>();
    dim->SetColor({0, 0, 0, 0.6f});
    dim->SetRaycastTarget(true);
}

Node* AddPopupPanel(Node& window, Vec2 size) {
    Node* panel = AddFramedPanel(window, "Frame", size);
    // The scaling sits on the frame, the parent of the returned panel, so border, shadow and
    // contents shrink together.
    panel->Parent()->AddComponent<ScaleToFit>(); // a tall dialog on a low landscape screen
    return panel;
}

// The size is the inner panel's: 800 x 600 gets a frame of 810 x 610. The frame's corner radius is
// larger by the same FRAME_WIDTH, 49 against 44, so the border keeps its width round the corners.
Node* AddFramedPanel(Node& parent, std::string name, Vec2 size) {
    Node* frame =
        Place(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, size + Vec2{2 * FRAME_WIDTH, 2 * FRAME_WIDTH});
    AddPanel(*frame, Source::PrimaryColor, PANEL_RADIUS + FRAME_WIDTH);
    auto* shadow = frame->AddComponent<engine::Shadow>();
    shadow->SetColor({0, 0, 0, 0.35f});
    shadow->SetDistance({0, -14});
    Node* panel = Stretched(*frame, "Panel", FRAME_WIDTH);
    AddPanel(*panel, Source::ButtonBackgroundColor, PANEL_RADIUS);
    return panel;
}

void AddScreenBackground(Node& window) {
    auto* background = Stretched(window, "Background")->AddComponent<engine::RawImage>();
    // The plum of the panels, deeper, so that panels and buttons stand out on it.
    const engine::Color plum = SkinColor(Source::ButtonBackgroundColor);
    // Only the colour channels are halved; the alpha is 1 whatever the skin's entry has, so
    // nothing beneath shows through.
    background->SetColor({plum.r * 0.5f, plum.g * 0.5f, plum.b * 0.5f, 1});
    background->SetRaycastTarget(true);
}

} // namespace content::ui
