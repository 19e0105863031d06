/*
 * Writes small documents with SimpleXmlWriter and compares the resulting bytes. The calls have a
 * fixed order: the declaration first, then a node, its attributes before its first child, and the
 * end of the node; a call out of place fails. Closing the writer, or leaving its scope through an
 * error, ends the nodes still open, so many tests leave that to it. The tests get their documents
 * mostly through one helper, which writes to a numbered file and reads it back after closing.
 */
#include "persistence/SimpleXmlWriter.h"

#include "persistence/XmlTestModes.h"
#include "support/Failure.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

using persistence::LineEndings;
using persistence::SimpleXmlWriter;
using persistence::TextEncodings;
using testing_support::FailureOf;
using testing_support::ReadBytes;
using testing_support::TempPath;
using xml_test::PutModes;

namespace {

// Ends without a line break, because the break belongs to the node that follows and is left out
// when the indentation is 0.
const std::string HEAD = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The bytes of a document whose nodes `body` writes after the declaration.
std::string Written(LineEndings lineEnding, int indentation,
                    const std::function<void(SimpleXmlWriter&)>& body) {
    // Counts up over the whole run, so each document gets a file of its own and can't pick up
    // bytes from an earlier one.
    static int count = 0;
    const std::string path = TempPath(std::to_string(++count) + ".xml");
    SimpleXmlWriter w(path, TextEncodings::UTF8, lineEnding, indentation);
    w.WriteStartDocument();
    body(w);
    // The writer is still alive when the file is read, so it must be closed by hand first; this
    // also ends whatever nodes the body left open.
    w.Close();
    return ReadBytes(path);
}

// With an indentation of 0 no line break is written at all, so the line ending given here does not
// show in the bytes.
std::string OneLine(const std::function<void(SimpleXmlWriter&)>& body) {
    return Written(LineEndings::Unix_LF, 0, body);
}

} // namespace

TEST(SimpleXmlWriter, WritesTheSettingsFileLayout) {
    const std::string bytes = Written(LineEndings::Windows_CR_LF, 3, [](SimpleXmlWriter& w) {
        w.WriteStartNode("Settings");
        w.WriteAttribute("SkinIndex", 0);
        w.WriteAttribute("PutMode", PutModes::DoubleClick);
        w.WriteAttribute("IsTutorialWatched", true);
        w.WriteStartNode("InfoPopupSettings");
        w.WriteAttribute("Razor", false);
        w.WriteAttribute("Bomb", true);
        // This node has no child, so it ends in " />"; Settings has one and gets a closing tag on
        // a line of its own.
        w.WriteEndNode();
        w.WriteEndNode();
        // Adds nothing to the bytes: the document already ends with the root's closing tag.
        w.WriteEndDocument();
    });
    EXPECT_EQ(bytes, HEAD + "\r\n<Settings SkinIndex=\"0\" PutMode=\"DoubleClick\" IsTutorialWatched=\"1\">"
                            "\r\n   <InfoPopupSettings Razor=\"0\" Bomb=\"1\" />"
                            "\r\n</Settings>");
}

TEST(SimpleXmlWriter, LineBreaksAndIndentFollowTheOptions) {
    // {n} stands for the line break, {i} for one level of indent.
    const std::string pattern =
        "{n}<Root>{n}{i}<Child a=\"1\">{n}{i}{i}<Leaf />{n}{i}</Child>{n}{i}<Sibling />{n}</Root>";
    // lineBreak and indent are what the writer should make of the two options, and they replace
    // the marks in the pattern.
    struct Case {
        LineEndings lineEnding;
        int indentation;
        std::string lineBreak, indent;
    };
    const Case cases[] = {
        {LineEndings::Windows_CR_LF, 3, "\r\n", "   "},
        {LineEndings::Unix_LF, 2, "\n", "  "},
        {LineEndings::Mac_CR, 1, "\r", " "},
        {LineEndings::Windows_CR_LF, 0, "", ""}, // all on one line
        {LineEndings::Unix_LF, -4, "", ""},      // negative counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indentation);
        std::string expected;
        // A mark is three characters long: the 2 added in the branch and the loop's own step
        // together move past it. Other characters are copied as they are.
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern.compare(i, 3, "{n}") == 0) {
                expected += c.lineBreak;
                i += 2;
            } else if (pattern.compare(i, 3, "{i}") == 0) {
                expected += c.indent;
                i += 2;
            } else {
                expected += pattern[i];
            }
        }
        EXPECT_EQ(Written(c.lineEnding, c.indentation,
                          [](SimpleXmlWriter& w) {
                              w.WriteStartNode("Root");
                              w.WriteStartNode("Child");
                              w.WriteAttribute("a", 1);
                              w.WriteStartNode("Leaf");
                              w.WriteEndNode();
                              w.WriteEndNode();
                              w.WriteStartNode("Sibling");
                              w.WriteEndNode();
                              w.WriteEndNode();
                          }),
                  HEAD + expected);
    }
}

