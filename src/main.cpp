// The zarnelo executable: reads the command line, then runs the game.

#include <cstdio>
#include <cstring>

#include "engine/device/Version.h"

namespace {

const char* const USAGE = "usage: zarnelo [options]\n"
                          "  --help        show this text and exit\n"
                          "  --version     show the version and exit\n";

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
        std::fprintf(stderr, "error: unknown option '%s'\n%s", argv[i], USAGE);
        return 2;
    }
    std::fputs(USAGE, stdout);
    return 0;
}
