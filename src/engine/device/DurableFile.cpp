#include "engine/device/DurableFile.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace engine::device {

namespace {

#ifdef _WIN32
int CreateExclusively(const char* name) {
    return _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int fd, const char* bytes, size_t count) {
    return _write(fd, bytes, static_cast<unsigned>(std::min<size_t>(count, 1u << 30)));
}
bool Flush(int fd) {
    return _commit(fd) == 0;
}
bool CloseFile(int fd) {
    return _close(fd) == 0;
}
// A rename on Windows is on the disk once it returns.
bool FlushFolder(const std::filesystem::path&) {
    return true;
}
#else
int CreateExclusively(const char* name) {
    // O_EXCL with O_CREAT fails on any existing entry, links included, so the file written is
    // the one made here.
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
long long WriteSome(int fd, const char* bytes, size_t count) {
    return write(fd, bytes, count);
}
bool Flush(int fd) {
    return fsync(fd) == 0;
}
bool CloseFile(int fd) {
    return close(fd) == 0;
}
// The rename is a change of the folder: it is on the disk only once the folder is.
bool FlushFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    return ok;
}
#endif

[[noreturn]] void FailToWrite(const std::string& file) {
    throw std::runtime_error(Format("Cannot write '{0}' to the disk: {1}.", file, std::strerror(errno)));
}

// Creates `temporary` afresh and writes `content` into it, down to the disk.
void WriteNewFile(const std::string& temporary, std::string_view content) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored); // a link goes, not what it points to
    const int fd = CreateExclusively(temporary.c_str());
    if (fd < 0) FailToWrite(temporary);
    bool ok = true;
    for (size_t done = 0; ok && done < content.size();) {
        const long long wrote = WriteSome(fd, content.data() + done, content.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        ok = wrote > 0;
        if (ok) done += static_cast<size_t>(wrote);
    }
    ok = ok && Flush(fd);
    const int writeError = errno;
    ok = CloseFile(fd) && ok;
    if (!ok) {
        if (writeError != 0) errno = writeError;
        FailToWrite(temporary);
    }
}

} // namespace

std::string TemporaryFileFor(const std::string& target) {
    return target + ".saving";
}

void ReplaceFileDurably(const std::string& target, std::string_view content) {
    const std::string temporary = TemporaryFileFor(target);
    std::error_code error;
    try {
        WriteNewFile(temporary, content);
        std::filesystem::rename(temporary, target, error);
        if (error)
            throw std::runtime_error(
                Format("Cannot put '{0}' in place of '{1}': {2}.", temporary, target, error.message()));
    } catch (...) {
        std::filesystem::remove(temporary, error);
        throw;
    }
    if (!FlushFolder(std::filesystem::path(target).parent_path())) FailToWrite(target);
}

} // namespace engine::device
