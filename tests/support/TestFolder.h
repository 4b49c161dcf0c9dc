#pragma once
// TestFolder: a folder of the running test's own under the system's temporary folder, named by a
// prefix, the process and the test (so that test programs run side by side share none). It is
// made empty when constructed and removed, with all it holds, when destroyed.

#include <filesystem>
#include <string_view>

namespace CodeBase::Testing {

class TestFolder {
public:
    explicit TestFolder(std::string_view prefix);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace CodeBase::Testing
