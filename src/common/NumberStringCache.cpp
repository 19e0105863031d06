/*
 * Turns ints into text, keeping those in range and remaking the others.
 */
#include "common/NumberStringCache.h"

namespace common {

const std::string& NumberStringCache::Get(int number) {
    if (number < min || number > max) return outOfRange = std::to_string(number);
    // One lookup both finds and inserts; only a new, empty entry is filled.
    auto [it, inserted] = numberDictionary.try_emplace(number);
    if (inserted) it->second = std::to_string(number);
    return it->second;
}

NumberStringCache& SharedNumberTexts() {
    static NumberStringCache cache(0, 1000);
    return cache;
}

} // namespace common
