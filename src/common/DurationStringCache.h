#pragma once
// "m:ss" texts of whole seconds for the debug line of the table, made once per second value.

#include <string>

namespace common {

class DurationStringCache {
public:
    DurationStringCache() = delete;

    // "?:??" from three hours on (either sign, and for NaN). Otherwise the seconds truncated
    // toward zero, as "m:ss" with the minutes within the hour and a "-" before a negative value:
    // 3725 -> "2:05", -75 -> "-1:15", -0.5 -> "0:00". The reference stays valid for the whole run.
    static const std::string& ToString(double seconds);

private:
    static constexpr int maxListLength = 10800;
};

} // namespace common
