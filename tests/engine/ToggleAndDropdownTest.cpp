/*
 * Checks two press-driven widgets through the Button found on their own object. A press on the
 * toggle flips its value, shows or hides its mark and raises the change event. A press on the
 * dropdown opens a list of child objects, and a press on one of those picks the value and closes
 * the list. Both tests collect raised events in a vector, so a silent setter or a refused value
 * shows as an entry that never arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Toggle.h"
#include "tests/EmptyTestScene.h"

namespace {
class ToggleAndDropdownTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no objects are built without a
    // scene.
    void SetUp() override { ASSERT_TRUE(LoadEmptyTestScene(engine)); }
    static GameObject* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->sizeDelta = {400, 100};
        return go;
    }
    Engine engine;
};

TEST_F(ToggleAndDropdownTest, APressFlipsTheToggleAndItsMark) {
    GameObject* go = Make("Toggle");
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* mark = Make("Checkmark", go);
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> raised;
    toggle->onValueChanged.Connect([&](bool on) { raised.push_back(on); });
    Button* button = go->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << "the toggle presses like a button";
    button->Press();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    button->Press();
    toggle->SetIsOn(false);  // no change: nothing raised
    // The silent setter still shows the mark; only the event is left out, so raised keeps its two
    // entries.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(ToggleAndDropdownTest, TheDropdownListsItsOptionsAndRaisesOnAChange) {
    GameObject* go = Make("Select");
    auto* dropdown = go->AddComponent<Dropdown>();
    dropdown->captionText = Make("Caption", go)->AddComponent<Label>();
    dropdown->AddOptions({"General", "Gameplay"});
    std::vector<int> raised;
    dropdown->onValueChanged.Connect([&](int index) { raised.push_back(index); });
    // Adding options selects nothing: the value stays -1 until an item is picked.
    EXPECT_EQ(dropdown->value(), -1);
    go->GetComponent<Button>()->Press();
    ASSERT_TRUE(dropdown->IsExpanded());
    // List items carry their option's text as object name, which is what makes this path work.
    GameObject* item = go->FindChild("List/Gameplay");
    ASSERT_NE(item, nullptr);
    item->GetComponent<Button>()->Press();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text, "Gameplay");
    dropdown->SetValue(1);  // the same: nothing raised
    dropdown->SetValue(5);  // out of range: refused
    EXPECT_EQ(raised, std::vector<int>{1});
    // New options reuse the list's items under their new names.
    dropdown->ClearOptions();
    dropdown->AddOptions({"Tokens"});
    dropdown->Show();
    EXPECT_NE(go->FindChild("List/Tokens"), nullptr);
    EXPECT_FALSE(go->FindChild("List/Gameplay") && go->FindChild("List/Gameplay")->activeSelf());
}
}  // namespace
