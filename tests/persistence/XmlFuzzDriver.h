#pragma once
// Reads a document through every part of SimpleXmlReader the game uses, for the random-input test
// and the fuzz target alike: node by node with every typed getter on each node, then once more
// looking for nodes by name as the settings loader does.

#include "persistence/SimpleXmlReader.h"
#include "persistence/XmlTestModes.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace xml_test {

namespace detail {

// Attribute names worth asking for: the settings file's, short ones that random text produces,
// and the empty name that `<A ="1">` gives.
inline constexpr std::string_view ATTRIBUTE_NAMES[] = {
    "SkinIndex", "PutMode", "IsTutorialWatched", "Bomb", "a", "x", ""};

template <class F> void IgnoringReaderErrors(F&& call) {
    try {
        call();
    } catch (const std::runtime_error&) {
    }
}

inline void ReadAttributes(const persistence::SimpleXmlReader& reader) {
    // The reader's values are always valid UTF-8, so a lone 0xFF byte marks a missing attribute.
    // Asking only for present ones keeps the number of exceptions, and with it the time, down.
    static constexpr std::string_view MISSING = "\xFF";
    (void)reader.NodeName();
    (void)reader.XmlNodePath();
    for (const std::string_view name : ATTRIBUTE_NAMES) {
        if (reader.GetAttribute(name, MISSING) == MISSING) {
            (void)reader.GetAttributeInt(name, 0);
            (void)reader.GetAttributeBool(name, false);
            (void)reader.GetAttributeEnum<PutModes>(name, PutModes::SingleClick);
        } else {
            IgnoringReaderErrors([&] { (void)reader.GetAttributeInt(name); });
            IgnoringReaderErrors([&] { (void)reader.GetAttributeBool(name); });
            IgnoringReaderErrors([&] { (void)reader.GetAttributeEnum<PutModes>(name); });
        }
    }
}

} // namespace detail

// True when the document reads to its end, false when the reader rejects it with a
// std::runtime_error. Any other exception escapes: that, or a crash, is a fault of the reader.
inline bool ReadEverything(std::string_view document) {
    try {
        auto byName = persistence::SimpleXmlReader::FromText(std::string(document));
        byName.FindNode("Settings");
        detail::ReadAttributes(byName);
        byName.FindNode("InfoPopupSettings");
        detail::ReadAttributes(byName);
    } catch (const std::runtime_error&) {
    }

    try {
        auto reader = persistence::SimpleXmlReader::FromText(std::string(document));
        while (!reader.ReadNextNode().empty())
            detail::ReadAttributes(reader);
        reader.VerifyAndClose();
        reader.Close();
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace xml_test
