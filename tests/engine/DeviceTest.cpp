/*
 * Checks the device state that the game reads through static calls: screen, quality, focus, links,
 * data path and language. Each test begins with the defaults, changes a value and reads it back.
 * Values that make no sense must leave the earlier one standing, in several cases with a warning
 * that the log capture counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Log.h"

namespace {
// The state outlives a test, and other tests change it too. Resetting before gives known defaults
// here, and resetting after keeps these changes from reaching the next test.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::ResetForTests(); }
    void TearDown() override { Device::ResetForTests(); }
};
}  // namespace

TEST_F(DeviceTest, ScreenDefaultsToPortraitPhoneAndSafeAreaFollowsSize) {
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_EQ(Device::SafeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);
    Device::SetSafeArea(Rect(0, 60, 1080, 1800));
    EXPECT_EQ(Device::SafeArea(), Rect(0, 60, 1080, 1800));
    Device::SetScreenSize(720, 1280);
    // A new screen size drops the safe area set by hand and goes back to the full screen, since
    // the old rectangle belonged to the old size.
    EXPECT_EQ(Device::SafeArea(), Rect(0, 0, 720, 1280));
    LogCapture log;
    Device::SetScreenSize(0, 1280);
    // A zero width refuses the whole call: the old size stays and one warning is logged.
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
}

TEST_F(DeviceTest, QualityLevelsByIndexAndName) {
    const auto& names = Device::QualityLevelNames();
    EXPECT_EQ(names, (std::vector<std::string>{"poor", "good"}));
    EXPECT_EQ(Device::QualityLevelName(), "good");
    Device::SetQualityLevel(0, false);
    EXPECT_EQ(Device::QualityLevel(), 0);
    EXPECT_EQ(Device::QualityLevelName(), "poor");
    EXPECT_FALSE(Device::LastQualityChangeWasExpensive());
    LogCapture log;
    // Only indexes 0 and 1 exist. One past the end and a negative index are both refused, each
    // with its own warning, and level 0 stays.
    Device::SetQualityLevel(2);
    Device::SetQualityLevel(-1);
    EXPECT_EQ(Device::QualityLevel(), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2u);
}

TEST_F(DeviceTest, RenderScaleIsClampedAndSleepTimeoutHasNamedValues) {
    EXPECT_FLOAT_EQ(Device::RenderScale(), 1.0f);
    Device::SetRenderScale(0.6f);
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.6f);
    Device::SetRenderScale(0.0f);
    // Zero is raised to the lower limit of 0.1.
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.1f);
    Device::SetRenderScale(1.0f / 0.0f);
    // Infinity is not cut down to some upper limit; the scale stays at 0.1.
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.1f);
    EXPECT_NE(Device::NeverSleep, Device::SystemSetting);
    Device::SetSleepTimeout(Device::NeverSleep);
    EXPECT_EQ(Device::SleepTimeout(), Device::NeverSleep);
}

TEST_F(DeviceTest, FocusSignalRaisesOnChangesOnly) {
    std::vector<bool> seen;
    Device::FocusChanged().Connect([&](bool focused) { seen.push_back(focused); });
    EXPECT_TRUE(Device::HasFocus());
    Device::SetFocus(true);
    Device::SetFocus(false);
    Device::SetFocus(false);
    Device::SetFocus(true);
    // Focus starts as true, so the first call changes nothing; of the four calls only the second
    // and the fourth are changes.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    Device::ResetForTests();
    // Focus is true again at this point, so this is a real change, and only the dropped listener
    // keeps the list at two.
    Device::SetFocus(false);
    EXPECT_EQ(seen.size(), 2u);  // listeners are gone after a reset
}

TEST_F(DeviceTest, OpenUrlAcceptsOnlyHttps) {
    const char* accepted[] = {"https://example.org/privacy", "https://a.b/c?d=e&f=g#h"};
    // Covers other schemes, a missing host, a space in the host, a trailing line break, a bare
    // scheme name and an empty text.
    const char* refused[] = {"http://example.org", "file:///etc/passwd", "javascript:alert(1)", "https://",
                             "https:///path", "https://exa mple.org", "https://example.org/\n", "HTTPS",
                             "intent://scan/#Intent;end", ""};
    for (const char* url : accepted) EXPECT_TRUE(Device::OpenURL(url)) << url;
    for (const char* url : refused) {
        // Made anew for each address, so the count of one warning belongs to that address alone.
        LogCapture log;
        EXPECT_FALSE(Device::OpenURL(url)) << url;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u) << url;
    }
    // Only accepted addresses are recorded, in the order they were opened.
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{accepted[0], accepted[1]}));
}

TEST_F(DeviceTest, QuitAndReachabilityAreRecorded) {
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_EQ(Device::Reachability(), InternetReachability::ViaLocalArea);
    Device::SetReachability(InternetReachability::NotReachable);
    EXPECT_EQ(Device::Reachability(), InternetReachability::NotReachable);
    Device::ResetForTests();
    EXPECT_FALSE(Device::QuitRequested());
}

TEST_F(DeviceTest, PersistentDataPathDefaultsUnderTheXdgDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may make the pointer from getenv invalid. After this the
    // pointer serves only to tell whether the variable was set.
    std::string restore = savedXdg ? savedXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-home", 1);
    EXPECT_EQ(Device::PersistentDataPath(), std::filesystem::path("/tmp/xdg-home/hoplark"));
    // Forgets the first answer, so the next one has to come from the changed environment.
    Device::ResetForTests();
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
    // Without XDG_DATA_HOME the path falls back to .local/share under the home directory.
    EXPECT_EQ(Device::PersistentDataPath(), std::filesystem::path(std::getenv("HOME")) / ".local/share/hoplark");
    Device::SetPersistentDataPath("/tmp/user");
    // A path set by hand wins over both variables.
    EXPECT_EQ(Device::PersistentDataPath(), std::filesystem::path("/tmp/user"));
    // If the variable was not set at the start there is nothing to put back, as it has already
    // been removed above.
    if (savedXdg) ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
}

TEST_F(DeviceTest, LanguageApiLevelAndVersionHaveDefaultsAndRefuseNonsense) {
    EXPECT_EQ(Device::SystemLanguage(), "English");
    EXPECT_EQ(Device::ApiLevel(), 34);
    EXPECT_FALSE(Device::VersionText().empty());
    Device::SetSystemLanguage("German");
    Device::SetSystemLanguage("");
    // An empty name is refused, so the last good language stays. The API level below treats 0 the
    // same way and keeps 25.
    EXPECT_EQ(Device::SystemLanguage(), "German");
    Device::SetApiLevel(25);
    Device::SetApiLevel(0);
    EXPECT_EQ(Device::ApiLevel(), 25);
    Device::ResetForTests();
    EXPECT_EQ(Device::SystemLanguage(), "English");
}
