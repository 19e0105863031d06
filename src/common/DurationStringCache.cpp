#include "common/DurationStringCache.h"

#include <cmath>
#include <deque>

namespace common {

namespace {

std::string Text(int s) {
    const int a = s < 0 ? -s : s;
    const int minutes = a / 60 - 60 * (a / 3600);
    const int rest = a % 60;
    return (s < 0 ? "-" : "") + std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// Entry i of positivelist is the text of i seconds, entry i of negativelist that of -i. Deques,
// because a reference handed out must survive the list growing.
struct Lists {
    std::deque<std::string> positivelist;
    std::deque<std::string> negativelist;

    Lists() {
        Extend(positivelist, 1, 60);
        Extend(negativelist, -1, 20);
    }

    static const std::string& Extend(std::deque<std::string>& list, int sign, int upTo) {
        while (static_cast<int>(list.size()) <= upTo)
            list.push_back(Text(sign * static_cast<int>(list.size())));
        return list[static_cast<size_t>(upTo)];
    }
};

} // namespace

const std::string& DurationStringCache::ToString(double seconds) {
    static const std::string unknown = "?:??";
    static Lists lists;
    if (!(std::abs(seconds) < maxListLength)) return unknown;
    const int s = static_cast<int>(seconds);
    return s >= 0 ? Lists::Extend(lists.positivelist, 1, s) : Lists::Extend(lists.negativelist, -1, -s);
}

} // namespace common
