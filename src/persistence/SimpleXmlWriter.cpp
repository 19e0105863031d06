/*
 * Emits an XML document in one pass to a file or a string. A start tag is left without its '>' so
 * that attributes can follow; the next WriteStartNode adds the '>', or WriteEndNode finishes the
 * tag as self-closed. The stack openNodes holds the names still to be closed and its size gives
 * the indentation, while a few flags tell which calls are legal at the moment. The WriteAttribute
 * overloads all end in the one taking a string view, and Close writes the missing end tags before
 * it finishes the output.
 */
#include "persistence/SimpleXmlWriter.h"

#include "engine/core/FloatChars.h"
#include "engine/core/Format.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace persistence {

namespace {

struct EncodingInfo {
    std::string_view headerName;
    std::string_view byteOrderMark;
};

// A value outside the enumeration, say from a cast, matches no case and reaches the throw after
// the switch.
EncodingInfo InfoOf(TextEncodings encoding) {
    switch (encoding) {
    case TextEncodings::UTF8:
        return {"utf-8", "\xEF\xBB\xBF"};
    }
    throw std::runtime_error(
        engine::Format("Text encoding not implemented: {0}", static_cast<int>(encoding)));
}

std::string_view LineBreakOf(LineEndings lineEnding) {
    switch (lineEnding) {
    case LineEndings::Windows_CR_LF:
        return "\r\n";
    case LineEndings::Unix_LF:
        return "\n";
    case LineEndings::Mac_CR:
        return "\r";
    }
    throw std::runtime_error(
        engine::Format("Line ending not implemented: {0}", static_cast<int>(lineEnding)));
}

// The character reference of a character that may not stand raw in a value, or "" for any other.
std::string_view ReferenceOf(char c) {
    // ReadEncodedChar in SimpleXmlReader.cpp decodes just these seven, so a reference added here
    // must be added there too.
    switch (c) {
    case '\n':
        return "&#xA;";
    case '\r':
        return "&#xD;";
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '\'':
        return "&apos;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return {};
    }
}

} // namespace

SimpleXmlWriter::SimpleXmlWriter(const std::string& filename_, TextEncodings encoding_,
                                 LineEndings lineEnding_, int indentation)
    : SimpleXmlWriter(filename_, nullptr, encoding_, lineEnding_, indentation) {}

// The string must outlive the writer: only its address is kept, and the text is assigned in Close,
// which the destructor may be the one to call.
SimpleXmlWriter::SimpleXmlWriter(std::string& document_, TextEncodings encoding_, LineEndings lineEnding_,
                                 int indentation)
    : SimpleXmlWriter({}, &document_, encoding_, lineEnding_, indentation) {}

SimpleXmlWriter::SimpleXmlWriter(std::string filename_, std::string* document_, TextEncodings encoding_,
                                 LineEndings lineEnding_, int indentation)
    : filename(std::move(filename_)), document(document_),
      w(document ? static_cast<std::ostream&>(memory) : file),
      indentationSpaceCount(indentation < 0 ? 0 : indentation), encoding(encoding_),
      lineEnding(LineBreakOf(lineEnding_)) {
    // Looked up before the file is opened, so an unsupported encoding throws while an existing
    // file is still untouched.
    const EncodingInfo info = InfoOf(encoding);
    if (!document) {
        // Binary mode keeps the chosen line ending: in text mode on Windows each "\n" would grow a
        // "\r", turning "\r\n" into "\r\r\n".
        file.open(filename, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error(engine::Format("Cannot open file '{0}' for writing.", filename));
    }
    w << info.byteOrderMark;
}

SimpleXmlWriter::~SimpleXmlWriter() {
    // Finishing the document here keeps the file well-formed when an error unwinds past the
    // writer. A destructor must not throw; a failure to write shows as a file the next load rejects.
    try {
        Close();
    } catch (...) {
    }
}

// To be called before the first node; the check here covers only that the writer is open.
void SimpleXmlWriter::WriteStartDocument() {
    RequireOpenFile();
    w << "<?xml version=\"1.0\" encoding=\"" << InfoOf(encoding).headerName << "\"?>";
}

void SimpleXmlWriter::WriteStartNode(std::string_view name) {
    RequireOpenFile();
    if (innerTextWritten) ThrowBadState();
    // The enclosing start tag is still unfinished if this is its first child. After a sibling has
    // ended, attributesAllowed is false and no second '>' is written.
    if (attributesAllowed) w << '>';
    // The size is taken before the push, so the outermost node has depth 0. With indentation on,
    // it too begins with a line break, which separates it from the declaration.
    w << Indent(openNodes.size()) << '<' << name;
    openNodes.emplace_back(name);
    endNodeNeeded = false;
    attributesAllowed = true;
    innerTextWritten = false;
    innerTextAllowed = true;
}

void SimpleXmlWriter::BeginAttribute(std::string_view attributeName) {
    RequireOpenFile();
    // A node's attributes must all come before its first child, because WriteEndNode clears
    // attributesAllowed and the parent does not get it back.
    if (openNodes.empty() || !attributesAllowed || innerTextWritten) ThrowBadState();
    w << ' ' << attributeName << "=\"";
}

void SimpleXmlWriter::WriteAttribute(std::string_view attributeName, std::string_view value,
                                     bool htmlEncodingEnabled) {
    BeginAttribute(attributeName);
    if (htmlEncodingEnabled) {
        WriteEncoded(value);
    } else {
        // Written as it stands, so the caller must make sure the value holds no quote or other
        // character that needs a reference.
        w << value;
    }
    w << '"';
}

void SimpleXmlWriter::WriteAttribute(std::string_view attributeName, const char* value,
                                     bool htmlEncodingEnabled) {
    // A string view must not be built from a null pointer, hence the test.
    WriteAttribute(attributeName, value ? std::string_view(value) : std::string_view(), htmlEncodingEnabled);
}

void SimpleXmlWriter::WriteAttribute(std::string_view attributeName, char value) {
    WriteAttribute(attributeName, std::string_view(&value, 1), true);
}

void SimpleXmlWriter::WriteAttribute(std::string_view attributeName, int32_t value) {
    WriteNumberAttribute(attributeName, value);
}

void SimpleXmlWriter::WriteAttribute(std::string_view attributeName, uint8_t value) {
    // Widening to long long makes this a number: 65 is written as "65", not as the letter 'A'.
    WriteNumberAttribute(attributeName, value);
}

void SimpleXmlWriter::WriteAttribute(std::string_view attributeName, float value) {
    WriteFloatAttribute(attributeName, value);
}

void SimpleXmlWriter::WriteAttribute(std::string_view attributeName, double value) {
    WriteFloatAttribute(attributeName, value);
}

void SimpleXmlWriter::WriteNumberAttribute(std::string_view attributeName, long long value) {
    // The longest value, "-9223372036854775808", takes 20 characters, so the conversion cannot run
    // out of room and its error code needs no test.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    WriteAttribute(attributeName, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), false);
}

template <class T> void SimpleXmlWriter::WriteFloatAttribute(std::string_view attributeName, T value) {
    // The shortest form that reads back to the same value, always with '.' ("0.1", "1e+20", "nan").
    char buffer[64];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
    WriteAttribute(attributeName, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), false);
}

