/*
 * Counts down on a label, then reveals an object that OnEnable had hidden.
 */
#include "frontend/CountDownText.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Label.h"

void CountDownText::Write(int count) {
    if (countDownText) countDownText->text = "Continue in " + std::to_string(count) + "...";
}

void CountDownText::OnEnable() {
    Write(countDownStart);
    if (showObject) showObject->SetActive(false);
    StartRoutine(Count());
}

Routine CountDownText::Count() {
    // A start of 3 shows 3, 2 and 1 for a second each; a start of 0 reveals the object at once.
    for (int i = countDownStart; i >= 1; --i) {
        Write(i);
        co_await RealSeconds(1.0f);
    }
    if (showObject) showObject->SetActive(true);
}
