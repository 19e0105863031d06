#pragma once
// RichText: a label's UTF-8 text with its tags taken out, as code points each with its format.
//   <color=#RRGGBB> <color=#RRGGBBAA> (also #RGB, #RGBA) ... </color>
//   <size=N> (layout units) <size=N%> (of the size around it) ... </size>
//   <b> ... </b>     <style=Name> ... </style> (see TextSetup.h)     <link=id> ... </link>
//   <br> and "\n" break the line.
// Tag names are case-insensitive and values may be quoted. Tags nest, and a closing tag ends the
// innermost open tag of its kind even when others were opened after it. Anything else between
// angle brackets (an unknown tag, a bad value, a style nobody set) stays in the text as typed; a
// closing tag with nothing to close is dropped. Bytes that are not UTF-8 read as U+FFFD.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextFormat {
    float size = 0; // layout units
    bool bold = false;
    std::optional<Color> color; // none: the label's own colour
    int link = -1;              // index into RichText::links
    std::string family;         // empty: the label's own font
    bool operator==(const TextFormat&) const = default;
};

struct RichText {
    std::u32string text;            // '\n' at line breaks; no other control characters
    std::vector<uint32_t> formatOf; // for each code point of `text`, an index into `formats`
    std::vector<TextFormat> formats;
    std::vector<std::string> links;
};

RichText ParseRichText(std::string_view utf8, const TextFormat& base);

} // namespace engine
