/*
 * Connects the game to the machine it runs on: its data folder, a lasting identifier, the system's
 * names and language, links and screen captures. Open settles and creates the folder first and
 * only then loads the identifier from inside it, so a device it returns has both. Descriptions of
 * the machine fall back to plainer names when a system file cannot be read. CaptureScreen only
 * queues a callback; the frame loop answers the queue by passing the drawn screen to
 * FinishCaptures.
 */
#include "engine/sdl/SdlDevice.h"

#include "engine/core/Format.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/device/BoundedRead.h"
#include "engine/device/DurableFile.h"
#include "engine/device/UserDataFolder.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/Video.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__)
#include <sys/utsname.h>
#endif

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(std::string text) {
    // The cast matters: std::isspace is undefined for a negative char, which bytes of UTF-8 text
    // can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// The identifier and the system's description files are a line or a few; no file of theirs comes
// near this size (bytes).
constexpr size_t MAX_SMALL_FILE_BYTES = 256 * 1024;

// The text of a small file, or "" when it cannot be read (missing, no regular file, too large).
std::string SmallFileText(const fs::path& file) {
    try {
        return device::ReadWholeFile(file, MAX_SMALL_FILE_BYTES);
    } catch (const std::runtime_error&) {
        return {};
    }
}

std::string FirstLine(const fs::path& file) {
    const std::string text = SmallFileText(file);
    // Without a newline, find gives npos and substr takes the whole text. Trimming also drops the
    // '\r' of a line ended by "\r\n".
    return Trimmed(text.substr(0, text.find('\n')));
}

bool IsIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewIdentifier() {
    std::random_device entropy;
    std::string id;
    // Each draw keeps four bits, one hex digit, so 32 draws give 128 bits in the form IsIdentifier
    // accepts.
    for (int i = 0; i < 32; ++i)
        id += "0123456789abcdef"[entropy() & 15];
    return id;
}

} // namespace

std::unique_ptr<SdlDevice> SdlDevice::Open(const std::string& applicationName, const std::string& dataDir,
                                           bool headless, std::string& error) {
    std::string folder = dataDir;
    // A folder named by the caller wins; the system is asked only when there is none.
    if (folder.empty()) {
#if defined(__linux__) && !defined(__ANDROID__)
        // Players' progress has lived in this folder since the first release: its name stays.
        const auto xdg =
            device::XdgDataFolder(SDL_getenv("XDG_DATA_HOME"), SDL_getenv("HOME"), applicationName);
        if (!xdg) {
            error = "Cannot find a folder for the game's data: neither XDG_DATA_HOME nor HOME names one. "
                    "Give one with --data-dir DIR.";
            return nullptr;
        }
        folder = xdg->string();
#else
        char* pref = SDL_GetPrefPath("", applicationName.c_str());
        if (!pref) {
            error = Format("Cannot find a folder for the game's data: {0}. Give one with --data-dir DIR.",
                           SDL_GetError());
            return nullptr;
        }
        folder = pref;
        // SDL allocated the path, so it is freed with SDL_free, after the string has copied it.
        SDL_free(pref);
#endif
    }
    // With an error_code, a failed creation comes back as a value and can be reported through
    // `error` instead of thrown. A folder that exists already is no failure.
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure || !fs::is_directory(folder)) {
        error = Format("Cannot use {0} as the game's data folder: {1}", folder,
                       failure ? failure.message() : "it is not a folder");
        return nullptr;
    }
    // SDL's path ends in a separator. Stopping at one character keeps a lone "/" as the root
    // rather than an empty path.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    std::unique_ptr<SdlDevice> device(new SdlDevice(folder, headless));
    device->LoadIdentifier();
    return device;
}

SdlDevice::SdlDevice(std::string dataFolder_, bool headless_)
    : dataFolder(std::move(dataFolder_)), headless(headless_) {}

