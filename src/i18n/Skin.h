/*
 * Declares the palette entries, the skin component that stores their values, and the name tables
 * that turn both enums into text. Each skin object owns its own values, while the list of skins,
 * the current one and the change event are static and shared by all of them. Code that needs a
 * look asks Current() for the skin and then calls the getter that fits the entry's kind. The name
 * table of Source is more than text: the Skin constructor walks it to fill in the colours, so enum
 * and table have to grow together.
 */
#pragma once
// Skin: a named palette of colours, pictures, one offset and two switches that the interface
// takes its look from. One skin is current; SkinAppliers on interface elements copy chosen
// entries onto their element. The game has one skin, DarkCurves.

#include "common/CommonComponent.h"
#include "common/EnumText.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace i18n {

// The numbers double as positions: the overload taking an int and SetCurrentSkinToNext compute a
// number modulo the count of live skins and cast it to this type. They should therefore run from 0
// without gaps.
enum class SkinName : int32_t { DarkCurves = 0 };

// The palette entries; NotSet stands for none.
enum class Source : int32_t {
    // Belongs to no kind, so each of the four getters throws for it.
    NotSet = 0,
    BackgroundSprite = 90,
    BackgroundColor = 100,
    BackgroundColorI = 110,
    BackgroundColorI2 = 120,
    PrimaryColor = 200,
    PrimaryColorI = 210,
    LuckyWheelColor = 230,
    LuckyWheelColorI = 240,
    PopupBackgroundColor = 300,
    PopupFrameColor = 310,
    ErrorColor = 400,
    ErrorColorI = 410,
    InputFieldColor = 500,
    InputFieldColorI = 510,
    InputFieldSignColor = 530,
    ButtonBackgroundSprite = 570,
    ButtonBackgroundColor = 580,
    ButtonTextColor = 590,
    // This and PanelFrameEnabled are the two entries GetBool accepts.
    ButtonShadowEnabled = 599,
    ButtonShadowColor = 600,
    // The single entry GetVector2 accepts; IsColor has to exclude it by name.
    ButtonShadowDistance = 610,
    ToggleSwitchOnBackgroundColor = 700,
    ToggleSwitchOnKnotColor = 710,
    ToggleSwitchOffBackgroundColor = 720,
    ToggleSwitchOffKnotColor = 730,
    ButtonEnterBackgroundSprite = 760,
    ButtonLetterBackgroundSprite = 790,
    ButtonLetterBackgroundColor = 795,
    ButtonLetterExtraBackgroundColor = 797,
    ButtonLetterTextNormal = 801,
    ButtonLetterTextHintFirst = 802,
    ButtonLetterTextHintRest = 803,
    PanelBackgroundColor = 900,
    PanelFrameEnabled = 904,
    PanelFrameColor = 905,
    PanelTextNormalColor = 910,
    PanelTextLightColor = 920,
    PanelTextDarkColor = 930,
    SliderBackgroundColor = 1110,
    SliderFillColor = 1120,
    SliderHandleColor = 1130,
    PartyInfoBackgroundSprite = 1200,
    PartyInfoHeaderSprite = 1220,
    PartyInfoAddSprite = 1230,
    PartyInfoButtonAddBackColor = 1235,
    PartyInfoOpenBackgroundColor = 1240,
    PartyInfoOpenHeaderColor = 1250,
    PartyInfoOpenFrameColor = 1260,
    PartyInfoClosedBackgroundColor = 1270,
    PartyInfoClosedHeaderColor = 1280,
    PartyInfoClosedFrameColor = 1290,
};

// A scene component that registers itself on waking. The class holds only engine::Ref handles to
// skins and never deletes one; the handles of destroyed skins test as empty and are purged before
// the next switch.
class Skin : public common::CommonComponent {
public:
    SkinName Name = SkinName::DarkCurves;

    // Fills in the starting colours only. Pictures stay unset until SetSprite is called, and the
    // switches and the offset take the defaults of their fields.
    Skin();

    // Palette reads; an entry of another kind fails with the kind's error code.
    engine::Color GetColor(Source source) const;
    bool GetBool(Source source) const;
    engine::Vec2 GetVector2(Source source) const;
    // The reference points into this skin's map, or to a shared empty string if nothing was set. A
    // later SetSprite on an entry already set changes the text seen through it, so copy it to keep
    // the old name.
    const std::string& GetSprite(Source source) const; // an art asset name, "" for none
    // The scene's own values; the same kind rules.
    void SetColor(Source source, engine::Color color);
    void SetSprite(Source source, std::string asset);

    // ---- The skins of the scene ----------------------------------------------------------------
    static Skin* Current() { return current.Get(); }
    // Returns the first skin with this name in order of waking, or null. It skips empty handles
    // itself, so it can be called without a purge.
    static Skin* Get(SkinName name);
    static void SetCurrentSkin(SkinName name);
    // Expects an index of 0 or more, since % keeps the sign: with two skins, -1 stays -1 and
    // matches no name in the enum.
    static void SetCurrentSkin(int index);
    // The next skin by number (the same one when there is one), then the appliers under root.
    static void SetCurrentSkinToNext(engine::Node* refreshSkinAppliersUnderRoot);
    // Apply() on every skin applier in the shown part of the subtree (root included).
    static void RefreshSkinAppliersUnder(engine::Node* root);
    // Fired after the current skin has been replaced, so a handler that calls Current() gets the
    // new one, or null when the requested name had no skin.
    static engine::Event<>& OnSkinCurrentChanged();

protected:
    // Makes this skin current only when there is none, so a skin that wakes later leaves the
    // choice alone, while one that wakes after the current skin was destroyed takes over.
    void Awake() override;

private:
    // Called by each of the switching methods before they search or count, because a dead handle
    // left in the list would make the modulo too large.
    static void DropDestroyedSkins();

