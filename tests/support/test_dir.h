#pragma once
// A folder of the running test's own. Test programs run side by side (ctest -j, two
// suites on one build), so a file under a fixed name in the shared temporary folder is
// read half-written by another run. Every test that writes files writes them here.

#include <filesystem>

namespace test_support {

// A fresh, empty folder under the temporary folder, named after the running test and
// unique per process and per call; removed, with what is in it, when this goes.
class TestDir {
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Makes such a folder and hands it over: the caller removes it.
std::filesystem::path MakeTestDir();

}  // namespace test_support
