/*
 * Loads and saves the one record of window settings as a single XML node. LoadFrom fills a fresh
 * record and assigns it over the current one only at the end, so nothing from an earlier load or a
 * half-read file stays behind. Save writes the fields of that record back under the name LoadFrom
 * stored, with the same attribute names that the reading side asks for, so the two must change
 * together.
 */
#include "persistence/WindowSettings.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/DurableFile.h"
#include "persistence/SimpleXmlReader.h"
#include "persistence/SimpleXmlWriter.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace persistence {

namespace {

int Side(const SimpleXmlReader& r, const char* name) {
    const int side = r.GetAttributeInt(name);
    if (side < 1 || side > WindowSettings::MAX_SIDE)
        throw std::runtime_error(
            engine::Format("The window's {0} {1} is outside 1..{2}", name, side, WindowSettings::MAX_SIDE));
    return side;
}

// A place has all of its numbers or none: half a place is no place to open a window at.
std::optional<engine::device::WindowPlace> ReadPlace(const SimpleXmlReader& r) {
    bool given = false;
    // FullScreen is not among these names: alone it does not make a place and is ignored.
    for (const char* name : {"X", "Y", "Width", "Height"})
        given = given || !r.GetAttribute(name).empty();
    if (!given) return std::nullopt;
    return engine::device::WindowPlace{r.GetAttributeInt("X"), r.GetAttributeInt("Y"), Side(r, "Width"),
                                       Side(r, "Height"), r.GetAttributeBool("FullScreen", false)};
}

} // namespace

WindowSettings& WindowSettings::The() {
    static WindowSettings settings;
    return settings;
}

void WindowSettings::LoadFrom(const std::string& fullFilename) {
    WindowSettings read;
    read.FullFilename = fullFilename;
    std::error_code missing;
    // With the error code this call does not throw; a path that cannot be examined counts as
    // missing and gives the defaults.
    if (std::filesystem::exists(fullFilename, missing)) {
        try {
            SimpleXmlReader r(fullFilename, MAX_FILE_BYTES);
            r.FindNode("Window");
            read.PauseOnFocusLoss = r.GetAttributeBool("PauseOnFocusLoss", true);
            read.Place = ReadPlace(r);
            r.VerifyAndClose();
            r.Close();
        } catch (const std::runtime_error& failure) {
            engine::Log::Warning(engine::Format("Cannot read {0} ({1}): the window opens as on a first run.",
                                                fullFilename, failure.what()));
            // PauseOnFocusLoss may already have been read when the place fails, so the whole
            // record is reset. The name is then put back, because the next Save needs it.
            read = {};
            read.FullFilename = fullFilename;
        }
    }
    *this = read;
}

void WindowSettings::Save() const {
    // The document is built in memory first, so an exception while writing the XML leaves the file
    // on disk untouched.
    std::string document;
    SimpleXmlWriter w(document, TextEncodings::UTF8, LineEndings::Windows_CR_LF, 3);
    w.WriteStartDocument();
    w.WriteStartNode("Window");
    w.WriteAttribute("PauseOnFocusLoss", PauseOnFocusLoss);
    if (Place) {
        w.WriteAttribute("X", Place->x);
        w.WriteAttribute("Y", Place->y);
        w.WriteAttribute("Width", Place->width);
        w.WriteAttribute("Height", Place->height);
        w.WriteAttribute("FullScreen", Place->fullScreen);
    }
    w.WriteEndNode();
    w.WriteEndDocument();
    w.Close();
    engine::device::ReplaceFileDurably(FullFilename, document);
}

} // namespace persistence
