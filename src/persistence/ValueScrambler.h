#pragma once
// Keeps the progress value in the settings file from reading as a plain number: a casual edit
// of the file should not unlock every station. Not security, just not an open invitation.
//
// A value becomes ten hex digits: the value mixed by an invertible multiply and xor, then a check
// byte. Anything that does not unscramble (wrong length, a bad digit, a wrong check) is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace persistence {

std::string ScrambleValue(int32_t value);
std::optional<int32_t> UnscrambleValue(std::string_view text);

} // namespace persistence
