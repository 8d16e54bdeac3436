#pragma once
#include <string>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// The call-back notifications of "Main": when the game loses focus it schedules the pinata, event,
// pet-care and freebie reminders by fixed ids (the same ids replace the earlier ones), and 5 real
// seconds after it is made it reports a start from a notification. Times are absolute instants; the
// quiet hours and the day's hours are read in local time. Main thread.
class ShowNotification : public Component {
public:
    static inline Ref<ShowNotification> Instance;

    ShowNotification() { Instance = this; }
    ~ShowNotification() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // Acts only on a device whose system language is English. false: schedules the set; true: cancels
    // every scheduled notification.
    void CSDashmerePostFocus(bool focus);
    void SetUpNotifications();
    // Before 09:00 local moves to 09:00 the same day, from 21:00 to 09:00 the next day.
    static Clock::Instant CheckHours(Clock::Instant dateTime);
    // "Pinata", "Event", "PetCare", or empty for an id of no kind.
    static std::string KindOfId(int id);

protected:
    void Awake() override;

private:
    Routine LogFromNotificationEvent();
};
