/*
 * Wraps ZARNELO_VERSION in a function, so callers need not see it.
 */
#include "engine/device/Version.h"

namespace engine::device {

const char* ApplicationVersion() {
    return ZARNELO_VERSION;
}

} // namespace engine::device
