/*
 * Sorts palette entries by kind and decides which skin is in force. Small kind tests at the top
 * guard the getters and setters, which throw when an entry of the wrong kind is asked for. A skin
 * joins a shared list when it wakes and becomes current if none is. Every change of the current
 * skin goes through SetCurrentSkin by name, which purges dead references, looks the name up and
 * fires the change event. Restyling a subtree is a separate walk that calls Apply on its skin
 * appliers.
 */
#include "i18n/Skin.h"

#include "common/ColorX.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "i18n/SkinApplier.h"

#include <stdexcept>

namespace i18n {

namespace {
using S = Source;

bool IsSprite(Source s) {
    switch (s) {
    case S::BackgroundSprite:
    case S::ButtonBackgroundSprite:
    case S::ButtonEnterBackgroundSprite:
    case S::ButtonLetterBackgroundSprite:
    case S::PartyInfoBackgroundSprite:
    case S::PartyInfoHeaderSprite:
    case S::PartyInfoAddSprite:
        return true;
    default:
        return false;
    }
}
bool IsBool(Source s) {
    return s == S::ButtonShadowEnabled || s == S::PanelFrameEnabled;
}
// Colour is whatever the other kinds leave over, so a new picture or switch must be added to the
// tests above; otherwise it passes as a colour here.
bool IsColor(Source s) {
    return s != S::NotSet && s != S::ButtonShadowDistance && !IsSprite(s) && !IsBool(s);
}

std::string_view NameOf(Source s) {
    return common::EnumName(s);
}

// The palette every skin starts with; the scene may change any entry.
struct InitialColor {
    Source source;
    const char* hex;
    float alpha;
};
constexpr InitialColor INITIAL_COLORS[] = {
    {S::BackgroundColor, "FFD5F6", 1},
    {S::LuckyWheelColor, "FFD5F6", 1},
    {S::PopupBackgroundColor, "FFD5F6", 1},
    {S::BackgroundColorI, "444444", 1},
    {S::BackgroundColorI2, "666666", 1},
    {S::PrimaryColor, "C4009A", 1},
    {S::ToggleSwitchOnKnotColor, "C4009A", 1},
    {S::PrimaryColorI, "FFFFFF", 1},
    {S::LuckyWheelColorI, "FFFFFF", 1},
    {S::PopupFrameColor, "FFFFFF", 1},
    {S::ErrorColorI, "FFFFFF", 1},
    {S::ErrorColor, "B00020", 1},
    {S::InputFieldColor, "E5BEDD", 1},
    {S::ToggleSwitchOnBackgroundColor, "E5BEDD", 1},
    {S::InputFieldColorI, "000000", 1},
    {S::InputFieldSignColor, "6A6A6A", 1},
    {S::ButtonBackgroundColor, "660044", 1},
    {S::ButtonTextColor, "660044", 1},
    {S::ButtonShadowColor, "000000", 0.2f},
    {S::ButtonLetterBackgroundColor, "FFFFFF", 1},
    {S::ButtonLetterTextNormal, "FFFFFF", 1},
    {S::PanelFrameColor, "FFFFFF", 1},
    {S::PanelTextLightColor, "FFFFFF", 1},
    {S::PartyInfoButtonAddBackColor, "FFFFFF", 1},
    {S::SliderHandleColor, "FFFFFF", 1},
    {S::ButtonLetterExtraBackgroundColor, "FFFFDD", 1},
    {S::ButtonLetterTextHintFirst, "FF7777", 1},
    {S::ButtonLetterTextHintRest, "FFFF33", 1},
    {S::PanelBackgroundColor, "AABBCC", 1},
    {S::PanelTextNormalColor, "BBD5E3", 1},
    {S::PanelTextDarkColor, "557799", 1},
    {S::PartyInfoOpenBackgroundColor, "00BB00", 1},
    {S::PartyInfoOpenHeaderColor, "00AA00", 1},
    {S::PartyInfoOpenFrameColor, "BBBBBB", 1},
    {S::PartyInfoClosedFrameColor, "BBBBBB", 1},
    {S::PartyInfoClosedBackgroundColor, "AAAAAA", 1},
    {S::PartyInfoClosedHeaderColor, "999999", 1},
    {S::ToggleSwitchOffBackgroundColor, "777777", 1},
    {S::ToggleSwitchOffKnotColor, "EEEEEE", 1},
    {S::SliderBackgroundColor, "FFFFFF", 0.6f},
    {S::SliderFillColor, "BFE5BE", 0.7f},
};
} // namespace

Skin::Skin() {
    // Seeds every listed colour entry first, so that one without a row in INITIAL_COLORS reads as
    // Clear() instead of making at() throw in GetColor.
    for (const auto& member : common::EnumInfo<Source>::members)
        if (IsColor(member.value)) colors[member.value] = engine::Color::Clear();
    for (const InitialColor& c : INITIAL_COLORS)
        colors[c.source] = common::ColorX(c.hex, c.alpha).ToColor();
}

engine::Color Skin::GetColor(Source source) const {
    if (!IsColor(source)) throw std::runtime_error(engine::Format("ERROR-6201 Value: {0}", NameOf(source)));
    return colors.at(source);
}

bool Skin::GetBool(Source source) const {
    if (source == S::PanelFrameEnabled) return panelFrameEnabled;
    if (source == S::ButtonShadowEnabled) return buttonShadowEnabled;
    throw std::runtime_error(engine::Format("ERROR-4302 Value: {0}", NameOf(source)));
}

engine::Vec2 Skin::GetVector2(Source source) const {
    if (source != S::ButtonShadowDistance)
        throw std::runtime_error(engine::Format("{0} Value: {1}", "ERROR-6215", NameOf(source)));
    return buttonShadowDistance;
}

const std::string& Skin::GetSprite(Source source) const {
    if (!IsSprite(source)) throw std::runtime_error("ERROR-9998");
    // Static because the function returns a reference, which must outlive the call when the map
    // has no entry.
    static const std::string none;
    const auto it = sprites.find(source);
    return it == sprites.end() ? none : it->second;
}

// The getter runs first and throws on a wrong kind before operator[] could add a stray entry. No
// event is fired, so elements styled earlier keep their look until their applier runs again.
void Skin::SetColor(Source source, engine::Color color) {
    GetColor(source); // the kind check
    colors[source] = color;
}

void Skin::SetSprite(Source source, std::string asset) {
    GetSprite(source);
    sprites[source] = std::move(asset);
}

// ---- The skins of the scene --------------------------------------------------------------------

engine::Event<>& Skin::OnSkinCurrentChanged() {
    // Built on the first call, so subscribers may come before any skin has woken.
    static engine::Event<> event;
    return event;
}

void Skin::Awake() {
    // Must come before SetCurrentSkin, which finds the skin by searching this list.
    all.emplace_back(this);
    if (!current) SetCurrentSkin(Name);
}

void Skin::DropDestroyedSkins() {
    // Runs from the back so that an erase only shifts items already checked; with three skins i
    // takes 2, 1, 0, and an empty list ends at once.
    for (size_t i = all.size(); i-- > 0;)
        if (!all[i]) all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
}

Skin* Skin::Get(SkinName name) {
    for (const engine::Ref<Skin>& skin : all)
        if (skin && skin->Name == name) return skin.Get();
    return nullptr;
}

void Skin::SetCurrentSkin(SkinName name) {
    DropDestroyedSkins();
    Skin* skin = Get(name);
    // Choosing the current skin again fires nothing. An unknown name gives null, which replaces
    // the current skin and does fire, so listeners must expect Current() to be null.
    if (skin == current.Get()) return;
    current = skin;
    OnSkinCurrentChanged().Invoke();
}

void Skin::SetCurrentSkin(int index) {
    DropDestroyedSkins();
    const int n = static_cast<int>(all.size());
    // Wraps by the number of live skins: with two, index 5 selects number 1. The test for 0 avoids
    // a division by zero.
    SetCurrentSkin(static_cast<SkinName>(n == 0 ? index : index % n));
}

void Skin::SetCurrentSkinToNext(engine::Node* root) {
    DropDestroyedSkins();
    const int n = static_cast<int>(all.size());
    // With no current skin the count starts at 1. With one skin, 1 % 1 gives 0, the same skin, so
    // no event fires, yet the appliers under root are still refreshed.
    const int next = current ? static_cast<int>(current->Name) + 1 : 1;
    SetCurrentSkin(static_cast<SkinName>(n == 0 ? next : next % n));
    if (root) RefreshSkinAppliersUnder(root);
}

void Skin::RefreshSkinAppliersUnder(engine::Node* root) {
    // An inactive node ends the walk for its whole branch, whereas a disabled applier is merely
    // skipped and the children below it are still visited.
    if (!root || !root->ActiveInHierarchy()) return;
    for (size_t i = 0; i < root->ComponentCount(); ++i)
        if (auto* applier = dynamic_cast<SkinApplier*>(root->ComponentAt(i)); applier && applier->IsEnabled())
            applier->Apply();
    for (size_t i = 0; i < root->ChildCount(); ++i)
        RefreshSkinAppliersUnder(root->Child(i));
}

} // namespace i18n
