#pragma once

namespace engine::device {

// The application version, "yyyyMMdd.HHmm" (UTC), fixed when the build was configured.
const char* ApplicationVersion();

} // namespace engine::device
