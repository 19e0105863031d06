/*
 * Checks that scrambled integers read back unchanged from ten-character texts, and that altered or
 * foreign texts are refused.
 */
#include "persistence/ValueScrambler.h"

#include <gtest/gtest.h>

#include <climits>

using namespace persistence;

TEST(ValueScrambler, EveryValueComesBackAndNeighboursLookUnrelated) {
    for (const int32_t v : {0, 1, 2, 7, 40, 41, 1000, -1, INT_MAX, INT_MIN}) {
        const std::string text = ScrambleValue(v);
        EXPECT_EQ(text.size(), 10u);
        EXPECT_EQ(UnscrambleValue(text), v) << text;
    }
    EXPECT_NE(ScrambleValue(1).substr(0, 4), ScrambleValue(2).substr(0, 4));
}

TEST(ValueScrambler, RefusesWhatItDidNotWrite) {
    std::string edited = ScrambleValue(5);
    // Puts in a character that surely differs from the one there, so the length stays right and
    // only the content can give it away.
    edited[3] = edited[3] == '0' ? '1' : '0';
    for (const std::string& bad : {std::string(), std::string("5"), std::string("0000000000x"), edited,
                                   std::string("zzzzzzzzzz"), std::string("+123456789")})
        EXPECT_FALSE(UnscrambleValue(bad)) << bad;
}
