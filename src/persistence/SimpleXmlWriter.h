#pragma once
// Writes the game's small XML dialect (see SimpleXmlReader.h) in one forward pass: a declaration,
// then nodes with attributes and child nodes, never text between tags. A node without children
// is written self-closed, `<Name a="1" />`; one with children gets `</Name>` on its own line.
//
//   SimpleXmlWriter w(filename, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
//   w.WriteStartDocument();
//   w.WriteStartNode("Settings");
//   w.WriteAttribute("SkinIndex", 0);
//   ...
//   w.Close();
//
// A writer made on a string writes the document into it instead (complete once Close returns),
// for a file that goes to the disk in one piece (engine/device/DurableFile.h).
//
// Calls out of order fail with "Bad State for this operation.". Whatever is still open when the
// writer is closed (or destroyed, say by an error on the way) is closed first, so the file is
// always a complete document.

#include "common/EnumText.h"

#include <concepts>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace persistence {

enum class LineEndings { Windows_CR_LF = 0, Unix_LF = 1, Mac_CR = 2 };

// The game's texts are UTF-8 throughout, so that is the one encoding the files are written in.
enum class TextEncodings { UTF8 = 0 };

class SimpleXmlWriter {
public:
    // Creates or truncates the file. A negative indentation counts as 0, and with 0 the whole
    // document stands on one line.
    SimpleXmlWriter(const std::string& filename, TextEncodings encoding, LineEndings lineEnding,
                    int indentation);
    // Writes into `document`, which holds the whole text once Close returns.
    SimpleXmlWriter(std::string& document, TextEncodings encoding, LineEndings lineEnding, int indentation);
    ~SimpleXmlWriter();
    SimpleXmlWriter(const SimpleXmlWriter&) = delete;
    SimpleXmlWriter& operator=(const SimpleXmlWriter&) = delete;

    void WriteStartDocument();
    void WriteStartNode(std::string_view name);

    // Attributes of the start tag just written. Text is character-encoded (quotes, `&`, `<`, `>`,
    // `'`, CR and LF as references) unless htmlEncodingEnabled is false; a null pointer writes an
    // empty value. Types without an overload of their own (unsigned, 64-bit, ...) do not compile
    // rather than pick a neighbour silently.
    void WriteAttribute(std::string_view attributeName, std::string_view value,
                        bool htmlEncodingEnabled = true);
    void WriteAttribute(std::string_view attributeName, const char* value, bool htmlEncodingEnabled = true);
    void WriteAttribute(std::string_view attributeName, char value); // always encoded
    // "1" or "0". Only a real bool: any pointer converts to bool and must not end up here.
    template <std::same_as<bool> T> void WriteAttribute(std::string_view attributeName, T value) {
        WriteAttribute(attributeName, value ? std::string_view("1") : std::string_view("0"), false);
    }
    void WriteAttribute(std::string_view attributeName, int32_t value);
    void WriteAttribute(std::string_view attributeName, uint8_t value);
    void WriteAttribute(std::string_view attributeName, float value); // shortest text that reads back exactly
    void WriteAttribute(std::string_view attributeName, double value);
    // An enumeration by its member's name (common::EnumInfo); a value that is no member by its number.
    template <common::NamedEnum T>
    void WriteAttribute(std::string_view attributeName, T value, bool htmlEncodingEnabled = true) {
        const std::string_view name = common::EnumName(value);
        if (!name.empty()) {
            WriteAttribute(attributeName, name, htmlEncodingEnabled);
        } else {
            WriteNumberAttribute(attributeName, static_cast<long long>(value));
        }
    }

    void WriteEndNode();
    void WriteEndDocument();
    // Closes every open node, then the file. Fails when the file could not be written in full.
    void Close();

private:
    SimpleXmlWriter(std::string filename, std::string* document, TextEncodings encoding,
                    LineEndings lineEnding, int indentation);
    void WriteNumberAttribute(std::string_view attributeName, long long value);
    template <class T> void WriteFloatAttribute(std::string_view attributeName, T value);
    void BeginAttribute(std::string_view attributeName);
    void WriteEncoded(std::string_view text);
    const std::string& Indent(size_t depth);
    void RequireOpenFile() const;
    [[noreturn]] static void ThrowBadState();

    std::string filename;
    std::string* document; // the string written into, or none for a file
    std::ofstream file;
    std::ostringstream memory;
    std::ostream& w; // the file or the memory
    bool isOpen = true;
    int indentationSpaceCount;
    TextEncodings encoding;
    std::string lineEnding;
    std::vector<std::string> openNodes;
    std::vector<std::string> indentOnDepth;
    bool endNodeNeeded = false;
    bool attributesAllowed = false;
    // The dialect has no inner text and no operation writes any; the state is kept so that the
    // checks stay in one place should text between tags ever be needed.
    bool innerTextWritten = false;
    bool innerTextAllowed = false;
};

} // namespace persistence
