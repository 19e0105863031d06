// Reading whole files that may be anything but a small regular file.

#include "engine/device/BoundedRead.h"

#include "support/Failure.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using engine::device::ReadWholeFile;
using testing_support::FailureOf;
using testing_support::TempPath;
using testing_support::WriteBytes;

namespace {

// Checks that ReadWholeFile gives back a file's bytes unchanged up to and including its cap, and
// refuses everything else with a message that names the file and the reason. The files are made at
// temporary paths, and FailureOf turns a failed read into text that a table can compare.
TEST(BoundedReadTest, ARegularFileUpToTheCapIsReadWhole) {
    const std::string file = TempPath("file");
    // The length is given because the literal contains a zero byte, at which the string would
    // otherwise end after "ab". Six bytes also fill the cap of 6 exactly.
    const std::string bytes("ab\0\r\n\xFF", 6);
    WriteBytes(file, bytes);
    EXPECT_EQ(ReadWholeFile(file, 6), bytes);
    WriteBytes(file, "");
    EXPECT_EQ(ReadWholeFile(file, 6), "");
}

#ifndef _WIN32
TEST(BoundedReadTest, WhatIsNoSmallRegularFileFailsAtOnceNamingIt) {
    const std::string folder = TempPath("folder"), fifo = TempPath("fifo"), large = TempPath("large");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    // mkfifo fails when the name is taken, so a pipe left by an earlier run has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0); // no writer ever comes: a blocking read would hang
    // Seven bytes is one more than the cap of 6, the smallest size that must be refused.
    WriteBytes(large, std::string(7, 'x'));
    const std::string missing = TempPath("missing");
    std::filesystem::remove(missing);

    const std::string tooLarge = "it is larger than 6 bytes, more than such a file ever needs.";
    const struct {
        std::string file;
        std::string why;
    } cases[] = {
        {fifo, "it is not a regular file."},     {"/dev/zero", "it is not a regular file."}, // endless
        {folder, "it is not a regular file."},   {large, tooLarge},
        {missing, "No such file or directory."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { ReadWholeFile(c.file, 6); }), "Cannot read '" + c.file + "': " + c.why);
}
#endif

} // namespace
