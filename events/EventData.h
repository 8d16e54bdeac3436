#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TestResets.h"
#include "events/SeasonalEvent.h"

class Image;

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
    // Puts the current event's token icon (eventIcons) on the image and keeps the image, so that
    // ApplyEventIcons puts the icon of a new event on it; nothing is put while no event is set.
    void SetEventIcon(Image* image);
    // Called when the current event changes.
    void ApplyEventIcons();

    SeasonalEvent currentEvent = SeasonalEvent::None;
    bool spendWindowOpen = false;
    std::map<SeasonalEvent, std::string> eventModels;
    // Sprite ids of the events' token icons.
    std::map<SeasonalEvent, std::string> eventIcons;

    bool Started() const { return onStartRan; }

    static void ResetForTests() { EventActive = false; }

private:
    void PutEventIcon(Image& image) const;

    bool onStartRan = false;
    std::vector<Ref<Image>> iconImages;
};
HOPLARK_TEST_RESET(Game, EventData, &EventData::ResetForTests);
