/*
 * Builds the path from the running test's name, so a TestFolder must be constructed inside a test,
 * where current_test_info() is not null.
 */
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <system_error>

namespace CodeBase::Testing {

TestFolder::TestFolder(std::string_view prefix)
    : path_(std::filesystem::temp_directory_path() /
            (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace CodeBase::Testing
