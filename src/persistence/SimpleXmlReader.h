#pragma once
// Reads the game's small XML dialect node by node, without building a tree.
//
// The dialect: an optional declaration (`<?` up to the next `>`), then nodes. A node is
// `<Name attributes>` closed later by `</Name>`, or `<Name attributes />`. Names are letters and
// digits (in the Unicode sense) and start with a letter. An attribute is a name, `=` and a value
// in double quotes, where `&#xA;`, `&#xD;`, `&quot;`, `&amp;`, `&apos;`, `&lt;` and `&gt;` stand for
// the characters that may not be raw. Text between nodes is skipped; comments, CDATA, further
// processing instructions and document types are not part of it and fail.
//
//   SimpleXmlReader r(filename, 256 * 1024);
//   r.FindNode("Settings");
//   int skin = r.GetAttributeInt("SkinIndex");          // required
//   auto mode = r.GetAttributeEnum<PutModes>("PutMode", PutModes::SingleClick);
//   while (!r.ReadNextNode().empty()) { ... }
//   r.VerifyAndClose();
//   r.Close();
//
// Every failure is a std::runtime_error. The reader's own ones say where the reading stood:
// "{message} at line: {line}, pos: {column}, xml-path: '{open nodes}/{last node}'".

#include "common/EnumText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace persistence {

class SimpleXmlReader {
public:
    // Reads the whole file (a settings file is small) and steps over the declaration. An empty
    // file opens; a missing one, anything but a regular file and one of more than `maxBytes`
    // bytes fail.
    SimpleXmlReader(const std::string& filename, size_t maxBytes);
    // The same for a document held in memory.
    static SimpleXmlReader FromText(std::string text);

    // Reads the next node and returns its name, "/Name" for a closing tag, or "" at the end of the
    // text. The reference stays valid until the next node is read.
    const std::string& ReadNextNode();
    // Reads nodes until one named `name`; fails at the end of the text.
    void FindNode(std::string_view name);
    // The name of the last node read, "" before the first.
    const std::string& NodeName() const;

    // Attributes of the last node read. The first of two equal names wins. When the reading
    // failed inside a node (a file cut short, a broken attribute), its name and the attributes
    // read whole before the failure stay readable.
    std::string GetAttribute(std::string_view attributeName, std::string_view defaultValue = {}) const;
    // The typed getters fail with "Attribute missing: '{0}'" when the attribute is absent and no
    // default is given, and with a conversion error (no position) when the value does not convert.
    int32_t GetAttributeInt(std::string_view attributeName,
                            std::optional<int32_t> defaultValue = std::nullopt) const;
    // False when the value starts with '0', true for any other start ("False" included).
    bool GetAttributeBool(std::string_view attributeName,
                          std::optional<bool> defaultValue = std::nullopt) const;
    // A member's exact name, or a decimal number that is a member's value (common::EnumInfo).
    template <common::NamedEnum T>
    T GetAttributeEnum(std::string_view attributeName,
                       std::type_identity_t<std::optional<T>> defaultValue = {}) const;

    // The open nodes joined by "/", then "/" and the last node's name: "Settings/InfoPopupSettings".
    std::string XmlNodePath() const;
    [[noreturn]] void ThrowException(std::string_view message) const;

    // Reads on to the end and fails if a node was left open. On failure the reader is closed
    // before the error goes on; on success the caller closes it.
    void VerifyAndClose();
    void Close();

private:
    struct FromTextTag {};
    SimpleXmlReader(FromTextTag, std::string text);

    // The character stream: code points decoded from UTF-8, with one character of push-back.
    char32_t Read();
    char32_t Peek();
    void UnreadLastChar();
    void SkipWhiteSpace();
    void SkipPast(char32_t stopChar);

    void ReadStartOfDocument();
    void ReadNode();
    void ReadLiteralName(bool leadingSlashAllowed);
    void ReadValue(char32_t stopChar);
    char32_t ReadEncodedChar();
    void AppendChar(char32_t c);
    void StoreCharArray();

    const std::string* FindAttribute(std::string_view attributeName) const;
    // The value of a typed getter's attribute; nullptr when it is missing and the default is to
    // be used, a failure when it is missing and there is none.
    const std::string* TypedAttribute(std::string_view attributeName, bool hasDefault) const;
    static std::optional<long long> ParseDecimal(std::string_view text);
    [[noreturn]] static void ThrowConversionError(std::string_view attributeName, std::string_view value,
                                                  std::string_view expected);

    std::string text;    // the whole document
    size_t position = 0; // byte offset of the next character in text
    bool eof = false;
    int lineIndex = 1;
    int columnIndex = 0;
    std::vector<std::string> openNodes;
    // The last node: its name, then name and value of each attribute. The strings are kept and
    // overwritten from node to node (only the first lastNodeItemCount are current), so reading
    // a file of small nodes allocates next to nothing.
    std::vector<std::string> lastNodeNameAndAttributes;
    size_t lastNodeItemCount = 0;
    // UTF-8 of the name or value being read; it doubles when full, so values have no length limit.
    std::vector<char> charArray = std::vector<char>(256);
    size_t charCount = 0;
    char32_t lastChar = 0;
    bool unreaded = true; // a new reader starts with a NUL pushed back
};

template <common::NamedEnum T>
T SimpleXmlReader::GetAttributeEnum(std::string_view attributeName,
                                    std::type_identity_t<std::optional<T>> defaultValue) const {
    const std::string* value = TypedAttribute(attributeName, defaultValue.has_value());
    if (!value) return *defaultValue;
    if (const std::optional<T> member = common::EnumFromName<T>(*value)) return *member;
    if (const std::optional<long long> number = ParseDecimal(*value))
        if (const std::optional<T> member = common::EnumFromNumber<T>(*number)) return *member;
    ThrowConversionError(attributeName, *value, "a member of its enumeration");
}

} // namespace persistence
