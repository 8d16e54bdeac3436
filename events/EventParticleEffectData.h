#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/TestResets.h"
#include "services/SeasonalEvent.h"

// The run screen's event-token counter: shows the tokens whose flight has landed in this run, or the
// shield counter when no event runs. Main thread.
class EventParticleEffectData : public Component {
public:
    struct EventParticleColor {
        SeasonalEvent eventType = SeasonalEvent::None;
        Color color = Color::white();
    };

    static inline Ref<EventParticleEffectData> Instance;
    // Set at every run start: the counter starts again from 0 when it next shows.
    static inline bool newRun = false;

    std::vector<EventParticleColor> eventParticleColors;
    // The flight's picture; hidden between flights.
    Ref<Image> particleRenderer;
    std::string particleEffectFirstImg;
    Ref<Label> tokenNumOnRun;
    Ref<GameObject> eventIcon, eventWindow, shieldWindow;
    int tokensCollected = 0;

    // The event counter with an active event and the first-run tutorial done, else the shield counter.
    void EventSetUp();
    // A flight has landed: one token more on screen.
    void TrailFinished();

    static void ResetStatics() { newRun = false; }

protected:
    void Awake() override;
    // The run screen's first show.
    void Start() override { EventSetUp(); }
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartNewRun();
};
HOPLARK_TEST_RESET(Game, EventParticleEffectData, &EventParticleEffectData::ResetStatics);
