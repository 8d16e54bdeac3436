#pragma once
#include <string>

#include "core/TempData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"

// The cooldown of one timed free gift: counts down to a saved end time on its own object and shows the
// claim button once it has passed. Times against TempData::cachedNow; the length is the remote
// "PlayPassTimer" in minutes. Main thread.
class PlayPassTimer : public Component {
public:
    // The save key of this timer's end time.
    std::string saveStringIdentifier;
    Ref<Label> timerText;
    Ref<GameObject> claimButton;
    Ref<Image> timerFill;  // optional
    Clock::Instant endDate = TempData::MinDateTime();
    bool active = false;
    TimeParts timeUntilOpen;

    // Counting when the saved end is still ahead, else the claim button.
    void OnStart();
    // Saves now + the timer length as the end and counts down to it.
    void StartTimer();
    // Saves now as the end: the countdown ends at the next frame.
    void ResetTimer();

protected:
    void Update() override;

private:
    void Show(bool counting);
};