TEST(SimpleXmlWriter, WritesEachKindOfValue) {
    const std::string bytes = OneLine([](SimpleXmlWriter& w) {
        w.WriteStartNode("N");
        // The line break must come out as character references, since an XML parser turns a raw
        // one inside an attribute value into spaces.
        w.WriteAttribute("text", "a<b>&\"c\"'\r\n");
        // The false turns the escaping off, so the text goes into the file untouched and the
        // caller answers for its being valid there.
        w.WriteAttribute("raw", "a<b>&", false);
        w.WriteAttribute("string", std::string("\xC3\xA1rv\xC3\xADz"));
        // A null is written as an empty value; the attribute itself is not left out.
        w.WriteAttribute("null", nullptr);
        w.WriteAttribute("char", '<');
        w.WriteAttribute("letter", 'x');
        w.WriteAttribute("yes", true);
        w.WriteAttribute("no", false);
        w.WriteAttribute("min", std::numeric_limits<int32_t>::min());
        // uint8_t is a character type in C++, yet the value must come out as the number 255 and
        // not as a character.
        w.WriteAttribute("byte", uint8_t{255});
        // Must be written as a float: widened to double first, it would show the digits of
        // 0.10000000149.
        w.WriteAttribute("float", 0.1f);
        w.WriteAttribute("double", 1e21);
        w.WriteAttribute("half", 0.5);
        w.WriteAttribute("mode", PutModes::SingleClick);
        // A value without a name in the enumeration is written as its number, so it is not lost.
        w.WriteAttribute("noMember", static_cast<PutModes>(7));
        w.WriteEndNode();
    });
    EXPECT_EQ(bytes,
              HEAD + "<N text=\"a&lt;b&gt;&amp;&quot;c&quot;&apos;&#xD;&#xA;\" raw=\"a<b>&\" "
                     "string=\"\xC3\xA1rv\xC3\xADz\" null=\"\" char=\"&lt;\" letter=\"x\" yes=\"1\" no=\"0\" "
                     "min=\"-2147483648\" byte=\"255\" float=\"0.1\" double=\"1e+21\" half=\"0.5\" "
                     "mode=\"SingleClick\" noMember=\"7\" />");
}

// Value types without an overload of their own must not compile rather than slip into bool or char.
template <class T>
concept Writable = requires(SimpleXmlWriter& w, T value) {
    // Only asks whether the call would compile, so a type with no matching overload, or with an
    // ambiguous choice between several, makes the concept false.
    w.WriteAttribute("a", value);
};
static_assert(Writable<int> && Writable<const char*> && Writable<std::string> && Writable<PutModes>);
// Without this guard a const wchar_t* could turn into a bool and be written as 1. Checked while
// compiling, so a new overload that lets one of these in breaks the build and not a test.
static_assert(!Writable<unsigned> && !Writable<int64_t> && !Writable<size_t> && !Writable<const wchar_t*>);

