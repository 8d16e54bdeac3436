/*
 * Drives the editor's main window through its camera, grid, panels and level files, with no real
 * screen or input device. The camera and grid tests pass a filled-in input struct and a frame time
 * straight to the update functions and compare the resulting zoom, height, grid step or speed. The
 * panel tests open an editor in a fixture, queue clicks on a recording GUI, run a draw pass and
 * read back the recorded items or the editor's state. A click therefore has to come before the
 * pass that is meant to handle it. Grid step and testing speed are static, so tests that depend on
 * them set a starting value first.
 */
#include "editor/REMainWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/GameConstants.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RecordingGui.h"
#include "engine/TextResources.h"
#include "engine/Camera.h"
#include "engine/WorldLines.h"
#include "tests/editor/EditorSceneFixture.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Width and height are divided by 1280 and 800 independently, so the GUI stretches when the screen
// has another shape: 1920 / 1280 gives 1.5 while 1080 / 800 gives 1.35.
TEST(REMainWindowScaleTest, ScaleStretchesTheReferenceScreen) {
    struct Case {
        float width, height, x, y;
    };
    const Case cases[] = {{2560, 1600, 2, 2}, {1920, 1080, 1.5f, 1.35f}, {1280, 800, 1, 1}};
    for (const Case& c : cases) {
        Vector3 scale = REMainWindow::CalculateGUIScale(c.width, c.height);
        EXPECT_FLOAT_EQ(scale.x, c.x);
        EXPECT_FLOAT_EQ(scale.y, c.y);
        EXPECT_EQ(scale.z, 1.0f);
    }
}

