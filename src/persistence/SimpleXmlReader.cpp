/*
 * Pulls one tag at a time out of a document held whole in memory. ReadNextNode looks for the next
 * '<', ReadNode takes the tag apart, and both draw code points through Read and Peek, which also
 * track line, column and the end of the text. Names and values are gathered in charArray and then
 * filed in lastNodeNameAndAttributes, from which the attribute getters answer until the next node
 * replaces it. The stack openNodes pairs closing tags with opening ones, decides whether the end
 * of the text is an error, and supplies the path for error messages.
 */
#include "persistence/SimpleXmlReader.h"

#include "common/Unicode.h"
#include "engine/core/Format.h"
#include "engine/device/BoundedRead.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace persistence {

namespace {

// What Peek gives at the end of the text: no character at all, so it equals no stop character.
constexpr char32_t NO_CHAR = 0xFFFFFFFF;

std::string CharText(char32_t c) {
    std::string out;
    common::AppendUtf8(out, c);
    return out;
}

// ReadNextNode and NodeName return references, so their empty result needs an object that outlives
// the call.
const std::string EMPTY;

} // namespace

SimpleXmlReader::SimpleXmlReader(const std::string& filename, size_t maxBytes)
    : SimpleXmlReader(FromTextTag{}, engine::device::ReadWholeFile(filename, maxBytes)) {}

SimpleXmlReader SimpleXmlReader::FromText(std::string text) {
    return SimpleXmlReader(FromTextTag{}, std::move(text));
}

SimpleXmlReader::SimpleXmlReader(FromTextTag, std::string text_) : text(std::move(text_)) {
    if (text.starts_with("\xEF\xBB\xBF")) position = 3; // the byte-order mark is no character
    ReadStartOfDocument();
}

// ---- Character stream ----

char32_t SimpleXmlReader::Read() {
    // A pushed-back character only takes its column again: if it was a line break, the line was
    // counted when it was first decoded.
    if (unreaded) {
        unreaded = false;
        ++columnIndex;
        return lastChar;
    }
    if (position >= text.size()) {
        eof = true;
        // With no node open the end is a normal finish, shown by eof and a 0 that equals none of
        // the stop characters used here.
        if (openNodes.empty()) return 0;
        ThrowException("Unexpected EOF.");
    }
    const common::DecodedChar decoded = common::DecodeUtf8(text, position);
    position += decoded.length;
    const char32_t c = decoded.codePoint;
    // CR, LF and CR LF each start one new line; the break itself is the first column of it.
    if (c == '\r' || (c == '\n' && lastChar != '\r')) {
        // For "a\r\nb" the CR raises lineIndex, and the LF does not because lastChar is still the
        // CR. So lastChar may only be updated after this test.
        ++lineIndex;
        columnIndex = 0;
    }
    lastChar = c;
    ++columnIndex;
    return c;
}

char32_t SimpleXmlReader::Peek() {
    if (unreaded) return lastChar;
    if (position >= text.size()) {
        // Meeting the end here sets eof without throwing, even with nodes open. SkipWhiteSpace and
        // VerifyAndClose rely on that.
        eof = true;
        return NO_CHAR;
    }
    return common::DecodeUtf8(text, position).codePoint;
}

void SimpleXmlReader::UnreadLastChar() {
    if (unreaded) ThrowException("Can't unread char twice");
    unreaded = true;
    --columnIndex;
}

void SimpleXmlReader::SkipWhiteSpace() {
    for (;;) {
        const char32_t c = Peek();
        if (eof || !common::IsWhiteSpace(c)) return;
        Read();
    }
}

void SimpleXmlReader::SkipPast(char32_t stopChar) {
    // Read fails at the end while a node is open; with none open it would give NUL for ever.
    while (!eof)
        if (Read() == stopChar) return;
}

// ---- Nodes ----

void SimpleXmlReader::ReadStartOfDocument() {
    // The NUL pushed back at the start is consumed here. Nothing in this step can fail: no node
    // is open, so the end of the text is no error.
    while (!eof)
        if (Read() == '<') break;
    if (eof) return;
    if (Peek() == '?') {
        SkipPast('>'); // the declaration, whole
    } else {
        // Peek did not touch lastChar, so what goes back is the '<', and the first ReadNextNode
        // finds its node there.
        UnreadLastChar();
    }
}

const std::string& SimpleXmlReader::ReadNextNode() {
    // Dropping the count discards the previous name and attributes before anything is read, so at
    // the end of the text NodeName gives "" as well.
    lastNodeItemCount = 0;
    while (!eof)
        if (Read() == '<') break;
    if (eof) return EMPTY;
    UnreadLastChar();
    ReadNode();
    if (eof) return EMPTY;
    return NodeName();
}

