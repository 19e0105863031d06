/*
 * Drives SimpleXmlReader over texts in memory and over files. ReadNextNode or FindNode moves to a
 * node, and the attribute getters then answer for that node only, so a move has to come before
 * them. A closing tag is reported as a node whose name begins with a slash, and an empty name
 * means the end. VerifyAndClose comes last and fails if a node was left open. Failures are
 * compared as whole messages, position and path included, and one test reads back what
 * SimpleXmlWriter wrote, so that the two agree on escaping.
 */
#include "persistence/SimpleXmlReader.h"
#include "persistence/SimpleXmlWriter.h"

#include "persistence/XmlTestModes.h"
#include "support/Failure.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <functional>

using persistence::SimpleXmlReader;
using testing_support::FailureOf;
using xml_test::PutModes;

namespace {

// The names ReadNextNode gives up to the end, comma separated.
std::string NodeNames(std::string text) {
    SimpleXmlReader r = SimpleXmlReader::FromText(std::move(text));
    std::string names;
    // The empty name that ends the loop can't be mistaken for a node, because a tag without a name
    // is a failure. A self-closed node is listed once, with no closing entry.
    for (std::string name = r.ReadNextNode(); !name.empty(); name = r.ReadNextNode())
        names += (names.empty() ? "" : ",") + name;
    // Makes the list count only for a balanced document: a node still open at the end fails here.
    r.VerifyAndClose();
    return names;
}

} // namespace

TEST(SimpleXmlReader, ReadsNodesAndSkipsWhatLiesBetween) {
    // A text without any tag is no error and gives no names, and the xml declaration is not
    // reported as a node. Attributes need no space between them, and a node may repeat the name of
    // the one it lies in.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"no tag at all", ""},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", ""},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<A x=\"1\">\r\n   <B />\r\n</A>", "A,B,/A"},
        {"junk <A> text <B y=\"2\"/ > more </A> tail", "A,B,/A"}, // anything after the slash up to '>'
        {"<A x=\"1\"y=\"2\"\t\r\n/>", "A"},
        {"<A\xC2\xA0x=\"1\"\xE3\x80\x80/>", "A"}, // no-break space and ideographic space are whitespace too
        {"<\xC3\x81rv\xC3\xADz2 \xC5\x91=\"1\" /><\xE6\x97\xA5\xE6\x9C\xAC />",
         "\xC3\x81rv\xC3\xADz2,\xE6\x97\xA5\xE6\x9C\xAC"},
        {"<A><A></A></A>", "A,A,/A,/A"},
    };
    for (const auto& [text, names] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NodeNames(text), names);
    }
}

