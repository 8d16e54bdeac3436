/*
 * Checks that a message box shows queued messages one at a time and gives each caller one answer,
 * whether from a button, the back key or, with no box in the scene, straight from Show. The
 * fixture steps an engine by hand, because a first message appears only on a frame step, and the
 * recorded answers show both what was answered and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "services/KVMsgBox.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestMessageBox.h"

namespace {
class KVMsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Queued keys live in static state, so they are cleared before and after each test to keep
        // one test's key from reaching the next.
        Input::ResetForTests();
        LoadEmptyTestScene(engine);
    }
    void TearDown() override { Input::ResetForTests(); }
    KVMsgBox* MakeBox() {
        KVMsgBox* box = MakeTestMessageBox();
        engine.Step(1.0f / 60.0f);
        return box;
    }
    // Press and release go into separate frames, so that a second Back counts as a new press.
    void Back() {
        Input::QueueKey(KeyCode::Escape, true);
        engine.Step(1.0f / 60.0f);
        Input::QueueKey(KeyCode::Escape, false);
        engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    std::vector<std::string> answers;
    // The handler keeps a pointer to the fixture and its own copy of the name, so it can run after
    // Record has returned.
    KVMsgBoxHandler Record(std::string name) {
        return [this, name](KVMsgBoxResponse r) {
            answers.push_back(name + (r == KVMsgBoxResponse::Yes ? " yes" : r == KVMsgBoxResponse::No ? " no" : " ok"));
        };
    }
};
}  // namespace

// A caller must not wait for an answer that cannot come. Show calls the handler itself, with No
// for a yes-or-no question and Ok for a notice, before any frame is stepped.
TEST_F(KVMsgBoxTest, WithoutABoxTheCallerIsAnsweredAtOnce) {
    LogCapture log;
    KVMsgBox::Show("t", "yes or no", KVMsgBoxType::YesNo, Record("a"));
    KVMsgBox::Show("t", "fine", KVMsgBoxType::Ok, Record("b"));
    EXPECT_EQ(answers, (std::vector<std::string>{"a no", "b ok"}));
    EXPECT_EQ(log.Count("KVMsgBox: Show() - _Instance is null!!!"), 2u);
    EXPECT_FALSE(KVMsgBox::IsShowingDialog());
}

TEST_F(KVMsgBoxTest, MessagesShowOneAtATimeInOrder) {
    KVMsgBox* box = MakeBox();
    KVMsgBox::Show("first title", "one", KVMsgBoxType::YesNo, Record("one"));
    KVMsgBox::Show("t", "two", KVMsgBoxType::Ok, Record("two"));
    EXPECT_FALSE(KVMsgBox::IsShowingDialog());  // shown at the next frame step
    EXPECT_EQ(box->messageBoxQueue.front().title, "FIRST TITLE");
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(KVMsgBox::IsShowingDialog());
    EXPECT_EQ(box->mainTextLabel->text, "one");
    EXPECT_TRUE(box->buttonYes->gameObject().activeSelf());
    EXPECT_FALSE(box->buttonOk->gameObject().activeSelf());
    box->buttonYes->Press();
    EXPECT_EQ(box->mainTextLabel->text, "two");  // the next one at once
    EXPECT_TRUE(box->buttonOk->gameObject().activeSelf());
    box->buttonOk->Press();
    EXPECT_FALSE(KVMsgBox::IsShowingDialog());
    EXPECT_FALSE(box->panelParent->activeSelf());
    EXPECT_EQ(answers, (std::vector<std::string>{"one yes", "two ok"}));
}

// The handler calls Show while its own message is being closed. The new message must appear, and
// the key press that answered the first must not answer it too, so "sure?" stays up until the
// second Back.
TEST_F(KVMsgBoxTest, BackKeyAnswersNoOrOkAndACallbackMayAskAgain) {
    KVMsgBox* box = MakeBox();
    KVMsgBox::Show("t", "quit?", KVMsgBoxType::YesNo, [this](KVMsgBoxResponse r) {
        Record("quit")(r);
        KVMsgBox::Show("t", "sure?", KVMsgBoxType::Ok, Record("sure"));
    });
    engine.Step(1.0f / 60.0f);
    Back();
    EXPECT_EQ(box->mainTextLabel->text, "sure?");
    EXPECT_TRUE(KVMsgBox::IsShowingDialog());
    Back();
    EXPECT_EQ(answers, (std::vector<std::string>{"quit no", "sure ok"}));
    EXPECT_FALSE(KVMsgBox::IsShowingDialog());
}
