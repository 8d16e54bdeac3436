#pragma once
#include <filesystem>
#include <string>

// A fresh, empty folder under the system's temporary folder, named after the running test, the process
// and a per-process count, so no two tests (or two repeats of one test) share it. Removed with the object.
class TestFolder {
public:
    explicit TestFolder(const std::string& label = "");
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // A new empty folder's path, unique as above, for a fixture that removes it itself.
    static std::filesystem::path NewPath(const std::string& label = "");

    const std::filesystem::path& path() const { return root; }
    operator const std::filesystem::path&() const { return root; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return root / child; }

private:
    std::filesystem::path root;
};
