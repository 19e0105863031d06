/*
 * Keeps the font source in use as a bare pointer that is never deleted here.
 */
#include "engine/ui/FontSource.h"

#include <utility>

namespace engine {

namespace {
FontSource* current = nullptr;
}

FontSource* FontSource::Current() {
    return current;
}

FontSource* FontSource::SetCurrent(FontSource* source) {
    return std::exchange(current, source);
}

} // namespace engine
