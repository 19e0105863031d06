/*
 * Reads a regular file into a string under a hard size limit, on Windows and POSIX alike. Thin
 * wrappers hide the platform's calls, and ReadWholeFile opens, inspects and reads through one
 * descriptor. The size reported by the system only picks the first buffer; the limit is enforced
 * again on the bytes that really arrive.
 */
#include "engine/device/BoundedRead.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace engine::device {

namespace {

#ifdef _WIN32
using FileInfo = struct _stat64;
int OpenForReading(const char* name) {
    return _open(name, _O_RDONLY | _O_BINARY);
}
int Info(int fd, FileInfo& info) {
    return _fstat64(fd, &info);
}
bool IsRegular(const FileInfo& info) {
    return (info.st_mode & _S_IFMT) == _S_IFREG;
}
long long ReadSome(int fd, char* into, size_t count) {
    // _read takes an unsigned count and returns an int, so one call asks for at most 2^30 bytes;
    // the caller's loop fetches the rest.
    return _read(fd, into, static_cast<unsigned>(std::min<size_t>(count, 1u << 30)));
}
void CloseFile(int fd) {
    _close(fd);
}
#else
using FileInfo = struct stat;
int OpenForReading(const char* name) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; a regular
    // file's reads do not heed the flag.
    return open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int Info(int fd, FileInfo& info) {
    return fstat(fd, &info);
}
bool IsRegular(const FileInfo& info) {
    return S_ISREG(info.st_mode);
}
long long ReadSome(int fd, char* into, size_t count) {
    return read(fd, into, count);
}
void CloseFile(int fd) {
    close(fd);
}
#endif

// Closes the descriptor on every way out, including the exceptions thrown by Fail.
struct OpenFile {
    int fd;
    ~OpenFile() { CloseFile(fd); }
};

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
    throw std::runtime_error(Format("Cannot read '{0}': {1}.", name, why));
}

[[noreturn]] void FailTooLarge(const std::string& name, size_t maxBytes) {
    Fail(name, Format("it is larger than {0} bytes, more than such a file ever needs", maxBytes));
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
    const std::string name = file.string();
    const int fd = OpenForReading(name.c_str());
    if (fd < 0) Fail(name, std::strerror(errno));
    const OpenFile opened{fd};
    FileInfo info{};
    if (Info(fd, info) != 0) Fail(name, std::strerror(errno));
    // Checked on the open descriptor, not the path, so the file inspected is the file read.
    if (!IsRegular(info)) Fail(name, "it is not a regular file");
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        FailTooLarge(name, maxBytes);

    // One byte more than the size, to see a file that grows while it is read.
    std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t count = 0;
    for (;;) {
        // A full buffer means the file outgrew its reported size. With maxBytes 100 and a reported
        // 40, the buffer goes 41, 82, 101; filling all 101 proves the file too large.
        if (count == bytes.size()) {
            if (count > maxBytes) FailTooLarge(name, maxBytes);
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const long long got = ReadSome(fd, bytes.data() + count, bytes.size() - count);
        // A signal interrupted the call before any byte came: try again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(name, std::strerror(errno));
        if (got == 0) break;
        count += static_cast<size_t>(got);
    }
    if (count > maxBytes) FailTooLarge(name, maxBytes);
    bytes.resize(count);
    return bytes;
}

} // namespace engine::device