void SimpleXmlReader::ReadNode() {
    if (Read() != '<') ThrowException("Node must be started with '<'");
    ReadLiteralName(true);
    // The name is empty when '<' is followed by something that cannot begin one. `<!--` and a `<?`
    // after the start are refused here.
    if (charCount == 0) ThrowException("Empty NodeName");
    StoreCharArray();
    // This refers into a vector that StoreCharArray may grow, so it must not be used once
    // attributes are being stored.
    const std::string& name = lastNodeNameAndAttributes[0];

    if (name[0] == '/') {
        SkipPast('>');
        // The empty test has to come first, as back() needs an element. The slash is cut off for
        // the comparison: "/Settings" must meet an innermost open node "Settings".
        if (openNodes.empty() || std::string_view(name).substr(1) != openNodes.back())
            ThrowException(engine::Format("Unexpected closing node: <{0}>", name));
        openNodes.pop_back();
        return;
    }

    // Pushed before the attributes are read, so that a text ending inside the tag makes Read throw
    // and the error path includes this node.
    openNodes.push_back(name);
    for (;;) {
        SkipWhiteSpace();
        const char32_t c = Read();
        if (c == '/') {
            SkipPast('>');
            // The caller still gets the name from the last node's strings, but no "/Name" will
            // follow for this node.
            openNodes.pop_back(); // self-closed
            return;
        }
        if (c == '>') return;
        if (c == '"' || c == '&' || c == '\'' || c == '<')
            ThrowException(engine::Format("Forbidden char found: '{0}'", CharText(c)));
        UnreadLastChar();
        ReadLiteralName(false);
        StoreCharArray();
        SkipPast('"'); // normally just the equals sign and the opening quote
        ReadValue('"');
        StoreCharArray();
        SkipPast('"');
    }
}

// Collects letters and digits into charArray and pushes back the first character that is neither.
// A slash is accepted only at the start of a node name: `</A>` yields "/A", while `<A/>` fails, so
// a self-closing slash needs white space or an attribute before it.
void SimpleXmlReader::ReadLiteralName(bool leadingSlashAllowed) {
    charCount = 0;
    for (;;) {
        const char32_t c = Read();
        const bool slash = leadingSlashAllowed && c == '/';
        if (!slash && !common::IsLetterOrDigit(c)) break;
        if (charCount == 0) {
            if (common::IsDigit(c)) ThrowException("Invalid Literal name.");
        } else if (slash) {
            ThrowException("Invalid literal name.");
        }
        AppendChar(c);
    }
    UnreadLastChar();
}

void SimpleXmlReader::ReadValue(char32_t stopChar) {
    charCount = 0;
    // At the end of the text Peek gives NO_CHAR, which differs from the quote, so the loop goes on
    // to Read, and that throws because the node is open. The closing quote is left for ReadNode to
    // skip.
    while (Peek() != stopChar) {
        const char32_t c = Read();
        if (c == '\'' || c == '<' || c == '>')
            ThrowException(engine::Format("Forbidden char found: '{0}'", CharText(c)));
        // A decoded character does not pass the check above, which is how `&lt;` brings a '<' into
        // a value.
        AppendChar(c == '&' ? ReadEncodedChar() : c);
    }
}

// Called with the '&' already consumed. For `&apos;`, 'a' and then 'p' settle the result and "os;"
// is skipped. Case and form matter: `&#xa;` and `&#10;` both fail.
char32_t SimpleXmlReader::ReadEncodedChar() {
    // Only the first characters of a reference tell which one it is; the rest up to ';' is
    // stepped over.
    char32_t decoded = 0;
    switch (Read()) {
    case '#':
        if (Read() != 'x') ThrowException("Invalid htmlEncoded char");
        switch (Read()) {
        case 'A':
            decoded = '\n';
            break;
        case 'D':
            decoded = '\r';
            break;
        default:
            ThrowException("Invalid htmlEncoded char");
        }
        break;
    case 'a':
        switch (Read()) {
        case 'p':
            decoded = '\'';
            break;
        case 'm':
            decoded = '&';
            break;
        default:
            ThrowException("Invalid htmlEncoded char");
        }
        break;
    case 'g':
        decoded = '>';
        break;
    case 'l':
        decoded = '<';
        break;
    case 'q':
        decoded = '"';
        break;
    default:
        ThrowException("Invalid htmlEncoded char");
    }
    SkipPast(';');
    return decoded;
}

void SimpleXmlReader::AppendChar(char32_t c) {
    // EncodeUtf8 gets a bare pointer, so room for the longest encoding must exist beforehand. The
    // buffer starts at 256 bytes and never shrinks, so one doubling is enough.
    if (charCount + common::MAX_UTF8_LENGTH > charArray.size()) charArray.resize(charArray.size() * 2);
    charCount += common::EncodeUtf8(c, charArray.data() + charCount);
}

void SimpleXmlReader::StoreCharArray() {
    if (lastNodeItemCount == lastNodeNameAndAttributes.size()) lastNodeNameAndAttributes.emplace_back();
    lastNodeNameAndAttributes[lastNodeItemCount++].assign(charArray.data(), charCount);
}

// Starts after the current node and looks at every depth. Closing tags arrive as "/Name" and so do
// not match a plain name.
void SimpleXmlReader::FindNode(std::string_view name) {
    while (!eof)
        if (ReadNextNode() == name) return;
    ThrowException(engine::Format("Xml-node not found: '{0}'", name));
}

