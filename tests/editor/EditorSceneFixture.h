#pragma once
#include <gtest/gtest.h>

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