TEST(SimpleXmlWriter, CallsOutOfOrderFailWithBadState) {
    struct Case {
        const char* what;
        std::function<void(SimpleXmlWriter&)> calls;
    };
    const Case cases[] = {
        {"attribute with no node open", [](SimpleXmlWriter& w) { w.WriteAttribute("a", 1); }},
        {"attribute after a child was closed",
         [](SimpleXmlWriter& w) {
             w.WriteStartNode("A");
             w.WriteStartNode("B");
             w.WriteEndNode();
             // Starting B ended the start tag of A, so there is no place left for an attribute of
             // A, although A is still open.
             w.WriteAttribute("a", 1);
         }},
        {"attribute after the root was closed",
         [](SimpleXmlWriter& w) {
             w.WriteStartNode("A");
             w.WriteEndNode();
             w.WriteAttribute("a", 1);
         }},
        {"end node with nothing open", [](SimpleXmlWriter& w) { w.WriteEndNode(); }},
        {"node after close",
         [](SimpleXmlWriter& w) {
             // The body closes the writer itself, so the node that follows meets a writer that is
             // already finished.
             w.Close();
             w.WriteStartNode("A");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OneLine has written the declaration before the calls run, so each row starts from a
        // begun document with no node open.
        EXPECT_EQ(FailureOf([&] { OneLine(c.calls); }), "Bad State for this operation.");
    }
}

TEST(SimpleXmlWriter, ClosingEarlyStillLeavesACompleteDocument) {
    const std::string expected =
        HEAD + "\r\n<A>\r\n   <B>\r\n      <C x=\"1\" />\r\n   </B>\r\n</A>"; // innermost self-closed
    // Ends none of its three nodes; what closes them is what this test is about.
    const auto openThree = [](SimpleXmlWriter& w) {
        w.WriteStartNode("A");
        w.WriteStartNode("B");
        w.WriteStartNode("C");
        w.WriteAttribute("x", 1);
    };
    EXPECT_EQ(Written(LineEndings::Windows_CR_LF, 3, openThree), expected);

    // The same when the writer is left by an error instead of a Close(); a second Close() adds nothing.
    const std::string path = TempPath("unwound.xml");
    // The writer is destroyed while the error passes through, before FailureOf returns, so the
    // file is already complete when it is read below. The error that arrives is still the one
    // thrown here.
    EXPECT_EQ(FailureOf([&] {
                  SimpleXmlWriter w(path, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
                  w.WriteStartDocument();
                  openThree(w);
                  throw std::runtime_error("failed half-way");
              }),
              "failed half-way");
    EXPECT_EQ(ReadBytes(path), expected);

    // Opening the same path again replaces the old content; if it were appended to, the last
    // comparison would fail.
    SimpleXmlWriter w(path, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
    w.WriteStartDocument();
    openThree(w);
    w.Close();
    w.Close();
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(SimpleXmlWriter, ConstructorFailuresNameTheCause) {
    const std::string path = TempPath("bad-line-ending.xml");
    // 3 is cast into the enumeration to get a line ending the writer does not know; the message
    // gives its number.
    EXPECT_EQ(FailureOf([&] { SimpleXmlWriter(path, TextEncodings::UTF8, static_cast<LineEndings>(3), 3); }),
              "Line ending not implemented: 3");
    // The refusal must come before the file is opened, so that no empty file is left behind.
    EXPECT_FALSE(std::filesystem::exists(path));

    // The folder in the path does not exist, and the writer reports that instead of creating it.
    const std::string unreachable = TempPath("no-such-folder") + "/Settings.xml";
    EXPECT_EQ(FailureOf([&] { SimpleXmlWriter(unreachable, TextEncodings::UTF8, LineEndings::Unix_LF, 3); }),
              "Cannot open file '" + unreachable + "' for writing.");
}

// The other tests compare with bytes written down here; this one asks an independent parser
// whether such output is well-formed.
TEST(SimpleXmlWriter, StandardXmlParserAcceptsTheOutput) {
    const std::string path = TempPath("for-xmllint.xml");
    {
        SimpleXmlWriter w(path, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
        w.WriteStartDocument();
        w.WriteStartNode("Settings");
        w.WriteAttribute("Text", "<tag> & \"quoted\" 'single'\r\nnext line");
        w.WriteAttribute("Char", '&');
        w.WriteAttribute("Mode", PutModes::DoubleClick);
        w.WriteAttribute("Volume", 0.25f);
        w.WriteStartNode("\xC3\x81rv\xC3\xADz2"); // "Árvíz2": letters beyond ASCII, a digit after the first
        w.WriteAttribute("\xC5\x91", true);
        w.WriteStartNode("Leaf");
        // Ends the three open nodes and finishes the file, which xmllint reads from outside this
        // process.
        w.Close();
    }
    // The error output is not silenced here, so a complaint of the parser shows up in the test's
    // output.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}
