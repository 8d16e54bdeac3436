/*
 * Builds a unique folder name, clears any leftover under it and creates it, then deletes the tree
 * on destruction.
 */
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>

namespace {
std::string Safe(std::string text) {
    for (char& c : text) {
        // The cast matters because isalnum is undefined for negative chars; "A/b.c" becomes
        // "A_b_c", a single path component.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    }
    return text;
}
}  // namespace

TestFolder::TestFolder(const std::string& label) : root(NewPath(label)) {}

std::filesystem::path TestFolder::NewPath(const std::string& label) {
    static std::atomic<unsigned> count{0};
    std::string name = "hoplark-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
    // Null when no test is running, as in suite set-up.
    if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info()) {
        name += "-" + Safe(std::string(info->test_suite_name()) + "." + info->name());
    }
    if (!label.empty()) name += "-" + Safe(label);
    std::filesystem::path root = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    // Process ids get reused, so an old folder may exist.
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root);
    return root;
}

TestFolder::~TestFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root, ec);
}