// Each row gives a text and the full message expected for it. The position is the column after the
// last character read: in <A x="a<b" /> the forbidden '<' is the eighth character and the message
// says 9. The path is the open nodes, a slash and the current node's name, so 'A/B//A' means that
// A and B are open and /A was just read.
TEST(SimpleXmlReader, FailuresSayWhereTheReadingStood) {
    struct Case {
        std::string text;
        std::string message;
        // Most rows need no action of their own; the default reads on to the end and so meets
        // whatever is wrong in the text.
        std::function<void(SimpleXmlReader&)> action = [](SimpleXmlReader& r) { r.VerifyAndClose(); };
    };
    const Case cases[] = {
        {"<A/>", "Invalid literal name. at line: 1, pos: 4, xml-path: '/'"},
        {"<1A>", "Invalid Literal name. at line: 1, pos: 3, xml-path: '/'"},
        {"< A>", "Empty NodeName at line: 1, pos: 2, xml-path: '/'"},
        {"<!-- note --><A />", "Empty NodeName at line: 1, pos: 2, xml-path: '/'"},
        {"<?xml?><?pi?>", "Empty NodeName at line: 1, pos: 9, xml-path: '/'"},
        {"<A><B></A>", "Unexpected closing node: </A> at line: 1, pos: 11, xml-path: 'A/B//A'"},
        {"</A>", "Unexpected closing node: </A> at line: 1, pos: 5, xml-path: '//A'"},
        {"<Settings SkinIndex=\"0\"", "Unexpected EOF. at line: 1, pos: 24, xml-path: 'Settings/Settings'"},
        {"<A> x", "Unexpected EOF. at line: 1, pos: 6, xml-path: 'A/'"},
        {"<A>",
         "EOF reached, but no closing nodes found for some nodes. at line: 1, pos: 4, xml-path: 'A/A'"},
        {"<A x=\"a<b\" />", "Forbidden char found: '<' at line: 1, pos: 9, xml-path: 'A/A'"},
        {"<A x=\"it's\" />", "Forbidden char found: ''' at line: 1, pos: 10, xml-path: 'A/A'"},
        {"<A &x=\"1\" />", "Forbidden char found: '&' at line: 1, pos: 5, xml-path: 'A/A'"},
        {"<A x=\"&bogus;\" />", "Invalid htmlEncoded char at line: 1, pos: 9, xml-path: 'A/A'"},
        {"<A x=\"&#x41;\" />", "Invalid htmlEncoded char at line: 1, pos: 11, xml-path: 'A/A'"},
        // Columns count characters, not bytes.
        {"<\xC3\x81rv\xC3\xADz x=\"\xC5\x91<\" />", "Forbidden char found: '<' at line: 1, pos: 13, "
                                                    "xml-path: '\xC3\x81rv\xC3\xADz/\xC3\x81rv\xC3\xADz'"},
        // CR LF, LF and CR each start one line; the break is the first column of its line.
        {"<A>\r\n<B>\n\n<C>\r</C>\r\n<D 1x=\"\" />",
         "Invalid Literal name. at line: 6, pos: 6, xml-path: 'A/B/D/D'"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
         "Xml-node not found: 'Settings' at line: 1, pos: 39, xml-path: '/'",
         [](SimpleXmlReader& r) { r.FindNode("Settings"); }},
        {"<Settings><Info /></Settings>",
         "Attribute missing: 'SkinIndex' at line: 1, pos: 11, xml-path: 'Settings/Settings'",
         [](SimpleXmlReader& r) {
             // The getter answers for the current node, so the root has to be found first;
             // otherwise the failure would be about another position and path.
             r.FindNode("Settings");
             r.GetAttributeInt("SkinIndex");
         }},
        {"<Settings><Info /></Settings>",
         "Attribute missing: 'Bomb' at line: 1, pos: 19, xml-path: 'Settings/Info'",
         [](SimpleXmlReader& r) {
             // FindNode passes over Settings to reach its child. Info is self-closed and so no
             // longer among the open nodes, which is why the path is 'Settings/Info' and not
             // 'Settings/Info/Info'.
             r.FindNode("Info");
             r.GetAttributeBool("Bomb");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Built outside FailureOf, so FromText itself must accept even a broken text; the failure
        // has to come from the action.
        SimpleXmlReader r = SimpleXmlReader::FromText(c.text);
        EXPECT_EQ(FailureOf([&] { c.action(r); }), c.message);
    }
}

TEST(SimpleXmlReader, TypedGettersConvertOrFail) {
    // One node with a value for each kind of conversion, good and bad; dup stands twice on
    // purpose.
    SimpleXmlReader r =
        SimpleXmlReader::FromText("<N i=\"42\" plus=\"+7\" min=\"-2147483648\" max=\"2147483647\" "
                                  "big=\"2147483648\" abc=\"abc\" blank=\" 5\" "
                                  "empty=\"\" zero=\"0\" one=\"1\" False=\"False\" zeroText=\"0abc\" "
                                  "mode=\"DoubleClick\" modeNumber=\"1\" "
                                  "lower=\"doubleclick\" noMember=\"5\" dup=\"first\" dup=\"second\" />");
    // The getters below all read from this node, so there is no point in going on without it.
    ASSERT_EQ(r.ReadNextNode(), "N");

    EXPECT_EQ(r.GetAttributeInt("i"), 42);
    EXPECT_EQ(r.GetAttributeInt("plus"), 7);
    // Both ends of the 32-bit range are accepted; 2147483648, one above the upper end, is among
    // the failures below.
    EXPECT_EQ(r.GetAttributeInt("min"), INT32_MIN);
    EXPECT_EQ(r.GetAttributeInt("max"), INT32_MAX);
    // The default is for a missing attribute only. One that is there but cannot be converted
    // fails, even when it is empty.
    EXPECT_EQ(r.GetAttributeInt("missing", -3), -3);
    // No part of a value is ignored to make it fit: the leading space in " 5" is enough to refuse
    // it.
    for (const char* name : {"big", "abc", "blank", "empty"})
        EXPECT_EQ(FailureOf([&] { r.GetAttributeInt(name); }), "Attribute '" + std::string(name) +
                                                                   "' is not a 32-bit integer: '" +
                                                                   r.GetAttribute(name) + "'");

    // A leading 0 makes the value false and other text makes it true, so "0abc" is false while the
    // word "False" is true. Only an empty value is refused.
    EXPECT_FALSE(r.GetAttributeBool("zero"));
    EXPECT_FALSE(r.GetAttributeBool("zeroText"));
    EXPECT_TRUE(r.GetAttributeBool("one"));
    EXPECT_TRUE(r.GetAttributeBool("False"));
    EXPECT_TRUE(r.GetAttributeBool("missing", true));
    EXPECT_EQ(FailureOf([&] { r.GetAttributeBool("empty"); }), "Attribute 'empty' is not a boolean: ''");

    // An enumeration is read from the member's exact name or from its number, so "DoubleClick" and
    // "1" give the same member.
    EXPECT_EQ(r.GetAttributeEnum<PutModes>("mode"), PutModes::DoubleClick);
    EXPECT_EQ(r.GetAttributeEnum<PutModes>("modeNumber"), PutModes::DoubleClick);
    EXPECT_EQ(r.GetAttributeEnum<PutModes>("missing", PutModes::DoubleClick), PutModes::DoubleClick);
    // The case of the letters matters, and a number that belongs to no member is refused instead
    // of being cast.
    for (const char* name : {"lower", "noMember", "empty", "plus"})
        EXPECT_EQ(FailureOf([&] { r.GetAttributeEnum<PutModes>(name); }),
                  "Attribute '" + std::string(name) + "' is not a member of its enumeration: '" +
                      r.GetAttribute(name) + "'");

    EXPECT_EQ(r.GetAttribute("dup"), "first");
    EXPECT_EQ(r.GetAttribute("missing", "fallback"), "fallback");
    // Without a fallback a missing attribute reads as an empty string, the same as one that is
    // there and empty.
    EXPECT_EQ(r.GetAttribute("missing"), "");
}

TEST(SimpleXmlReader, DecodesCharacterReferencesByTheirFirstLetters) {
    // One letter is enough for g, l and q, but a needs a second one to tell ' from &. In the last
    // row the lone FF byte gives one replacement character, and the two bytes of an unfinished
    // three-byte sequence give one together.
    const std::pair<std::string, std::string> cases[] = {
        {"&#xA;", "\n"},
        {"&#xD;", "\r"},
        {"&quot;", "\""},
        {"&amp;", "&"},
        {"&apos;", "'"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&ap;&am;&g;&l;&q;", "'&><\""}, // only the leading letters count, the rest up to ';' is skipped
        {"a&lt;b&gt;c", "a<b>c"},
        {"raw\r\n\t line", "raw\r\n\t line"},                         // raw breaks stay as they are
        {"\xC3\xA1\xFF\xE2\x82", "\xC3\xA1\xEF\xBF\xBD\xEF\xBF\xBD"}, // invalid UTF-8 reads as U+FFFD
    };
    for (const auto& [value, decoded] : cases) {
        SCOPED_TRACE(value);
        SimpleXmlReader r = SimpleXmlReader::FromText("<N v=\"" + value + "\" />");
        ASSERT_EQ(r.ReadNextNode(), "N");
        EXPECT_EQ(r.GetAttribute("v"), decoded);
    }
}

TEST(SimpleXmlReader, ReadsBackWhatTheWriterWrote) {
    using persistence::SimpleXmlWriter;
    // The characters the writer has to escape in an attribute value, the line break included.
    const std::string special = "<>&\"'\r\n";
    const std::string longValue = std::string(3000, 'v') + special; // well past the first buffer
    const std::string longName = "N" + std::string(600, 'n');
    const std::string path = testing_support::TempPath("round-trip.xml");
    {
        SimpleXmlWriter w(path, persistence::TextEncodings::UTF8, persistence::LineEndings::Windows_CR_LF, 3);
        w.WriteStartDocument();
        w.WriteStartNode("Settings");
        w.WriteAttribute("Text", "a" + special + "\xC5\x91z");
        // The character can't be part of a name, so its code is used instead: '<' is stored under
        // C60.
        for (const char c : special)
            w.WriteAttribute("C" + std::to_string(static_cast<int>(c)), c);
        w.WriteAttribute("Mode", PutModes::DoubleClick);
        w.WriteAttribute("Count", -17);
        w.WriteStartNode(longName);
        w.WriteAttribute("Long", longValue);
        w.WriteEndNode();
        w.WriteStartNode("Empty");
        // Settings and Empty are still open here; Close ends both, which is why the reader finds
        // /Settings below.
        w.Close();
    }

    SimpleXmlReader r(path, 1 << 20);
    r.FindNode("Settings");
    EXPECT_EQ(r.GetAttribute("Text"), "a" + special + "\xC5\x91z");
    for (const char c : special)
        EXPECT_EQ(r.GetAttribute("C" + std::to_string(static_cast<int>(c))), std::string(1, c));
    EXPECT_EQ(r.GetAttributeEnum<PutModes>("Mode"), PutModes::DoubleClick);
    EXPECT_EQ(r.GetAttributeInt("Count"), -17);
    EXPECT_EQ(r.ReadNextNode(), longName);
    // The path holds the full name of a node more than 600 characters long.
    EXPECT_EQ(r.XmlNodePath(), "Settings/" + longName);
    EXPECT_EQ(r.GetAttribute("Long"), longValue);
    EXPECT_EQ(r.ReadNextNode(), "Empty");
    EXPECT_EQ(r.ReadNextNode(), "/Settings");
    // Reading on after the root's closing tag is allowed and gives the empty name, which NodeName
    // then reports too.
    EXPECT_EQ(r.ReadNextNode(), "");
    EXPECT_EQ(r.NodeName(), "");
    r.VerifyAndClose();
    // Close after VerifyAndClose is no error.
    r.Close();
}

TEST(SimpleXmlReader, MissingOrOversizedFileFailsNamingIt) {
    const std::string path = testing_support::TempPath("never-written.xml");
    // The second half of this test writes to the same path, so a file from an earlier run could
    // still be there.
    std::filesystem::remove(path);
    EXPECT_EQ(FailureOf([&] { SimpleXmlReader r(path, 100); }),
              "Cannot read '" + path + "': No such file or directory.");
    // The markup adds 10 bytes to the 100 letters, which makes 110 against a limit of 100.
    testing_support::WriteBytes(path, "<A a=\"" + std::string(100, 'x') + "\" />");
    EXPECT_EQ(FailureOf([&] { SimpleXmlReader r(path, 100); }),
              "Cannot read '" + path + "': it is larger than 100 bytes, more than such a file ever needs.");
}
