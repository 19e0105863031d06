// Replacing a file so that a failure at any point leaves either the old file or the new one, and
// nothing planted beside it can make the save write elsewhere.

#include "engine/device/DurableFile.h"

#include "support/Failure.h"
#include "support/FileSizeLimit.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

using engine::device::ReplaceFileDurably;
using engine::device::TemporaryFileFor;
using testing_support::FailureOf;
using testing_support::ReadBytes;
using testing_support::TempPath;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Checks that ReplaceFileDurably swaps in the new content whatever already lies at its temporary
// name, and that a failed write changes nothing. The first test plants links and a stale file
// there, saves, and then inspects the target, the temporary name and a file outside. The second
// makes the write itself fail and looks for the old content.
TEST(DurableFileTest, WhateverWasLeftAtTheTemporaryNameIsReplacedAndNeverWrittenThrough) {
    const std::string target = TempPath("target"), temporary = TemporaryFileFor(target);
    const std::string outside = TempPath("outside"); // say, a file of the user's far from the data
    // The planting functions are plain function pointers, so the lambdas capture nothing and get
    // both paths as arguments.
    const struct {
        const char* what;
        void (*plant)(const std::string& temporary, const std::string& outside);
    } cases[] = {
        {"a link to a file outside",
         [](const std::string& t, const std::string& o) { fs::create_symlink(o, t); }},
        {"a link to nowhere",
         [](const std::string& t, const std::string& o) { fs::create_symlink(o + ".missing", t); }},
        {"a stale read-only file",
         [](const std::string& t, const std::string&) {
             WriteBytes(t, "half a file from a crash");
             // Without write permission the leftover cannot simply be opened and overwritten by an
             // ordinary user; it has to be replaced.
             chmod(t.c_str(), 0444);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Creating a link fails when its name is taken. Removing a link takes away the link
        // itself, not the file it points to.
        fs::remove(temporary);
        fs::remove(outside + ".missing");
        WriteBytes(target, "old");
        WriteBytes(outside, "the user's own");
        c.plant(temporary, outside);

        ReplaceFileDurably(target, "new\r\n");
        EXPECT_EQ(ReadBytes(target), "new\r\n");
        // Had the planted link been moved onto the target, reading would follow it and could still
        // show the new text, so the kind of file is checked too.
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(ReadBytes(outside), "the user's own");
        // Writing through the link to nowhere would have created this file.
        EXPECT_FALSE(fs::exists(outside + ".missing"));
        // symlink_status looks at the link itself. A plain exists follows it and would call a
        // leftover link to nowhere absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
    }
}

TEST(DurableFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    const std::string target = TempPath("target"), temporary = TemporaryFileFor(target);
    WriteBytes(target, "old");
    {
        // 100 bytes cannot fit into the 10 allowed, so the write fails. The limit holds for this
        // block, after "old" was written.
        const testing_support::FileSizeLimit fullDisk(10);
        EXPECT_EQ(FailureOf([&] { ReplaceFileDurably(target, std::string(100, 'x')); }),
                  "Cannot write '" + temporary + "' to the disk: File too large.");
    }
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));

    // The missing folder makes the save fail before any content is written; only the start of the
    // message is compared.
    EXPECT_EQ(FailureOf([&] {
                  ReplaceFileDurably(TempPath("no-such-folder") + "/target", "x");
              }).rfind("Cannot write '", 0),
              0u);
}

} // namespace
