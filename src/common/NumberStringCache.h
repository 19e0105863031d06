#pragma once
// Texts of numbers for labels that change every frame (score counters, prices): a number of the
// cached range is turned into text once and the same text object is handed out from then on.

#include <string>
#include <unordered_map>

namespace common {

class NumberStringCache {
public:
    // min and max both inclusive.
    NumberStringCache(int minInclusive, int maxInclusive) : min(minInclusive), max(maxInclusive) {}

    // The decimal text of number. In min..max the reference stays valid and unchanged for the
    // cache's lifetime. Outside the range the text is made again on every call into one scratch
    // text, which the next out-of-range call overwrites: copy it if you keep it.
    const std::string& Get(int number);

private:
    std::unordered_map<int, std::string> numberDictionary; // its nodes never move
    std::string outOfRange;
    int min;
    int max;
};

// The game's one cache for 0..1000, kept for the whole run: score counters, flying scores and
// prices use it.
NumberStringCache& SharedNumberTexts();

} // namespace common
