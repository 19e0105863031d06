#pragma once
// SkinApplier: sits on an interface element and copies chosen palette entries of a skin onto
// chosen properties of the element. It applies the current skin every time it is shown; a mapping
// that cannot be applied is logged and skipped, the others still apply.

#include "common/CommonComponent.h"
#include "common/EnumText.h"
#include "i18n/Skin.h"

#include <array>
#include <vector>

namespace i18n {

// The element properties a palette entry can go to.
enum class Target : int32_t {
    NotSet = 0,
    GraphicColor = 1000,
    GraphicEnabled = 1050,
    ImageSprite = 1100,
    TabInputFieldUnderlineNormalColor = 2000,
    TabInputFieldUnderlineHighlightedColor = 2010,
    TabInputFieldErrorColor = 2100,
    ShadowEnabled = 2999,
    ShadowColor = 3000,
    ShadowDistance = 3010,
};

class SkinApplier : public common::CommonComponent {
public:
    struct SkinAttributeMapping {
        i18n::Source Source = i18n::Source::NotSet;
        i18n::Target Target = i18n::Target::NotSet;
        // Take the palette colour's alpha; false keeps the element's own alpha.
        bool Alpha = true;
    };

    std::vector<SkinAttributeMapping> Mappings;

    void Apply() { Apply(Skin::Current()); }
    void Apply(const Skin* skin);
    void SetMapping(Target target, Source newSource, bool useAlpha);
    SkinAttributeMapping* GetMapping(Target target);

protected:
    void OnEnable() override { Apply(); }

private:
    void ApplyMapping(const Skin& skin, const SkinAttributeMapping& mapping);
};

} // namespace i18n

template <> struct common::EnumInfo<i18n::Target> {
    using T = i18n::Target;
    static constexpr std::array<EnumMember<T>, 10> members{{
        {T::NotSet, "NotSet"},
        {T::GraphicColor, "GraphicColor"},
        {T::GraphicEnabled, "GraphicEnabled"},
        {T::ImageSprite, "ImageSprite"},
        {T::TabInputFieldUnderlineNormalColor, "TabInputFieldUnderlineNormalColor"},
        {T::TabInputFieldUnderlineHighlightedColor, "TabInputFieldUnderlineHighlightedColor"},
        {T::TabInputFieldErrorColor, "TabInputFieldErrorColor"},
        {T::ShadowEnabled, "ShadowEnabled"},
        {T::ShadowColor, "ShadowColor"},
        {T::ShadowDistance, "ShadowDistance"},
    }};
};
