/*
 * Pins the escaped text byte by byte: a missing text gives the same empty result as an empty one,
 * and each UTF-8 byte of an accented letter gets its own percent code.
 */
#include "common/EscapeURL.h"

#include <gtest/gtest.h>

using common::EscapeURL;

TEST(EscapeURL, EncodesAsFormDataWithBlanksAsPercent20) {
    EXPECT_EQ(EscapeURL(std::nullopt), "");
    EXPECT_EQ(EscapeURL(""), "");
    EXPECT_EQ(EscapeURL("Zarnelo support"), "Zarnelo%20support");
    EXPECT_EQ(EscapeURL("a+b=c&d"), "a%2Bb%3Dc%26d");
    EXPECT_EQ(EscapeURL("line\r\nnext"), "line%0D%0Anext");
    EXPECT_EQ(EscapeURL("keep-_.!*()09azAZ"), "keep-_.!*()09azAZ");
    EXPECT_EQ(EscapeURL("\xC3\xA1rv\xC3\xADz"), "%C3%A1rv%C3%ADz"); // "árvíz", UTF-8
}
