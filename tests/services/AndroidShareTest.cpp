/*
 * Checks the sharing of a picture from the button press to the share sheet. OnShareButtonClick()
 * only notes the request; later frames write the file into the persistent data folder and open the
 * chooser, and the local sheet records the intent. isProcessing is true from the call until the
 * share has ended or failed, so the tests run frames before they read results. They look at the
 * recorded intents and at the files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/AndroidShare.h"
#include "platform/LocalShareSheet.h"
#include "platform/ServicesProfile.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestFolder.h"

namespace {
class AndroidShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        // Has to be set before the first share, so that pictures land in the test's own folder.
        Device::SetPersistentDataPath(folder.path());
        share = GameObject::Create("AndroidShare")->AddComponent<AndroidShare>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    static Texture2D Picture() { return Texture2D(4, 4, Color::white()); }
    const std::vector<ShareIntent>& Requests() { return LocalShareSheet::Current().Requests(); }

    Engine engine;
    TestFolder folder;
    AndroidShare* share = nullptr;
};

TEST_F(AndroidShareTest, TheAddressFollowsTheApiLevel) {
    // The two sides of the limit: 25 still gets a file address, 26 is the first level with a
    // content address.
    for (int api : {25, 26}) {
        SCOPED_TRACE(api);
        Device::SetApiLevel(api);
        // The sheet still holds the request from the earlier level, so the count is compared with
        // the one before and not with 1.
        const std::size_t before = Requests().size();
        share->OnShareButtonClick(Picture(), "photo.png", "My pet");
        Frames(60);
        ASSERT_EQ(Requests().size(), before + 1);
        const ShareIntent& intent = Requests().back();
        if (api < 26) {
            EXPECT_EQ(intent.contentAddress, "file://" + (folder.path() / "photo.png").string());
            EXPECT_FALSE(intent.grantsReadPermission);
        } else {
            EXPECT_EQ(intent.contentAddress, std::string("content://") + AndroidShare::FileProviderAuthority + "/files/photo.png");
            // A content address leads through the app's provider, so the receiving app can read
            // the picture only with this grant.
            EXPECT_TRUE(intent.grantsReadPermission);
        }
        EXPECT_EQ(intent.type, "image/png");
        EXPECT_EQ(intent.subject, "My pet");
        EXPECT_EQ(intent.chooserTitle, "Share your Photo!");
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "photo.png"));
        EXPECT_FALSE(share->isProcessing) << "the focus came back";
    }
}

TEST_F(AndroidShareTest, ASecondRequestInTheSameFrameSharesItsValuesOnce) {
    share->OnShareButtonClick(Picture(), "first.png", "First");
    // No frame has run since the first call. This one replaces the file name and subject but
    // starts no second share, and as writing waits for a later frame, first.png never reaches the
    // disk.
    share->OnShareButtonClick(Picture(), "second.png", "Second");
    EXPECT_TRUE(share->isProcessing);
    Frames(60);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].subject, "Second");
    EXPECT_NE(Requests()[0].contentAddress.find("second.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "first.png"));
}

TEST_F(AndroidShareTest, AFailedWriteOrChooserReleasesTheShare) {
    // A file where the data folder should be: the picture cannot be written.
    const auto blocked = folder.path() / "blocked";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // used as a folder.
    std::ofstream(blocked) << "x";
    Device::SetPersistentDataPath(blocked);
    share->OnShareButtonClick(Picture(), "photo.png", "My pet");
    Frames(60);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(Requests().empty());
    // With a usable folder again the write can succeed, so the next failure comes from the
    // chooser.
    Device::SetPersistentDataPath(folder.path());
    ServicesProfile::Set({{"device", {{"share", "fails"}}}});
    share->OnShareButtonClick(Picture(), "photo.png", "My pet");
    Frames(60);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(Requests().empty());
    // The empty profile brings back the normal answer. The share after it would be refused if
    // either failure had left isProcessing set.
    ServicesProfile::Set(nlohmann::json::object());
    share->OnShareButtonClick(Picture(), "photo.png", "My pet");
    Frames(60);
    EXPECT_EQ(Requests().size(), 1u) << "sharing works again";
}

TEST_F(AndroidShareTest, OnlyPlainFileNamesAreAccepted) {
    // Letters, digits, hyphens, underscores and dots pass. A slash, a space, a semicolon, an empty
    // name and the folder names "." and ".." do not.
    const std::pair<const char*, bool> cases[] = {{"photoboothScreenshot1.png", true}, {"a-b_c.PNG", true}, {"../x.png", false},
                                                  {"dir/x.png", false}, {"..", false}, {".", false}, {"", false},
                                                  {"x y.png", false}, {"x;rm.png", false}};
    for (auto [name, plain] : cases) EXPECT_EQ(AndroidShare::IsPlainFileName(name), plain) << name;
    share->OnShareButtonClick(Picture(), "../escape.png", "Out");
    Frames(60);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(Requests().empty());
    // From the data folder this name leads to the parent, so that is where a stray file would be.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.png"));
}
}  // namespace