const std::string& SimpleXmlReader::NodeName() const {
    return lastNodeItemCount > 0 ? lastNodeNameAndAttributes[0] : EMPTY;
}

// ---- Attributes ----

const std::string* SimpleXmlReader::FindAttribute(std::string_view attributeName) const {
    // Names sit at odd indexes with their values right behind. If reading failed after the node
    // name and one attribute name, the count is 2 and 1 + 1 < 2 is false, so a name without its
    // value is not found.
    for (size_t i = 1; i + 1 < lastNodeItemCount; i += 2)
        if (lastNodeNameAndAttributes[i] == attributeName) return &lastNodeNameAndAttributes[i + 1];
    return nullptr;
}

std::string SimpleXmlReader::GetAttribute(std::string_view attributeName,
                                          std::string_view defaultValue) const {
    const std::string* value = FindAttribute(attributeName);
    // An attribute that is present but empty yields "", not the default.
    return value ? *value : std::string(defaultValue);
}

int32_t SimpleXmlReader::GetAttributeInt(std::string_view attributeName,
                                         std::optional<int32_t> defaultValue) const {
    const std::string* value = TypedAttribute(attributeName, defaultValue.has_value());
    // TypedAttribute returns nullptr only when a default exists, so the dereference always has a
    // value.
    if (!value) return *defaultValue;
    const std::optional<long long> number = ParseDecimal(*value);
    // "2147483648" parses as a long long and is refused only by this range test.
    if (!number || *number < std::numeric_limits<int32_t>::min() ||
        *number > std::numeric_limits<int32_t>::max())
        ThrowConversionError(attributeName, *value, "a 32-bit integer");
    return static_cast<int32_t>(*number);
}

bool SimpleXmlReader::GetAttributeBool(std::string_view attributeName,
                                       std::optional<bool> defaultValue) const {
    const std::string* value = TypedAttribute(attributeName, defaultValue.has_value());
    if (!value) return *defaultValue;
    if (value->empty()) ThrowConversionError(attributeName, *value, "a boolean");
    return (*value)[0] != '0';
}

std::optional<long long> SimpleXmlReader::ParseDecimal(std::string_view text) {
    // An optional sign, then decimal digits and nothing else.
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    unsigned long long magnitude = 0;
    // For an unsigned type from_chars takes no minus, so "+-5" fails once its plus is stripped.
    // Leading spaces and an empty text fail too.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The negative side reaches one further: "-9223372036854775808" passes, the same digits
    // without the minus do not.
    const unsigned long long limit =
        negative ? 1ULL + std::numeric_limits<long long>::max()
                 : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (ec != std::errc() || end != text.data() + text.size() || magnitude > limit) return std::nullopt;
    // Unsigned subtraction wraps instead of overflowing: for "-5", 0 - 5 gives 2^64 - 5, which
    // converts to -5. The smallest long long comes out right the same way.
    return negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
}

const std::string* SimpleXmlReader::TypedAttribute(std::string_view attributeName, bool hasDefault) const {
    const std::string* value = FindAttribute(attributeName);
    if (!value && !hasDefault) ThrowException(engine::Format("Attribute missing: '{0}'", attributeName));
    return value;
}

void SimpleXmlReader::ThrowConversionError(std::string_view attributeName, std::string_view value,
                                           std::string_view expected) {
    throw std::runtime_error(
        engine::Format("Attribute '{0}' is not {1}: '{2}'", attributeName, expected, value));
}

// ---- Errors and the end ----

std::string SimpleXmlReader::XmlNodePath() const {
    // A self-closed Info inside Settings gives "Settings/Info". A node that is still open is on
    // the stack and is also the last node, so right after `<Settings>` the path is
    // "Settings/Settings".
    std::string path;
    for (const std::string& node : openNodes) {
        path += node;
        path += '/';
    }
    // Joined by "/", then "/" and the name: the separator before the name is there even with no
    // node open ("/Settings").
    if (openNodes.empty()) path += '/';
    path += NodeName();
    return path;
}

void SimpleXmlReader::ThrowException(std::string_view message) const {
    throw std::runtime_error(engine::Format("{0} at line: {1}, pos: {2}, xml-path: '{3}'", message, lineIndex,
                                            columnIndex, XmlNodePath()));
}

void SimpleXmlReader::VerifyAndClose() {
    try {
        for (;;) {
            SkipWhiteSpace();
            if (eof) break;
            ReadNextNode();
        }
        // Trailing white space lets SkipWhiteSpace meet the end without Read throwing, so nodes
        // left open must be checked for here.
        if (!openNodes.empty()) ThrowException("EOF reached, but no closing nodes found for some nodes.");
    } catch (...) {
        Close();
        throw;
    }
}

// Only the text goes: the open nodes and the last node's strings stay, so its name and attributes
// can still be asked for.
void SimpleXmlReader::Close() {
    // The file was read whole when the reader opened; closing lets the text go. Reading on
    // after it sees the end.
    std::string().swap(text);
    position = 0;
}

} // namespace persistence
