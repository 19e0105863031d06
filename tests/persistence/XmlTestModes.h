#pragma once
// An enumeration with names for the XML tests, shaped like the settings' modes.

#include "common/EnumText.h"

#include <array>

namespace xml_test {

enum class PutModes { SingleClick = 0, DoubleClick = 1 };

} // namespace xml_test

template <> struct common::EnumInfo<xml_test::PutModes> {
    static constexpr std::array<common::EnumMember<xml_test::PutModes>, 2> members{
        {{xml_test::PutModes::SingleClick, "SingleClick"}, {xml_test::PutModes::DoubleClick, "DoubleClick"}}};
};
