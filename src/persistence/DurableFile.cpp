/*
 * Supplies the steps of a durable save for a caller to take in order: write the new content to the
 * name TemporaryFileFor gives, pass that name to FlushToDisk, then let ReplaceFile rename it over
 * the target.
 */
#include "persistence/DurableFile.h"

#include "engine/core/Format.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace persistence {

std::string TemporaryFileFor(const std::string& target) {
    return target + ".saving";
}

void FlushToDisk(const std::string& filename) {
#ifdef _WIN32
    // _commit needs a descriptor open for writing, unlike fsync below. No create flag is given, so
    // a missing file fails instead of appearing empty.
    const int fd = _open(filename.c_str(), _O_RDWR | _O_BINARY);
    const bool ok = fd >= 0 && _commit(fd) == 0;
    if (fd >= 0) _close(fd);
#else
    const int fd = open(filename.c_str(), O_RDONLY);
    const bool ok = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
#endif
    if (!ok)
        throw std::runtime_error(
            engine::Format("Cannot write '{0}' to the disk: {1}.", filename, std::strerror(errno)));
}

void ReplaceFile(const std::string& finished, const std::string& target) {
    std::error_code error;
    std::filesystem::rename(finished, target, error);
    if (error)
        throw std::runtime_error(
            engine::Format("Cannot put '{0}' in place of '{1}': {2}.", finished, target, error.message()));
}

} // namespace persistence
