/*
 * Splits tagged UTF-8 text into code points and a table of the formats they use. Parser reads from
 * left to right: Run offers each bracketed piece to Tag, and whatever Tag refuses is decoded and
 * added as plain text. Open and Close keep a stack of open tags and the format that results from
 * it, and Add stamps that format on every code point. The text and formatOf therefore grow
 * together and stay equally long.
 */
#include "engine/ui/RichText.h"

#include "engine/core/FloatChars.h"
#include "engine/ui/TextSetup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// One code point from `s` at `i`, moving `i` past it.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    // Plain char may be signed, which would spoil the comparisons and shifts below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    // The lead byte says how many continuation bytes follow and the least value they may spell.
    struct Form {
        // A lead byte matches when its masked bits equal `bits`; the bits outside the mask are the
        // first part of the code point.
        unsigned char mask, bits;
        int extra;
        char32_t minimum;
    };
    static constexpr Form FORMS[] = {{0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};
    const Form* form = std::find_if(std::begin(FORMS), std::end(FORMS),
                                    [&](const Form& f) { return (lead & f.mask) == f.bits; });
    // A stray continuation byte or a lead of 0xF8 and above costs one byte and gives one
    // replacement.
    if (form == std::end(FORMS)) return REPLACEMENT;
    const int extra = form->extra;
    const char32_t minimum = form->minimum;
    // For 0xC3 0xA9 the lead gives 3, and 3 << 6 | 0x29 makes 0xE9.
    char32_t cp = lead & static_cast<unsigned char>(~form->mask);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so a '<' after a cut-off character
        // can still start a tag.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return REPLACEMENT;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // Refuses values spelled with more bytes than they need, values past the end of Unicode, and
    // surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT;
    return cp;
}

// Folds ASCII letters only; texts of different length are unequal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

