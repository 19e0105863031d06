/*
 * Feeds the XML reader a large number of damaged documents, then checks that arbitrary text
 * survives a trip through writer and reader. The first test mutates three seed documents, one of
 * them produced by the writer, mixes in purely random bytes and hands each input to
 * ReadEverything, which turns a std::runtime_error into false and lets other exceptions out. The
 * second writes random Unicode strings as attributes of one node and compares them after reading.
 * Both use fixed random seeds, so a failure can be repeated with the same standard library.
 */
#include "common/Unicode.h"
#include "persistence/SimpleXmlReader.h"
#include "persistence/SimpleXmlWriter.h"

#include "persistence/XmlFuzzDriver.h"
#include "persistence/XmlTestModes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using persistence::LineEndings;
using persistence::SimpleXmlReader;
using persistence::SimpleXmlWriter;
using persistence::TextEncodings;

namespace {

// A document shaped like the settings file, written by the writer itself.
std::string SettingsLikeDocument() {
    const std::string path = testing_support::TempPath("settings.xml");
    {
        // The writer lives in its own block and is closed there, so the file is finished before
        // its bytes are read.
        SimpleXmlWriter w(path, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
        w.WriteStartDocument();
        w.WriteStartNode("Settings");
        w.WriteAttribute("SkinIndex", 2);
        w.WriteAttribute("PutMode", xml_test::PutModes::DoubleClick);
        // Holds markup characters and both kinds of quote, so the seed contains escaped text for
        // the mutations to damage.
        w.WriteAttribute("StationID", "x&y<z>\"q\"'");
        w.WriteAttribute("IsTutorialWatched", true);
        w.WriteStartNode("InfoPopupSettings");
        for (const char* flag : {"Razor", "Recycler", "Bomb", "Overwriter", "Brick"})
            w.WriteAttribute(flag, false);
        w.Close();
    }
    return testing_support::ReadBytes(path);
}

// Characters that steer the reader into its branches, more often than plain random bytes would.
const std::string_view INTERESTING[] = {
    "<",  ">",  "/",        "?",        "\"",           "'",     "&",        ";",
    "=",  " ",  "\r",       "\n",       "\r\n",         "&#xA;", "&lt;",     "&#x",
    "a",  "1",  "\xC3\x81", "\xC2\xA0", "\xEF\xBB\xBF", "\xFF",  "\xE2\x82", std::string_view("\0", 1),
    "</", "/>", "<?",       "<!--",     "Settings"};

// Applies one to four random edits, each to the result of the one before, which is why sizes are
// taken afresh in every step.
std::string Mutated(std::string text, std::mt19937& rng) {
    // Draws from 0 to n - 1. For n = 0 the upper bound would wrap round to the largest size_t, so
    // that case returns 0 without a draw.
    const auto below = [&](size_t n) {
        return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
    };
    const int steps = 1 + static_cast<int>(below(4));
    for (int step = 0; step < steps; ++step) {
        // The end of the text counts as a position too: inserting there appends, while erasing or
        // cutting there changes nothing.
        const size_t at = below(text.size() + 1);
        switch (below(6)) {
        case 0: // change one byte
            if (!text.empty()) text[below(text.size())] = static_cast<char>(below(256));
            break;
        case 1: // insert a token
            text.insert(at, INTERESTING[below(std::size(INTERESTING))]);
            break;
        case 2: // delete a stretch
            // Asks for one to eight bytes; erase stops at the end of the text when fewer are left.
            text.erase(at, below(8) + 1);
            break;
        case 3: // copy a stretch elsewhere
            if (!text.empty()) {
                const size_t from = below(text.size());
                // substr makes a copy first, so inserting into the string it came from is
                // harmless.
                text.insert(at, text.substr(from, below(16) + 1));
            }
            break;
        case 4: // cut the end off
            text.resize(at);
            break;
        default: // random bytes
            for (size_t n = below(6) + 1; n > 0; --n)
                text.insert(text.begin() + static_cast<long>(below(text.size() + 1)),
                            static_cast<char>(below(256)));
            break;
        }
    }
    return text;
}

} // namespace

TEST(SimpleXmlReaderRobustness, RandomAndMutatedInputsOnlyEverFailCleanly) {
    const std::vector<std::string> seeds = {
        SettingsLikeDocument(),
        "<A x=\"1\"><B y=\"&amp;&#xD;\" /><C></C></A>",
        "<?xml version=\"1.0\"?>\n<R>\n  <\xC3\x81 \xC5\x91=\"\xE6\x97\xA5\" />\n</R>",
    };
    std::mt19937 rng(20240611);
    // With this count, 37500 runs use purely random bytes, and more than 15000 inputs have to be
    // accepted at the end.
    const int runs = 300000;
    int accepted = 0;
    for (int run = 0; run < runs; ++run) {
        std::string input;
        if (run % 8 == 0) {
            input.resize(std::uniform_int_distribution<size_t>(0, 64)(rng));
            for (char& c : input)
                c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        } else {
            // The remainder by three picks the seed: run 1 takes the second, run 2 the third, run
            // 3 the first. As 8 and 3 share no factor, skipping every eighth run starves none of
            // them.
            input = Mutated(seeds[static_cast<size_t>(run) % seeds.size()], rng);
        }
        try {
            accepted += xml_test::ReadEverything(input) ? 1 : 0;
        } catch (...) {
            FAIL() << "run " << run
                   << " threw something other than std::runtime_error on: " << testing::PrintToString(input);
        }
    }
    // Many mutations must still be documents, or the deeper paths would go untried.
    EXPECT_GT(accepted, runs / 20);
}

TEST(SimpleXmlReaderRobustness, AnyTextValueReadsBackExactly) {
    std::mt19937 rng(7);
    // Includes characters that need escaping, line breaks and tabs that XML turns into spaces when
    // they stand raw in an attribute, a zero character, and code points of two, three and four
    // UTF-8 bytes.
    const char32_t specials[] = {'<', '>', '&',  '"', '\'', '\r',   '\n',   ';',
                                 '#', ' ', '\t', 0,   0xA0, 0xFFFD, 0x1F600};
    std::vector<std::string> values(2000);
    for (std::string& value : values) {
        // A length of 0 is possible, so empty values are tried as well.
        for (size_t n = std::uniform_int_distribution<size_t>(0, 12)(rng); n > 0; --n) {
            char32_t c = 0;
            switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
            case 0:
                c = specials[std::uniform_int_distribution<size_t>(0, std::size(specials) - 1)(rng)];
                break;
            case 1:
                c = std::uniform_int_distribution<uint32_t>(0x20, 0x7E)(rng);
                break;
            default:
                // Draws again for surrogates, which have no valid UTF-8 form. More than nine in
                // ten of the results lie above 0xFFFF and take four bytes.
                do
                    c = std::uniform_int_distribution<char32_t>(0x80, 0x10FFFF)(rng);
                while (c >= 0xD800 && c <= 0xDFFF);
            }
            common::AppendUtf8(value, c);
        }
    }
    const std::string path = testing_support::TempPath("values.xml");
    {
        SimpleXmlWriter w(path, TextEncodings::UTF8, LineEndings::Unix_LF, 2);
        w.WriteStartDocument();
        w.WriteStartNode("Values");
        for (size_t i = 0; i < values.size(); ++i)
            w.WriteAttribute("v" + std::to_string(i), values[i]);
        w.Close();
    }
    SimpleXmlReader r(path, 1 << 20);
    r.FindNode("Values");
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(r.GetAttribute("v" + std::to_string(i)), values[i]) << i;
    r.VerifyAndClose();
}
