#pragma once
// What may sit where the game expects one of its files and is no small regular file: a FIFO
// nobody writes to (a blocking read would wait for ever), an endless device, a folder, and a file
// one byte over the reader's cap. Each must fail at once with a message that names it.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

enum class Hostile { Fifo, EndlessDevice, Folder, Oversized };
inline constexpr Hostile ALL_HOSTILE[] = {Hostile::Fifo, Hostile::EndlessDevice, Hostile::Folder,
                                          Hostile::Oversized};

inline const char* HostileName(Hostile kind) {
    switch (kind) {
    case Hostile::Fifo:
        return "a FIFO";
    case Hostile::EndlessDevice:
        return "an endless device";
    case Hostile::Folder:
        return "a folder";
    case Hostile::Oversized:
        return "an oversized file";
    }
    return "?";
}

// Puts `kind` at `path`, in place of whatever was there. The oversized file is sparse: it takes no
// disk space, however large the cap.
inline void PutHostile(const std::filesystem::path& path, Hostile kind, size_t maxBytes) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path.parent_path());
    switch (kind) {
    case Hostile::Fifo:
        mkfifo(path.c_str(), 0600);
        break;
    case Hostile::EndlessDevice:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case Hostile::Folder:
        std::filesystem::create_directory(path);
        break;
    case Hostile::Oversized: {
        std::ofstream(path) << "<";
    }
        std::filesystem::resize_file(path, maxBytes + 1);
        break;
    }
}

} // namespace testing_support