    // Has a value for each colour entry in the name table from construction on, which GetColor
    // relies on when it uses at().
    std::map<Source, engine::Color> colors;
    // Holds only the pictures that were set; a missing key is normal and is not an error.
    std::map<Source, std::string> sprites;
    bool buttonShadowEnabled = true;
    bool panelFrameEnabled = false;
    engine::Vec2 buttonShadowDistance{5, -5};

    // Empty until the first skin wakes, and again after a switch to a name that no live skin has.
    static inline engine::Ref<Skin> current;
    // In order of waking. It may hold empty handles between switches, so a loop over it must test
    // each one.
    static inline std::vector<engine::Ref<Skin>> all;
};

} // namespace i18n

// Stands in the header, outside i18n, because a specialization must be visible before the first
// use that would instantiate it, and must sit in a namespace that encloses common.
template <> struct common::EnumInfo<i18n::Source> {
    using S = i18n::Source;
    // The size is written by hand: an extra row without raising 52 does not compile, while a size
    // too large leaves value-initialised rows at the end. A colour missing both here and in
    // INITIAL_COLORS never reaches the colour map, and GetColor then throws from at() rather than
    // with its own error code.
    static constexpr std::array<EnumMember<S>, 52> members{{
        {S::NotSet, "NotSet"},
        {S::BackgroundSprite, "BackgroundSprite"},
        {S::BackgroundColor, "BackgroundColor"},
        {S::BackgroundColorI, "BackgroundColorI"},
        {S::BackgroundColorI2, "BackgroundColorI2"},
        {S::PrimaryColor, "PrimaryColor"},
        {S::PrimaryColorI, "PrimaryColorI"},
        {S::LuckyWheelColor, "LuckyWheelColor"},
        {S::LuckyWheelColorI, "LuckyWheelColorI"},
        {S::PopupBackgroundColor, "PopupBackgroundColor"},
        {S::PopupFrameColor, "PopupFrameColor"},
        {S::ErrorColor, "ErrorColor"},
        {S::ErrorColorI, "ErrorColorI"},
        {S::InputFieldColor, "InputFieldColor"},
        {S::InputFieldColorI, "InputFieldColorI"},
        {S::InputFieldSignColor, "InputFieldSignColor"},
        {S::ButtonBackgroundSprite, "ButtonBackgroundSprite"},
        {S::ButtonBackgroundColor, "ButtonBackgroundColor"},
        {S::ButtonTextColor, "ButtonTextColor"},
        {S::ButtonShadowEnabled, "ButtonShadowEnabled"},
        {S::ButtonShadowColor, "ButtonShadowColor"},
        {S::ButtonShadowDistance, "ButtonShadowDistance"},
        {S::ToggleSwitchOnBackgroundColor, "ToggleSwitchOnBackgroundColor"},
        {S::ToggleSwitchOnKnotColor, "ToggleSwitchOnKnotColor"},
        {S::ToggleSwitchOffBackgroundColor, "ToggleSwitchOffBackgroundColor"},
        {S::ToggleSwitchOffKnotColor, "ToggleSwitchOffKnotColor"},
        {S::ButtonEnterBackgroundSprite, "ButtonEnterBackgroundSprite"},
        {S::ButtonLetterBackgroundSprite, "ButtonLetterBackgroundSprite"},
        {S::ButtonLetterBackgroundColor, "ButtonLetterBackgroundColor"},
        {S::ButtonLetterExtraBackgroundColor, "ButtonLetterExtraBackgroundColor"},
        {S::ButtonLetterTextNormal, "ButtonLetterTextNormal"},
        {S::ButtonLetterTextHintFirst, "ButtonLetterTextHintFirst"},
        {S::ButtonLetterTextHintRest, "ButtonLetterTextHintRest"},
        {S::PanelBackgroundColor, "PanelBackgroundColor"},
        {S::PanelFrameEnabled, "PanelFrameEnabled"},
        {S::PanelFrameColor, "PanelFrameColor"},
        {S::PanelTextNormalColor, "PanelTextNormalColor"},
        {S::PanelTextLightColor, "PanelTextLightColor"},
        {S::PanelTextDarkColor, "PanelTextDarkColor"},
        {S::SliderBackgroundColor, "SliderBackgroundColor"},
        {S::SliderFillColor, "SliderFillColor"},
        {S::SliderHandleColor, "SliderHandleColor"},
        {S::PartyInfoBackgroundSprite, "PartyInfoBackgroundSprite"},
        {S::PartyInfoHeaderSprite, "PartyInfoHeaderSprite"},
        {S::PartyInfoAddSprite, "PartyInfoAddSprite"},
        {S::PartyInfoButtonAddBackColor, "PartyInfoButtonAddBackColor"},
        {S::PartyInfoOpenBackgroundColor, "PartyInfoOpenBackgroundColor"},
        {S::PartyInfoOpenHeaderColor, "PartyInfoOpenHeaderColor"},
        {S::PartyInfoOpenFrameColor, "PartyInfoOpenFrameColor"},
        {S::PartyInfoClosedBackgroundColor, "PartyInfoClosedBackgroundColor"},
        {S::PartyInfoClosedHeaderColor, "PartyInfoClosedHeaderColor"},
        {S::PartyInfoClosedFrameColor, "PartyInfoClosedFrameColor"},
    }};
};

// A new skin name needs a row here as well as a larger size.
template <> struct common::EnumInfo<i18n::SkinName> {
    static constexpr std::array<EnumMember<i18n::SkinName>, 1> members{
        {{i18n::SkinName::DarkCurves, "DarkCurves"}}};
};
