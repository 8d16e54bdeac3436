/*
 * Checks the edit cycle of a text field: selecting it gives it the focus, typing changes its text
 * and label, and ending the edit releases the focus. The fixture puts the field and its label on
 * one object and logs the select and end signals in order, so tests can also see that a signal did
 * not fire.
 */
#include "engine/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/EmptyTestScene.h"

namespace {
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTestScene(engine);
        GameObject* go = GameObject::Create("Field");
        field = go->AddComponent<InputField>();
        field->textComponent = go->AddComponent<Label>();
        field->onSelect.Connect([this](const std::string& text) { events.push_back("select " + text); });
        field->onEndEdit.Connect([this](const std::string& text) { events.push_back("end " + text); });
    }
    Engine engine;
    InputField* field = nullptr;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldUntilTheEditEnds) {
    // Text set this way must not add an event, as the exact list at the end confirms.
    field->SetTextWithoutNotify("Old");
    field->Type("lost");  // not focused yet
    EXPECT_EQ(field->text, "Old");
    ASSERT_TRUE(field->Select());
    EXPECT_TRUE(field->IsFocused());
    // "Old" becomes "Older" plus the bytes C3 A9, which are one letter in UTF-8. Removing only the
    // last byte would leave invalid text.
    field->Type("er\xC3\xA9");
    field->Backspace();  // the whole two-byte letter goes
    EXPECT_EQ(field->text, "Older");
    EXPECT_EQ(field->textComponent->text, "Older");
    field->EndEdit();
    field->EndEdit();  // ends once
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(events, (std::vector<std::string>{"select Old", "end Older"}));
}

TEST_F(InputFieldTest, AFieldThatCannotBeUsedIsNotSelected) {
    field->interactable = false;
    EXPECT_FALSE(field->Select());
    // With the field's own flag back on, the next refusal can come only from the group.
    field->interactable = true;
    field->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(field->Select());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(InputFieldTest, HidingTheFocusedFieldDropsTheFocus) {
    ASSERT_TRUE(field->Select());
    field->gameObject().SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
}
