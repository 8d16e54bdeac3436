#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "events/SeasonalEvent.h"

// The live-event manager of the persistent scene. Main thread.
class EventData : public Component {
public:
    // Set while the manager exists; it exists before the start-up step that starts it.
    static inline Ref<EventData> Instance;
    // A live event is running; event tokens are placed and kept on the course only then.
    static inline bool EventActive = false;

    EventData() { Instance = this; }
    ~EventData() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // Once per process (later calls do nothing): keeps the manager across scene loads, works out the
    // event dates and picks the event.
    void OnStart();
    // A live event runs or its token spend window is open.
    bool EventActiveOrSpend() const { return EventActive || spendWindowOpen; }
    // Asset address of the current event's token model: none without an event, empty when the
    // list has no entry for it.
    std::optional<std::string> TokenModelAddress() const;

    SeasonalEvent currentEvent = SeasonalEvent::None;
    bool spendWindowOpen = false;
    std::map<SeasonalEvent, std::string> eventModels;

    bool Started() const { return onStartRan; }

    static void ResetForTests() { EventActive = false; }

private:
    bool onStartRan = false;
};
