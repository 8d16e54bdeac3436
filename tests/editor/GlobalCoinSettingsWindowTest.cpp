/*
 * Tests two editor windows through the controller's own GUI: the coin settings boxes, with their
 * limits and change notices, and the log window, with its copied text and line colours. Input is
 * queued, frames are stepped so the window handles it, and the result is read from static settings
 * or the clipboard.
 */
#include "editor/GlobalCoinSettingsWindow.h"

#include <gtest/gtest.h>

#include "editor/DebugLogWindow.h"
#include "editor/RESettings.h"
#include "engine/Clipboard.h"
#include "tests/editor/ExplorerTestRig.h"

namespace {

using RovOziv::BaseWindow;

class GlobalCoinSettingsWindowTest : public ExplorerTestRig {
protected:
    // Enter is sent after the typed text has had its own frames, so the box holds the whole text
    // when it is confirmed.
    void Commit(const std::string& box, const std::string& text) {
        gui().Type("Global Coin Settings/" + box, text);
        Frame();
        gui().PressEnter();
        Frame();
    }
};

TEST_F(GlobalCoinSettingsWindowTest, CoinsPerSetIsAWholeNumberFromOneToTheCap) {
    int notices = 0;
    SignalConnection listening = RESettings::OnCoinSettingsChanged().Connect([&notices] { ++notices; });
    BaseWindow::GetWindow<RovOziv::GlobalCoinSettingsWindow>()->Open();
    Frame();
    struct Case {
        const char* text;
        int stored;
    };
    // The order matters for the notice count below: 0, nan and -3 all end at 1, and only the first
    // of them changes the stored value.
    const Case cases[] = {{"7.9", 7}, {"0", 1}, {"nan", 1}, {"-3", 1}, {"5000", 1000}, {"12", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Commit("Coins Per Set", c.text);
        EXPECT_EQ(RESettings::CoinNumberPerSpawn, c.stored);
    }
    EXPECT_EQ(notices, 4);  // 7, 1, 1000, 12

    // A bad length is refused, not clamped like the coin count, so the earlier value is the one to
    // compare with.
    const float length = RESettings::CoinLength;
    for (const char* refused : {"0", "-2", "inf", "nan"}) {
        Commit("Length", refused);
        EXPECT_EQ(RESettings::CoinLength, length);
    }
    Commit("Curve Height", "1.25");
    EXPECT_FLOAT_EQ(RESettings::CoinHeightCurve, 1.25f);
    // The signal outlives this test while the callback refers to a local counter, so the
    // connection must end here.
    RESettings::OnCoinSettingsChanged().Disconnect(listening);
}

TEST_F(GlobalCoinSettingsWindowTest, LogWindowCopiesEveryLineAndColoursByType) {
    REMain::DebugLogs.clear();
    auto log = BaseWindow::GetWindow<RovOziv::DebugLogWindow>();
    log->Open();
    Click("Logs/Copy");
    EXPECT_EQ(Clipboard::GetText(), "");
    // Cleared again so that the copy holds exactly the three entries added below.
    REMain::DebugLogs.clear();
    REMain::DebugLogs.push_back({RELog::LType::Log, "one"});
    REMain::DebugLogs.push_back({RELog::LType::Warning, "two"});
    REMain::DebugLogs.push_back({RELog::LType::Error, "three"});
    Click("Logs/Copy");
    EXPECT_EQ(Clipboard::GetText(), ">Log : one\n>Warning : two\n>Error : three\n");
    const RecordingGui::Item* warning = gui().Find("Logs/list/label1");
    const RecordingGui::Item* error = gui().Find("Logs/list/label2");
    ASSERT_TRUE(warning && error);
    EXPECT_GT(warning->color.g, 0.5f);
    EXPECT_LT(warning->color.b, 0.5f);
    EXPECT_EQ(error->color, Color::red());
}

}  // namespace
