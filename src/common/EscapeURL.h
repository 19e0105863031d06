#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// URL form encoding (UTF-8 percent escapes, blanks as "%20"), for mail and share links.
// A missing text gives "".
std::string EscapeURL(std::optional<std::string_view> text);

} // namespace common