// Zoom and height both start at 1. Holding up for 0.1 seconds takes 0.1 off each, and control
// keeps the zoom out of it. The wheel adds up per notch and does not compound: two notches back
// give 1 + 2 * 0.05 = 1.1.
TEST(REMainWindowCameraTest, KeysAndWheelChangeZoomAndHeight) {
    struct Case {
        const char* name;
        REEditorInput input;
        bool interacted;
        float zoom, height;
    };
    REEditorInput up;
    up.up = true;
    REEditorInput controlUp = up;
    controlUp.control = true;
    REEditorInput wheel;
    wheel.wheelNotches = 1;
    REEditorInput wheelBack;
    wheelBack.wheelNotches = -2;
    REEditorInput typingUp = up;
    typingUp.typing = true;
    const Case cases[] = {
        {"up", up, false, 0.9f, 0.9f},
        {"control+up lowers only the height", controlUp, false, 1.0f, 0.9f},
        {"a wheel notch zooms in 5%", wheel, false, 0.95f, 0.95f},
        {"two notches back zoom out 10%", wheelBack, false, 1.1f, 1.1f},
        {"wheel after the GUI was used", wheel, true, 1.0f, 1.0f},
        {"keys while typing", typingUp, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no zoom or height carries over from the one before.
        REMainWindow view;
        view.UpdateCamera(0.1f, c.input, c.interacted);
        EXPECT_NEAR(view.cameraZoom, c.zoom, 1e-5);
        EXPECT_NEAR(view.cameraHeight, c.height, 1e-5);
    }
}

TEST(REMainWindowCameraTest, ZoomAndHeightNeverFallBelowTheFloor) {
    REMainWindow view;
    REEditorInput input;
    input.up = true;
    input.wheelNotches = 50;
    // Key and wheel push down together for 100 simulated seconds, far past the floor. The exact
    // comparisons below hold because the values are clamped to MinZoom.
    for (int i = 0; i < 100; ++i) view.UpdateCamera(1.0f, input, false);
    EXPECT_EQ(view.cameraZoom, REMainWindow::MinZoom);
    EXPECT_EQ(view.cameraHeight, REMainWindow::MinZoom);

    REEditorInput drag;
    drag.rightMouseHeld = true;
    drag.mouse = {100, 500};
    // Movement is measured from the previous call, so the first call with the button held only
    // records where the drag begins.
    view.UpdateCameraFromMouse(drag);
    drag.mouse = {120, 900};  // up by 400 pixels
    view.UpdateCameraFromMouse(drag);
    // Dragging up lowers the camera, which already sits at the floor, so the 400 pixels change
    // nothing here. The 20 pixels sideways still turn the view, at 0.2 per pixel.
    EXPECT_EQ(view.cameraHeight, REMainWindow::MinZoom);
    EXPECT_FLOAT_EQ(view.targetYaw, 4.0f);
    drag.mouse = {120, 700};  // down by 200
    view.UpdateCameraFromMouse(drag);
    // The rise starts from the floor itself; the 400 pixels lost before are not remembered and
    // need not be made up first.
    EXPECT_NEAR(view.cameraHeight, 1.01f, 1e-5);
    drag.rightMouseHeld = false;
    view.UpdateCameraFromMouse(drag);
    // Releasing the button forgets the last position. Otherwise the next drag would jump by the
    // distance the pointer travelled in between.
    EXPECT_FALSE(view.hasLastMousePosition);
}

TEST(REMainWindowCameraTest, ProjectionKeysAndTargetFollow) {
    REMainWindow view;
    REEditorInput input;
    input.orthographicPressed = true;
    view.UpdateCamera(0.016f, input, false);
    EXPECT_EQ(view.projection, REProjection::Orthographic);
    // Emptied first, so that the orthographic key is not still pressed together with the
    // perspective key.
    input = {};
    input.perspectivePressed = true;
    view.SetCameraTarget({10, 0, 0});
    view.UpdateCamera(0.05f, input, false);
    EXPECT_EQ(view.projection, REProjection::Perspective);
    // The share of the remaining distance covered is ten times the frame time: 0.05 seconds give
    // 0.5, which moves 0 to 5. The 0.5 second frame below would give 5, but the share is capped at
    // 1, so the camera lands on 10 without overshooting.
    EXPECT_FLOAT_EQ(view.cameraTargetPosition.x, 5.0f);
    view.UpdateCamera(0.5f, {}, false);
    EXPECT_FLOAT_EQ(view.cameraTargetPosition.x, 10.0f);
}

class REMainWindowTest : public EditorSceneFixture {
protected:

    // The level is selected through a static call before the component exists, so the choice is in
    // place when the editor starts. One engine step then gives it a first frame before a test
    // touches it.
    REMain& OpenEditor() {
        REMain::SelectLevel((user.path() / "levels").string(), "ServerData");
        REMain* main = GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
        engine.Step(1.0f / 60);
        return *main;
    }
    // Runs one complete pass at the 1280 by 800 reference size, where the GUI scale is 1. The
    // default pointer is the middle of the screen, which no panel covers.
    void Pass(REMain& main, Vector2 pointer = {640, 400}) {
        gui.BeginPass();
        view.DrawGUI(gui, main, 1280, 800, pointer);
        gui.EndPass();
    }

    RecordingGui gui;
    REMainWindow view;
};

// The grid keys change the step by 0.2 per second held, so one second takes 1.5 to 1.3 or 1.7.
TEST_F(REMainWindowTest, GridAndSpeedKeys) {
    struct Case {
        const char* name;
        REEditorInput input;
        float grid;
        float speed;  // negative: the bound named by the case
    };
    REEditorInput minus;
    minus.minus = true;
    REEditorInput both = minus;
    both.backspace = true;
    REEditorInput equals;
    equals.equals = true;
    REEditorInput typingMinus = minus;
    typingMinus.typing = true;
    REEditorInput comma;
    comma.comma = true;
    REEditorInput period;
    period.period = true;
    const float minSpeed = GameConstants::GameplayConstants::MinSpeed();
    const float maxSpeed = GameConstants::GameplayConstants::MaxSpeed();
    const Case cases[] = {
        {"minus", minus, 1.3f, 0.3f},
        {"backspace wins over minus", both, 1.5f, 0.3f},
        {"equals", equals, 1.7f, 0.3f},
        {"typing leaves the grid", typingMinus, 1.5f, 0.3f},
        {"comma stops at MinSpeed", comma, 1.5f, minSpeed},
        {"period stops at MaxSpeed", period, 1.5f, maxSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are static and would otherwise carry over from the previous case.
        RESettings::Gridstep = 1.5f;
        REMain::TestingSpeed = 0.3f;
        // The speed keys are held for 1000 one-second frames so that 0.3 runs into its bound; the
        // grid keys get a single frame so that the size of one change shows.
        int frames = (c.input.comma || c.input.period) ? 1000 : 1;
        for (int i = 0; i < frames; ++i) REMainWindow::UpdateGrid(1.0f, c.input);
        EXPECT_NEAR(RESettings::Gridstep, c.grid, 1e-5);
        EXPECT_NEAR(REMain::TestingSpeed, c.speed, 1e-5);
    }
    RESettings::Gridstep = 0.25f;
    REMainWindow::UpdateGrid(1.0f, minus);
    // 0.25 less 0.2 would be 0.05, so the step is held at its lower limit of 0.2.
    EXPECT_EQ(RESettings::Gridstep, 0.2f);
}

// The counts sit on and just above two limits. Above 25000 a segment is listed, and above 30000
// its row turns from yellow to red. A count equal to a limit stays in the lower band, so 25000 is
// not listed and 30000 is still yellow.
TEST_F(REMainWindowTest, PolyCountWarningListsSegmentsAboveTheThresholds) {
    REMain& main = OpenEditor();
    // Segments that came with the level are dropped, so just the four below can produce rows.
    main.masterSegments.clear();
    const std::pair<const char*, int> segments[] = {{"Even", 25000}, {"Over", 25001}, {"Edge", 30000}, {"Heavy", 30001}};
    for (auto [name, count] : segments) {
        auto segment = main.CreateNewSegment(name);
        segment->MaxPolyCount = count;
    }
    Pass(main);
    EXPECT_TRUE(view.polyWarning);
    std::vector<std::pair<std::string, Color>> rows;
    for (const auto& item : gui.Items()) {
        if (item.path.starts_with("Info/") && item.text.find("Poly") != std::string::npos) {
            rows.emplace_back(item.text, item.color);
        }
    }
    // One heading and three segments, in the order the segments were created.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].first, "####### Poly counts high on following segments ####### ");
    EXPECT_EQ(rows[1].first, "'Over' Sequential Poly Count: 25001");
    EXPECT_EQ(rows[1].second.b, 0.016f);
    EXPECT_EQ(rows[2].first, "'Edge' Sequential Poly Count: 30000");
    EXPECT_EQ(rows[2].second.g, 0.92f);
    EXPECT_EQ(rows[3].first, "'Heavy' Sequential Poly Count: 30001");
    EXPECT_EQ(rows[3].second.g, 0.0f);

    for (auto& segment : main.masterSegments) segment->MaxPolyCount = 25000;
    Pass(main);
    // The warning is worked out again by the pass, so it goes away once no segment is above the
    // limit.
    EXPECT_FALSE(view.polyWarning);
}

// DrawGUI notes in the editor whether the pointer is over a panel, and the camera update takes
// that flag and ignores the wheel while it is set.
TEST_F(REMainWindowTest, PanelsUnderThePointerHoldTheWheelBack) {
    REMain& main = OpenEditor();
    struct Case {
        Vector2 pointer;
        bool used;
    };
    // The open spot comes last, after two points over panels, so a pass has to clear the flag as
    // well as set it.
    const Case cases[] = {{{50, 300}, true}, {{1100, 700}, true}, {{640, 400}, false}};
    for (const Case& c : cases) {
        Pass(main, c.pointer);
        EXPECT_EQ(main.HasInteractedWithGUILastFrame, c.used);
        REMainWindow camera;
        REEditorInput wheel;
        wheel.wheelNotches = 1;
        camera.UpdateCamera(0.016f, wheel, main.HasInteractedWithGUILastFrame);
        // A zoom still at exactly 1 means the wheel was ignored, so this checks both the blocked
        // and the working wheel.
        EXPECT_EQ(camera.cameraZoom == 1.0f, c.used);
    }
}

TEST_F(REMainWindowTest, InformationTextsAndThemeWidget) {
    REMain& main = OpenEditor();
    RESettings::Gridstep = 1.5f;
    Pass(main);
    EXPECT_EQ(gui.Find("Info/label1")->text, "Cam Zoom: 1.00  /   Cam Height: 1.00");
    EXPECT_EQ(gui.Find("Info/label2")->text, "Grid Size: 1.5");
    EXPECT_EQ(gui.Find("Toolbox/Theme")->text, "City1");
    EXPECT_EQ(gui.Find("Toolbox/Swap")->text, "Not Swap");

    // Picking a theme takes two clicks in two passes: the first opens the list, the second chooses
    // an entry in it.
    gui.Click("Toolbox/Theme");
    Pass(main);
    gui.Click("Toolbox/Theme/list/WildWest");
    Pass(main);
    EXPECT_EQ(REMain::startingTheme, enCellSubTheme::WildWest);
    gui.Click("Toolbox/Swap");
    Pass(main);
    EXPECT_TRUE(REMain::allowThemeSwitching);
    // The extra pass redraws the button from the changed flag before its new text is read.
    Pass(main);
    EXPECT_EQ(gui.Find("Toolbox/Swap")->text, "Can Swap");
    EXPECT_EQ(gui.Find("Toolbox/Theme")->text, "WildWest");
}

TEST_F(REMainWindowTest, SaveWritesTheOpenedPairAndLoadAsksFirst) {
    REMain& main = OpenEditor();
    gui.Click("Toolbox/Save");
    Pass(main);
    ASSERT_FALSE(main.dialogs.empty());
    // Saving may raise several dialogs in turn, so the first button is pressed until none is left.
    // The assertion ends the test when an answer is refused, which keeps the loop from running
    // forever.
    while (!main.dialogs.empty()) {
        ASSERT_TRUE(main.AnswerDialog(main.dialogs.front().buttons.front()));
    }
    EXPECT_TRUE(fs::exists(user.path() / "levels" / "ServerData_segments.json"));
    EXPECT_TRUE(fs::exists(user.path() / "levels" / "ServerData_tiles.json"));
    EXPECT_FALSE(fs::exists(user.path() / "levels" / "tempeditorfile_segments.json"));
    EXPECT_FALSE(main.HasUnsavedChanges());

    // The save left nothing unsaved, so this segment is the sole reason for the question that Load
    // asks.
    main.CreateNewSegment("Fresh");
    ASSERT_TRUE(main.HasUnsavedChanges());
    gui.Click("Toolbox/Load");
    Pass(main);
    ASSERT_EQ(main.dialogs.size(), 1u);
    EXPECT_EQ(main.dialogs.front().buttons, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
    EXPECT_TRUE(main.AnswerDialog("Cancel"));
    EXPECT_TRUE(main.GetSegmentByName("Fresh"));
    // Cancel kept the segment, so Load has to ask again. Discard then drops it in favour of the
    // saved level.
    gui.Click("Toolbox/Load");
    Pass(main);
    EXPECT_TRUE(main.AnswerDialog("Discard"));
    EXPECT_FALSE(main.GetSegmentByName("Fresh"));
    EXPECT_FALSE(main.HasUnsavedChanges());
}

}  // namespace

namespace {

class REMainWindowViewTest : public EditorSceneFixture {};

TEST_F(REMainWindowViewTest, CameraLooksAtTheTargetInTheChosenProjection) {
    REMainWindow view;
    // Away from the origin, so a camera that simply looked at the origin would fail the centre
    // check.
    view.cameraTargetPosition = {10, 0, 5};
    view.cameraZoom = 2.0f;
    Camera& camera = REMainWindow::EditorCamera();
    EXPECT_EQ(&REMainWindow::EditorCamera(), &camera);  // made once
    view.ApplyCamera(camera);
    EXPECT_FALSE(camera.orthographic);
    // The target lies at the centre of the view, in front of the camera.
    Vector3 centre = camera.WorldToViewportPoint(view.cameraTargetPosition);
    EXPECT_NEAR(centre.x, 0.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-3f);
    EXPECT_GT(centre.z, 0.0f);
    view.projection = REProjection::Orthographic;
    view.ApplyCamera(camera);
    EXPECT_TRUE(camera.orthographic);
    // Under orthographic projection distance does not change the apparent size, so the zoom has to
    // act through the orthographic size.
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2.0f * REMainWindow::OrthographicSizePerZoom);
}

TEST_F(REMainWindowViewTest, GridLinesFollowTheGridStepAroundTheTarget) {
    REMainWindow view;
    // Neither coordinate is a multiple of the step, which lets lines snapped to the grid be told
    // apart from lines centred on the target.
    view.cameraTargetPosition = {3.1f, 0, 40.2f};
    RESettings::Gridstep = 2.0f;
    WorldLines::Clear();
    view.DrawGrid();
    const auto& lines = WorldLines::Segments();
    ASSERT_FALSE(lines.empty());
    // Lines along z sit on multiples of the step; the lanes' centres follow the target.
    int onStep = 0, lanes = 0;
    for (const WorldLines::Segment& line : lines) {
        // Lines running across have different x values at their ends and are left out of both
        // counts.
        if (line.from.x != line.to.x) continue;
        // The remainder is the signed distance to the nearest multiple, so 3.9999 counts as 4 and
        // negative x works too.
        if (std::fabs(std::remainder(line.from.x, 2.0f)) < 1e-3f) ++onStep;
        if (std::fabs(line.from.x - 3.1f) < 1e-3f) ++lanes;
    }
    // 81 lines two units apart span 160 units.
    EXPECT_EQ(onStep, 81);
    EXPECT_EQ(lanes, 1);
    // The engine clears the list every step.
    engine.Step(1.0f / 60);
    EXPECT_TRUE(WorldLines::Segments().empty());
}

}  // namespace
