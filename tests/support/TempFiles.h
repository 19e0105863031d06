#pragma once
// Files for tests that read and write real files: under the build's test folder, named after the
// running test so that tests running side by side never share one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace testing_support {

// "<folder>/<Suite>.<Test>.<tag>", the folder created when missing.
inline std::string TempPath(std::string_view tag) {
    const std::filesystem::path folder = ZARNELO_TEST_TMP;
    std::filesystem::create_directories(folder);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." + std::string(tag);
    std::replace(name.begin(), name.end(), '/', '_'); // parameterised tests have slashes in their names
    return (folder / name).string();
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testing_support