void SimpleXmlWriter::WriteEncoded(std::string_view text) {
    // Runs of plain characters go out in one piece. Every character that needs a reference is
    // ASCII, so looking at single bytes is right for UTF-8.
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view reference = ReferenceOf(text[i]);
        if (reference.empty()) continue;
        // For `a<b` this writes "a" and "&lt;" at i = 1, plainStart becomes 2, and the write after
        // the loop adds "b".
        w << text.substr(plainStart, i - plainStart) << reference;
        plainStart = i + 1;
    }
    w << text.substr(plainStart);
}

void SimpleXmlWriter::WriteEndNode() {
    RequireOpenFile();
    if (openNodes.empty()) ThrowBadState();
    if (endNodeNeeded) {
        w << Indent(openNodes.size() - 1) << "</" << openNodes.back() << '>';
    } else {
        // The space matters: the reader's ReadLiteralName refuses a slash directly after a node
        // name.
        w << " />";
    }
    openNodes.pop_back();
    // The node now on top of the stack has had a child, so it will need a full end tag.
    endNodeNeeded = true;
    attributesAllowed = false;
    innerTextWritten = false;
    innerTextAllowed = false;
}

void SimpleXmlWriter::WriteEndDocument() {
    while (!openNodes.empty())
        WriteEndNode();
}

void SimpleXmlWriter::Close() {
    if (!isOpen) return;
    // Must run while isOpen is still true, since WriteEndNode refuses to work on a closed writer.
    WriteEndDocument();
    // Cleared before the steps that may fail, so a failure is reported once and the destructor's
    // Close does nothing more.
    isOpen = false;
    if (document) {
        *document = std::move(memory).str();
        return;
    }
    // Stream errors stick, and closing flushes what is still buffered, so the one test after it
    // covers every earlier write as well.
    file.close();
    if (!file) throw std::runtime_error(engine::Format("Cannot write file '{0}'.", filename));
}

// Returns the line break together with the spaces, built once for each depth: with 3 spaces, depth
// 2 gives the line ending and 6 spaces. The reference holds only until a deeper call grows the
// vector.
const std::string& SimpleXmlWriter::Indent(size_t depth) {
    while (indentOnDepth.size() <= depth) {
        const size_t d = indentOnDepth.size();
        if (indentationSpaceCount == 0) {
            indentOnDepth.emplace_back();
        } else {
            indentOnDepth.push_back(lineEnding +
                                    std::string(d * static_cast<size_t>(indentationSpaceCount), ' '));
        }
    }
    return indentOnDepth[depth];
}

void SimpleXmlWriter::RequireOpenFile() const {
    if (!isOpen) ThrowBadState();
}

void SimpleXmlWriter::ThrowBadState() {
    throw std::runtime_error("Bad State for this operation.");
}

} // namespace persistence
