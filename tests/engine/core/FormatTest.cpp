/*
 * Checks that Format replaces numbered placeholders with its arguments, in any order and
 * repeatedly, and leaves braces that match no argument as they are.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

using engine::Format;

TEST(Format, ReplacesPositionalPlaceholders) {
    EXPECT_EQ(Format("ERROR-1001  -  EnsureNotNull(params[{0}]) = null  in  {1}", 1, "A / B"),
              "ERROR-1001  -  EnsureNotNull(params[1]) = null  in  A / B");
    EXPECT_EQ(Format("{1}{0}{1}", 'x', std::string("y")), "yxy");
    EXPECT_EQ(Format("{0} and {1}", 2.5f, -7), "2.5 and -7");
}

TEST(Format, LeavesOtherBracesAlone) {
    EXPECT_EQ(Format("{0} {1} {x} {", 5), "5 {1} {x} {");
    EXPECT_EQ(Format("{12}", 1), "{12}");
}
