// The zarnelo executable: reads the command line, then runs the game.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/CommonMath.h"
#include "engine/device/Version.h"

namespace {

const char* const USAGE =
    "usage: zarnelo [options]\n"
    "  --help        show this text and exit\n"
    "  --version     show the version and exit\n"
    "  --seed N      seed the random generator with N (0..2^64-1), to play a game again\n";

bool ParseSeed(const char* text, std::uint64_t& seed) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, seed);
    return error == std::errc() && stop == end && stop != text;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zarnelo %s\n", engine::device::ApplicationVersion());
            return 0;
        }
        if (std::strcmp(argv[i], "--seed") == 0) {
            std::uint64_t seed = 0;
            if (i + 1 >= argc || !ParseSeed(argv[i + 1], seed)) {
                std::fprintf(stderr, "error: --seed needs a whole number from 0 to 18446744073709551615\n%s",
                             USAGE);
                return 2;
            }
            common::CommonMath::Seed(seed);
            ++i;
            continue;
        }
        std::fprintf(stderr, "error: unknown option '%s'\n%s", argv[i], USAGE);
        return 2;
    }
    std::fputs(USAGE, stdout);
    return 0;
}
