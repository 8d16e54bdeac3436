/*
 * Checks the number boxes of the editor's inspectors against a recording GUI. The box widget keeps
 * two things apart, the text being shown and the last good number, and typed text becomes the
 * number only on Enter, on loss of focus or at a line break. Text that is no finite number stays
 * visible while the old number remains in force. EditorGUIWidget::FloatArea is the simpler form,
 * which gives its result in the same pass without waiting for a commit.
 */
#include "editor/REGUIFloatWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "editor/EditorGUIWidget.h"
#include "engine/RecordingGui.h"

namespace {

// One GUI pass drawing the box inside the owner scope "Owner".
float Pass(RecordingGui& gui, REGUIFloatWidget& box) {
    // The owner scope becomes the first part of the control's path, so a box labelled "Speed" is
    // reached as "Owner/Speed".
    gui.BeginPass();
    gui.PushId("Owner");
    float value = box.OnDraw(gui);
    gui.PopId();
    gui.EndPass();
    return value;
}

// How the typing ends. A line break is part of the typed text itself, so that case needs no
// further action on the GUI, and None leaves the box focused.
enum class Commit { Enter, Blur, LineBreak, None };

struct TypedCase {
    const char* typed;
    Commit commit;
    float value;
    const char* shown;
};

TEST(REGUIFloatWidgetTest, TypedTextCommitsOnlyWhenTheBoxLetsGo) {
    // Each box starts at 1.5, so 1.5 as the result means that the text was refused or not yet
    // committed. Line breaks are cut out before parsing, which joins "-0\r\n.5" into "-0.5".
    // Blanks around a number are accepted and stay in the text. A number too large for a float,
    // such as 1e999, is refused like a word.
    const TypedCase cases[] = {
        {"2.25", Commit::Enter, 2.25f, "2.25"},
        {"2.25", Commit::Blur, 2.25f, "2.25"},
        {"2.25", Commit::None, 1.5f, "2.25"},
        {"2.25\n", Commit::LineBreak, 2.25f, "2.25"},
        {"-0\r\n.5", Commit::LineBreak, -0.5f, "-0.5"},
        {"abc", Commit::Blur, 1.5f, "abc"},
        {"2,5", Commit::Blur, 1.5f, "2,5"},
        {"nan", Commit::Enter, 1.5f, "nan"},
        {"inf", Commit::Enter, 1.5f, "inf"},
        {"-infinity", Commit::Enter, 1.5f, "-infinity"},
        {"1e999", Commit::Enter, 1.5f, "1e999"},
        {"", Commit::Enter, 1.5f, ""},
        {" 7 ", Commit::Enter, 7.0f, " 7 "},
        {"+3e2", Commit::Enter, 300.0f, "+3e2"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordingGui gui;
        REGUIFloatWidget box("Speed", 1.5f);
        EXPECT_EQ(Pass(gui, box), 1.5f);
        gui.Type("Owner/Speed", c.typed);
        if (c.commit == Commit::Enter) {
            // Enter is queued before the pass, so the text and its commit arrive together.
            gui.PressEnter();
        }
        float value = Pass(gui, box);
        if (c.commit == Commit::Blur) {
            // A blur needs a pass of its own: the first pass takes the text over while the box has
            // focus, the second sees the focus gone and commits.
            gui.Blur();
            value = Pass(gui, box);
        }
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(box.TextString(), c.shown);
        // Refused text gives up the focus too; only the uncommitted case keeps it.
        EXPECT_EQ(gui.FocusedPath().has_value(), c.commit == Commit::None);
        EXPECT_TRUE(std::isfinite(box.GetValue()));
    }
}

TEST(REGUIFloatWidgetTest, SetValueShowsTheNumberAndTheNextDrawKeepsIt) {
    RecordingGui gui;
    REGUIFloatWidget box("Size", 1.5f);
    Pass(gui, box);
    box.SetValue(3.0f);
    EXPECT_EQ(box.TextString(), "3");
    // The draw must not put the old text back over a number set from code.
    EXPECT_EQ(Pass(gui, box), 3.0f);
    EXPECT_EQ(gui.Find("Owner/Speed"), nullptr);
    ASSERT_NE(gui.Find("Owner/Size"), nullptr);
    EXPECT_EQ(gui.Find("Owner/Size")->text, "3");
}

TEST(REGUIFloatWidgetTest, BoxKeepsItsTextWhenABoxAboveItAppears) {
    RecordingGui gui;
    REGUIFloatWidget above("Height", 0.0f);
    REGUIFloatWidget box("Width", 1.0f);
    Pass(gui, box);
    gui.Type("Owner/Width", "4");
    Pass(gui, box);
    // A box is drawn above it in the next passes: the typed text stays with "Width".
    gui.PressEnter();
    gui.BeginPass();
    gui.PushId("Owner");
    // Drawing the new box first shifts the draw order. If the GUI matched boxes by order, the 4
    // and the Enter would land in "Height".
    float aboveValue = above.OnDraw(gui);
    float value = box.OnDraw(gui);
    gui.PopId();
    gui.EndPass();
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(aboveValue, 0.0f);
    EXPECT_EQ(above.TextString(), "0");
}

TEST(REGUIFloatWidgetTest, ParseTextValueTakesOnlyFiniteNumbers) {
    REGUIFloatWidget box("A", 1.0f);
    box.ParseTextValue("0.25");
    EXPECT_EQ(box.GetValue(), 0.25f);
    box.ParseTextValue("NaN");
    EXPECT_EQ(box.GetValue(), 0.25f);
    // The refused text replaces the shown one, so the text and the number can disagree until a
    // good number is given.
    EXPECT_EQ(box.TextString(), "NaN");
}

TEST(EditorGUIWidgetTest, FloatAreaGivesTheTypedNumberOrTheCurrentValue) {
    struct Case {
        const char* typed;
        float result;
    };
    // A null entry means that nothing is typed, so the result comes from the text "2" already in
    // the box.
    const Case cases[] = {{nullptr, 2.0f}, {"5", 5.0f}, {"x", 2.0f}, {"nan", 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(untouched)");
        RecordingGui gui;
        std::string text = "2";
        if (c.typed) {
            gui.Type("Gap", c.typed);
        }
        gui.BeginPass();
        float result = EditorGUIWidget::FloatArea(gui, "Gap", text, 2.0f);
        gui.EndPass();
        EXPECT_EQ(result, c.result);
        // The text is both input and output: it keeps what was typed even when the result falls
        // back to the current value.
        EXPECT_EQ(text, c.typed ? c.typed : "2");
    }
}

}  // namespace
