#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/REMain.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/TextResources.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestDataDir.h"

// An empty running scene with the editor's statics reset and a fresh user folder, in which tests
// add the editor controller.
class EditorSceneFixture : public ::testing::Test {
protected:
    // The whole file, or empty.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Replaces the file (making its folder).
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    void SetUp() override {
        REMain::ResetForTests();
        Device::SetPersistentDataPath(user.path());
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        ASSERT_TRUE(LoadEmptyTestScene(engine));
    }
    void TearDown() override { REMain::ResetForTests(); }

    Engine engine;
    TestFolder user{"editor-user"};
};
