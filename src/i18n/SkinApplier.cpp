/*
 * Copies values read from a skin onto components of the applier's own node. Apply walks the
 * mappings in list order, so of two mappings with the same target the later one writes last. For
 * each it calls ApplyMapping, which picks the component and the skin getter by the target and
 * reports failure by throwing. SetMapping edits the list, then applies all of it again with the
 * current skin, not just the changed entry.
 */
#include "i18n/SkinApplier.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Renderer.h"

#include <stdexcept>

namespace i18n {

namespace {
// The component of the element that a target needs; "can't set" when the element has none.
template <class T> T& Require(const engine::Node& node) {
    // Throwing here spares each case its own null check; Apply catches it and names the target.
    T* component = node.GetComponent<T>();
    if (!component) throw std::runtime_error("The element has no such component.");
    return *component;
}

engine::Color WithAlphaRule(engine::Color palette, engine::Color current, bool usePaletteAlpha) {
    // With the flag off only the palette's red, green and blue are taken: an opaque palette colour
    // on an element at alpha 0.3 stays at 0.3.
    return usePaletteAlpha ? palette : palette.WithAlpha(current.a);
}
} // namespace

void SkinApplier::Apply(const Skin* skin) {
    // A mapping set while the applier is disabled is still stored; OnEnable applies it later.
    if (!skin || !IsEnabled()) return;
    for (const SkinAttributeMapping& mapping : Mappings) {
        if (mapping.Source == Source::NotSet) continue;
        // The try sits inside the loop so that one failure ends one mapping, not the walk.
        try {
            ApplyMapping(*skin, mapping);
        } catch (const std::exception&) {
            engine::Log::Error(engine::Format("SkinApplier: Can't set '{0}' on gameObject {1}.",
                                              common::EnumName(mapping.Target), GetNodeHierarchyPath()));
        }
    }
}

void SkinApplier::ApplyMapping(const Skin& skin, const SkinAttributeMapping& mapping) {
    const engine::Node& node = GetNode();
    switch (mapping.Target) {
    case Target::NotSet:
        return;
    case Target::GraphicColor: {
        auto& graphic = Require<engine::Graphic>(node);
        graphic.SetColor(WithAlphaRule(skin.GetColor(mapping.Source), graphic.GetColor(), mapping.Alpha));
        return;
    }
    case Target::GraphicEnabled:
        Require<engine::Graphic>(node).SetEnabled(skin.GetBool(mapping.Source));
        return;
    case Target::ImageSprite:
        Require<engine::Image>(node).SetSprite(skin.GetSprite(mapping.Source));
        return;
    case Target::ShadowEnabled:
        Require<engine::Shadow>(node).SetEnabled(skin.GetBool(mapping.Source));
        return;
    case Target::ShadowColor: {
        auto& shadow = Require<engine::Shadow>(node);
        shadow.SetColor(WithAlphaRule(skin.GetColor(mapping.Source), shadow.GetColor(), mapping.Alpha));
        return;
    }
    case Target::ShadowDistance:
        Require<engine::Shadow>(node).SetDistance(skin.GetVector2(mapping.Source));
        return;
    case Target::TabInputFieldUnderlineNormalColor:
    case Target::TabInputFieldUnderlineHighlightedColor:
    case Target::TabInputFieldErrorColor:
        // The game has no tabbed input fields: such a mapping can only be a scene mistake.
        throw std::runtime_error("The element has no tabbed input field.");
    default:
        // Reached only by a number that is no enumerator of Target.
        throw std::runtime_error("ERROR-1004");
    }
}

void SkinApplier::SetMapping(Target target, Source newSource, bool useAlpha) {
    if (SkinAttributeMapping* mapping = GetMapping(target)) {
        mapping->Source = newSource;
        mapping->Alpha = useAlpha;
    } else {
        Mappings.push_back({newSource, target, useAlpha});
    }
    Apply();
}

// Returns the first match, as a pointer into Mappings: adding a mapping may move the list and
// leave it dangling.
SkinApplier::SkinAttributeMapping* SkinApplier::GetMapping(Target target) {
    for (SkinAttributeMapping& mapping : Mappings)
        if (mapping.Target == target) return &mapping;
    return nullptr;
}

} // namespace i18n