std::string_view Unquote(std::string_view value) {
    // Only a matching pair is removed; the size check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> ParseHexColor(std::string_view value) {
    if (value.empty() || value[0] != '#') return std::nullopt;
    value.remove_prefix(1);
    const size_t n = value.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Short forms use one digit per channel and long ones two, so #F80 and #FF8800 both give 1,
    // 0.533, 0. Alpha stays 1 when it is not given.
    const int digits = n <= 4 ? 1 : 2;
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c * digits < n; ++c) {
        unsigned v = 0;
        const char* first = value.data() + c * digits;
        const auto [end, ec] = std::from_chars(first, first + digits, v, 16);
        // from_chars stops without an error at the first character that is no digit, so "1G" is
        // caught only by comparing the end.
        if (ec != std::errc() || end != first + digits) return std::nullopt;
        channels[c] = digits == 1 ? static_cast<float>(v) / 15.0f : static_cast<float>(v) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseNumber(std::string_view value) {
    float v = 0;
    const auto [end, ec] = FromChars(value.data(), value.data() + value.size(), v);
    // The whole value must be a number: trailing characters, negative, infinite and NaN values are
    // refused, while zero passes.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

// What an open tag changes; the format at any point is the base with every open tag applied in
// the order they were opened.
struct SizeChange {
    float value;
    bool percent;
};
struct Bold {};
struct LinkChange {
    int link;
};
using Change = std::variant<Color, SizeChange, Bold, LabelStyle, LinkChange>;

struct OpenTag {
    // Views one of the literals given to Open, so it does not depend on the parsed text, and Close
    // can compare it exactly.
    std::string_view kind;
    Change change;
};

void Apply(TextFormat& format, const Change& change) {
    if (const auto* color = std::get_if<Color>(&change)) {
        format.color = *color;
    } else if (const auto* size = std::get_if<SizeChange>(&change)) {
        // A percentage works on the size reached so far: with a base of 40, two nested 50% tags
        // give 20 and then 10.
        format.size = size->percent ? format.size * size->value / 100 : size->value;
    } else if (std::holds_alternative<Bold>(change)) {
        format.bold = true;
    } else if (const auto* style = std::get_if<LabelStyle>(&change)) {
        // A style's fixed size wins over its scale. Its colour and family apply only when set, and
        // it can add bold but not take it away.
        format.size = style->size.value_or(format.size * style->sizeScale);
        if (style->color) format.color = style->color;
        format.bold = format.bold || style->bold;
        if (!style->family.empty()) format.family = style->family;
    } else {
        format.link = std::get<LinkChange>(change).link;
    }
}

// Keeps `current` equal to `base` with every entry of `open` applied in order. Run moves the
// result out, so a parser serves one text.
class Parser {
public:
    Parser(const TextFormat& base_) : base(base_), current(base_) {}

    RichText Run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                // Stopping at either bracket means that in "a < b <b>" the first '<' meets another
                // '<' and stays text, while the second still opens its tag.
                const size_t close = s.find_first_of("<>", i + 1);
                if (close != std::string_view::npos && s[close] == '>' &&
                    Tag(s.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            const char32_t cp = DecodeUtf8(s, i);
            if (cp == '\t')
                Add(' ');
            else if (cp == '\n' || cp >= 0x20)
                Add(cp); // other control characters have no look
        }
        return std::move(out);
    }

private:
    // Whether `tag` (between the brackets) was understood and taken out of the text.
    bool Tag(std::string_view tag) {
        // Returning false leaves the '<' to be added as text, after which Run goes on with the
        // character behind it.
        if (!tag.empty() && tag[0] == '/') return Close(tag.substr(1));
        if (EqualsIgnoreCase(tag, "b")) return Open("b", Bold{});
        if (EqualsIgnoreCase(tag, "br")) {
            Add('\n');
            return true;
        }
        const size_t equals = tag.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = tag.substr(0, equals), value = Unquote(tag.substr(equals + 1));
        if (EqualsIgnoreCase(name, "color")) {
            const std::optional<Color> color = ParseHexColor(value);
            return color && Open("color", *color);
        }
        if (EqualsIgnoreCase(name, "size")) {
            const bool percent = !value.empty() && value.back() == '%';
            const std::optional<float> size =
                ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
            return size && Open("size", SizeChange{*size, percent});
        }
        if (EqualsIgnoreCase(name, "style")) {
            const LabelStyle* style = LabelStyles::Find(value);
            return style && Open("style", *style);
        }
        if (EqualsIgnoreCase(name, "link")) {
            // Every link tag gets an entry of its own, even for a repeated id, and the entry stays
            // after the tag closes because formats refer to it by index.
            out.links.emplace_back(value);
            return Open("link", LinkChange{static_cast<int>(out.links.size()) - 1});
        }
        return false;
    }

    bool Open(std::string_view kind, Change change) {
        Apply(current, change);
        open.push_back({kind, std::move(change)});
        return true;
    }

    bool Close(std::string_view kind) {
        static constexpr std::string_view KINDS[] = {"b", "color", "size", "style", "link"};
        const auto known = std::find_if(std::begin(KINDS), std::end(KINDS),
                                        [&](std::string_view k) { return EqualsIgnoreCase(k, kind); });
        if (known == std::end(KINDS)) return false;
        const auto innermost =
            std::find_if(open.rbegin(), open.rend(), [&](const OpenTag& t) { return t.kind == *known; });
        // A known closing tag with no partner is still taken out of the text.
        if (innermost == open.rend()) return true;
        // A reverse iterator's base() is the element after the one it names, hence the step before
        // converting.
        open.erase(std::next(innermost).base());
        // A change cannot be undone in place, so the format is built again from what remains.
        // After <size=50%><b></size> the size is back at the base and bold still holds.
        current = base;
        for (const OpenTag& t : open)
            Apply(current, t.change);
        return true;
    }

    void Add(char32_t cp) {
        // The table is searched only when the format differs from the last one used, and equal
        // formats share an entry. The empty check covers the first code point, when currentIndex
        // names nothing yet.
        if (out.formats.empty() || out.formats[currentIndex] != current) {
            const auto found = std::find(out.formats.begin(), out.formats.end(), current);
            currentIndex = static_cast<uint32_t>(found - out.formats.begin());
            if (found == out.formats.end()) out.formats.push_back(current);
        }
        out.text.push_back(cp);
        out.formatOf.push_back(currentIndex);
    }

    TextFormat base, current;
    std::vector<OpenTag> open;
    RichText out;
    uint32_t currentIndex = 0;
};

} // namespace

// The result owns its strings, so `utf8` need only live through the call. Empty text gives an
// empty format table.
RichText ParseRichText(std::string_view utf8, const TextFormat& base) {
    return Parser(base).Run(utf8);
}

} // namespace engine