void SdlDevice::LoadIdentifier() {
    const fs::path file = fs::path(dataFolder) / IDENTIFIER_FILE;
    identifier = FirstLine(file);
    // A missing, unreadable or damaged file all end here alike: its text fails the check, and a
    // new identifier replaces it.
    if (IsIdentifier(identifier)) return;
    identifier = NewIdentifier();
    // Replaced whole, so that a crash never leaves half an identifier behind.
    try {
        device::ReplaceFileDurably(file.string(), identifier + '\n');
    } catch (const std::runtime_error& failure) {
        // Not fatal: the new identifier stays in memory and serves for this run.
        Log::Warning(
            Format("Cannot keep the device identifier in {0} ({1}): it will change at the next start",
                   file.string(), failure.what()));
    }
}

std::string SdlDevice::SystemLanguage() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language;
    // Only the first, most preferred locale counts, and only its language: "en" for US English.
    // With no locale known the result is empty.
    if (locales && locales[0].language) language = locales[0].language;
    // The list is a single allocation, so one call frees the strings too; the language has to be
    // copied before it. SDL_free accepts null.
    SDL_free(locales);
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

device::Platform SdlDevice::GetPlatform() const {
    const std::string name = SDL_GetPlatform();
    if (name == "Linux") return device::Platform::Linux;
    if (name == "Windows") return device::Platform::Windows;
    // The names must match SDL's own spelling exactly; one that differs falls through to Other.
    if (name == "Mac OS X") return device::Platform::MacOS;
    if (name == "Android") return device::Platform::Android;
    if (name == "iOS") return device::Platform::IOS;
    return device::Platform::Other;
}

std::string SdlDevice::DeviceModel() const {
#if defined(__linux__) && !defined(__ANDROID__)
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // The vendor alone does not name a model, so without a product the general name below is used.
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
#endif
    return std::string(SDL_GetPlatform()) + " computer";
}

std::string SdlDevice::OperatingSystem() const {
#if defined(__linux__) && !defined(__ANDROID__)
    std::string pretty;
    std::istringstream release(SmallFileText("/etc/os-release"));
    for (std::string line; std::getline(release, line);)
        if (line.starts_with("PRETTY_NAME=")) {
            // 12 is the length of "PRETTY_NAME=". The value may stand in quotes: PRETTY_NAME="Some
            // Linux 1" gives Some Linux 1. The size check keeps a lone quote from counting as both
            // ends.
            pretty = line.substr(12);
            if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"')
                pretty = pretty.substr(1, pretty.size() - 2);
        }
    utsname system{};
    const std::string kernel =
        uname(&system) == 0 ? Format("{0} {1}", system.sysname, system.release) : "Linux";
    // The kernel is reported either way; the distribution's name goes in front when there is one,
    // as in "Some Linux 1 (Linux 6.1)".
    return pretty.empty() ? kernel : Format("{0} ({1})", pretty, kernel);
#else
    return SDL_GetPlatform();
#endif
}

bool SdlDevice::OpenURL(const std::string& url) {
    // Only what a browser or a mail program handles: never a local file or program.
    const bool web = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    if (!web) {
        Log::Error(Format("Cannot open {0}: only web pages and mail links are opened", url));
        return false;
    }
    if (headless) {
        Log::Info(Format("Not opening {0}: a headless run has no browser", url));
        // Counts as success, so the caller goes on as it would after a link that opened.
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(Format("Cannot open {0}: {1}", url, SDL_GetError()));
        return false;
    }
    return true;
}

void SdlDevice::CaptureScreen(std::function<void(const device::PixelImage&)> done) {
    // An empty function is dropped here, as calling it later would throw.
    if (done) captures.push_back(std::move(done));
}

bool SdlDevice::SaveImage(const device::PixelImage& image, const std::string& file) {
    return SaveImageFile(image, file);
}

std::optional<device::WindowPlace> SdlDevice::WindowPlaceToKeep() const {
    if (!keptWindow) return std::nullopt;
    return keptWindow->Place();
}

void SdlDevice::FinishCaptures(const device::PixelImage& screen) {
    // A capture asked for by one of these callbacks waits for the next frame.
    auto waiting = std::move(captures);
    // A moved-from vector may hold anything, so it is emptied explicitly. Callbacks can then add
    // to `captures` without disturbing the loop over `waiting`.
    captures.clear();
    for (const auto& done : waiting)
        Guarded([&] { done(screen); });
}

} // namespace engine::sdl
