/*
 * Walks a node tree depth first and writes one playing flag into the pauseable components it
 * meets.
 */
#include "app/PauseableCommonComponent.h"

#include "engine/core/Node.h"

namespace app {

void PauseableCommonComponent::CopyIsPlayingUnder(engine::Node& root, bool value) {
    // A node may carry several components; the cast gives null for those that are not pauseable.
    for (size_t c = 0; c < root.ComponentCount(); ++c)
        if (auto* pauseable = dynamic_cast<PauseableCommonComponent*>(root.ComponentAt(c)))
            pauseable->isPlaying = value;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        CopyIsPlayingUnder(*root.Child(i), value);
}

} // namespace app
