/*
 * Connects a page's action to a button's click; an empty button reference drops it.
 */
#include "screens/DeveloperOptionsPage.h"

#include "engine/Button.h"

void DeveloperOptionsPage::Bind(const Ref<Button>& button, std::function<void()> action) {
    if (Button* b = button.Get()) b->onClick.Connect(std::move(action));
}
