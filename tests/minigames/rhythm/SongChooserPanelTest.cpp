/*
 * Drives the song chooser from its buttons, its key handler and the engine's input queue, and
 * checks the selected index, the detail panel and the song the manager records. Build wires the
 * objects by hand and runs two frames, after which the chooser is open with song 0 selected. The
 * selection is the shared state: a button press, a wrapped step or a key changes it, and playing
 * hands it to the manager and closes the chooser. Build must be called first in each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/SelectedSongPanel.h"
#include "minigames/rhythm/SongButton.h"
#include "minigames/rhythm/SongChooserPanel.h"
#include "minigames/rhythm/SongChooserPanelHandler.h"
#include "minigames/rhythm/Toolbox.h"
#include "tests/EmptyTestScene.h"

namespace {
// A chooser over `count` songs, with its selected-song panel and its key handler; no director, so
// playing a song only records it.
class SongChooserPanelTest : public ::testing::Test {
protected:
    void Build(int count) {
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        for (int i = 0; i < count; ++i) {
            auto song = std::make_unique<BeatscrollAsset>();
            song->m_FullName = "Song " + std::to_string(i);
            song->m_Authour = "Band " + std::to_string(i);
            song->duration = 61.5;
            // The list keeps plain pointers in song order while the vector of unique_ptr owns the
            // assets. Moving a unique_ptr does not move its asset, so these pointers stay valid as
            // the vector grows.
            list.push_back(song.get());
            songs.push_back(std::move(song));
        }
        GameObject* root = GameObject::Create("Chooser");
        // Kept inactive while the parts are wired, so that the chooser does not start with its
        // prefab and panel still unset.
        root->SetActive(false);
        chooser = root->AddComponent<SongChooserPanel>();
        // The recipe runs for each button made, so every song gets its own Button and Label,
        // already linked to its SongButton.
        chooser->m_SongButtonPrefab = Prefab{"SongButton", [](GameObject& go) {
                                                 auto* button = go.AddComponent<SongButton>();
                                                 button->m_Button = go.AddComponent<Button>();
                                                 button->m_SongName = go.AddComponent<Label>();
                                             }};
        GameObject* selected = GameObject::Create("Selected", root);
        panel = selected->AddComponent<SelectedSongPanel>();
        chooser->m_SelectedSongPanel = panel;
        panel->m_TitleTmp = GameObject::Create("Title", selected)->AddComponent<Label>();
        panel->m_TimeTmp = GameObject::Create("Time", selected)->AddComponent<Label>();
        handler = root->AddComponent<SongChooserPanelHandler>();
        handler->m_SongChooserPanel = chooser;
        manager = GameObject::Create("Manager")->AddComponent<RhythmGameManager>();
        manager->songs = list;
        manager->songChooser = chooser;
        // The manager needs its songs and chooser before these frames. The tests rely on them for
        // the opening and never open the chooser themselves.
        engine.Run(2);
    }
    // Runs while the fixture's engine is still alive, and keeps registered components from
    // reaching the next test.
    void TearDown() override { Toolbox::Clear(); }

    Engine engine;
    std::vector<std::unique_ptr<BeatscrollAsset>> songs;
    std::vector<BeatscrollAsset*> list;
    SongChooserPanel* chooser = nullptr;
    SelectedSongPanel* panel = nullptr;
    SongChooserPanelHandler* handler = nullptr;
    RhythmGameManager* manager = nullptr;
};

TEST_F(SongChooserPanelTest, OpensWithOneButtonPerSongAndShowsTheSelection) {
    Build(3);
    ASSERT_TRUE(chooser->IsOpen());
    ASSERT_EQ(chooser->Buttons().size(), 3u);
    EXPECT_EQ(chooser->Buttons()[2]->SongName()->text, "Song 2");
    EXPECT_EQ(panel->m_TitleTmp->text, "Song 0");
    // 61.5 s is shown as minutes, seconds and milliseconds: 1 minute and 1.5 s.
    EXPECT_EQ(panel->m_TimeTmp->text, "01:01.500");
    ASSERT_TRUE(chooser->Buttons()[2]->GetButton()->Press());
    EXPECT_EQ(chooser->SelectedIndex(), 2);
    EXPECT_EQ(panel->m_TitleTmp->text, "Song 2");
    chooser->SetSelectedSong(7);  // outside the list: the first
    EXPECT_EQ(chooser->SelectedIndex(), 0);
    chooser->PlaySelectedSong();
    // Index 7 fell back to 0, so the first song is the one recorded, not the song 2 pressed
    // before.
    EXPECT_EQ(manager->SelectedSong(), list[0]);
    EXPECT_FALSE(chooser->IsOpen());
}

TEST_F(SongChooserPanelTest, StepsWrapRoundBothWays) {
    Build(5);
    struct Step {
        int from;
        bool next;
        int to;
    };
    // With five songs, previous from 0 must give 4 and next from 4 must give 0. The other two
    // steps stay inside the list.
    for (const Step& s : {Step{1, false, 0}, Step{0, false, 4}, Step{4, true, 0}, Step{2, true, 3}}) {
        chooser->SetSelectedSong(s.from);
        handler->SelectNextPrevious(s.next);
        EXPECT_EQ(chooser->SelectedIndex(), s.to) << s.from << (s.next ? " next" : " previous");
    }
}

TEST_F(SongChooserPanelTest, AHeldAxisStepsAtOnceThenEveryHalfSecond) {
    Build(5);
    const float dt = 0.125f;  // exact in binary: the repeat falls on frames 4 and 8
    int steps = 0;
    int last = chooser->SelectedIndex();
    for (int frame = 0; frame < 10; ++frame) {  // 1.25 s held down: steps at 0, 0.5 and 1.0 s
        // A negative axis means next. Three steps from 0 end at 3 of five songs without wrapping,
        // so each step shows up as a changed index.
        handler->NavigationInputs(-1.0f, dt);
        if (chooser->SelectedIndex() != last) ++steps;
        last = chooser->SelectedIndex();
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(chooser->SelectedIndex(), 3);
    handler->NavigationInputs(0.0f, dt);  // released: the next press acts at once
    // Only one frame of release lies between the two directions, so the half-second wait must be
    // dropped at zero and not merely run down. Positive means previous, from 3 to 2.
    handler->NavigationInputs(1.0f, dt);
    EXPECT_EQ(chooser->SelectedIndex(), 2);
}

TEST_F(SongChooserPanelTest, TheKeysDriveTheOpenChooser) {
    Build(3);
    Input::QueueKey(KeyCode::DownArrow, true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(chooser->SelectedIndex(), 1);
    Input::QueueKey(KeyCode::DownArrow, false);
    // The release and Return arrive in the same frame. The selection must stay at 1, since that is
    // the song Return plays.
    Input::QueueKey(KeyCode::Return, true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(manager->SelectedSong(), list[1]);
    EXPECT_FALSE(chooser->IsOpen());
}

TEST_F(SongChooserPanelTest, WithoutSongsItShowsNothing) {
    Build(0);
    EXPECT_TRUE(chooser->Buttons().empty());
    EXPECT_EQ(panel->SelectedSong(), nullptr);
    // With no songs there is no index to wrap to and nothing to play, so both calls must leave the
    // manager without a song.
    handler->SelectNextPrevious(true);
    chooser->PlaySelectedSong();
    EXPECT_EQ(manager->SelectedSong(), nullptr);
}
}  // namespace
