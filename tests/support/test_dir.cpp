#include "tests/support/test_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <cctype>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace test_support {

namespace {
// "Suite.Name" of the running test with everything but letters, digits, '-', '_' and '.'
// replaced: parameterised names carry '/'.
std::string TestLabel() {
    std::string label = "notest";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        label = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : label)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
    if (label.size() > 120) label.resize(120);
    return label;
}
}  // namespace

std::filesystem::path MakeTestDir() {
    // mkdtemp picks a name no other process holds; the pid only helps a reader.
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("playset-" + TestLabel() + "-" + std::to_string(getpid()) + "-XXXXXX"))
                              .string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder from " + pattern);
    return pattern;
}

TestDir::TestDir() : path_(MakeTestDir()) {}

TestDir::~TestDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace test_support
