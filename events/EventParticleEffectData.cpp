/*
 * Counts the event tokens collected in a run and shows the count. The static newRun flag is
 * consumed by OnEnable or Update, whichever sees it first, and that sets the count back to zero; a
 * landed flight then hides the flying picture and adds one. EventSetUp chooses between the token
 * window and the shield window.
 */
#include "events/EventParticleEffectData.h"

#include <string>

#include "core/SaveData.h"
#include "events/EventData.h"
#include "events/SeasonalEventEffect.h"

void EventParticleEffectData::Awake() {
    Instance = this;
    if (!particleRenderer) particleRenderer = gameObject().GetComponent<Image>();
    if (Image* image = particleRenderer.Get()) image->SetEnabled(false);
}

void EventParticleEffectData::OnDestroy() {
    // A newer counter that has already taken Instance over stays registered.
    if (Instance.Get() == this) Instance.Reset();
}

void EventParticleEffectData::OnEnable() {
    if (newRun) StartNewRun();
}

void EventParticleEffectData::Update() {
    // The run may start while the counter already shows.
    if (newRun) StartNewRun();
}

void EventParticleEffectData::StartNewRun() {
    if (tokenNumOnRun) tokenNumOnRun->text = std::to_string(0);
    tokensCollected = 0;
    // Cleared here so that Update, which looks at the flag each frame, resets the count once per
    // run.
    newRun = false;
    const bool shown = EventData::EventActive && SaveData::CompletedTutorial();
    for (GameObject* object : {eventIcon.Get(), eventWindow.Get()})
        if (object) object->SetActive(shown);
    if (tokenNumOnRun) tokenNumOnRun->gameObject().SetActive(shown);
}

void EventParticleEffectData::EventSetUp() {
    const bool event = EventData::EventActive && SaveData::CompletedTutorial();
    EventData* events = EventData::Instance.Get();
    // The icon is requested even with no event running, so the calendar can keep the image and
    // skin it later.
    if (GameObject* icon = eventIcon.Get())
        if (Image* image = icon->GetComponent<Image>(); image && events) events->SetEventIcon(image);
    if (eventIcon) eventIcon->SetActive(event);
    if (eventWindow) eventWindow->SetActive(event);
    if (shieldWindow) shieldWindow->SetActive(!event);
    if (!event && tokenNumOnRun) tokenNumOnRun->text.clear();
    if (SeasonalEventEffect* flight = SeasonalEventEffect::Instance.Get()) flight->SetParticleColor();
    tokensCollected = 0;
}

void EventParticleEffectData::TrailFinished() {
    if (Image* image = particleRenderer.Get()) {
        image->sprite = particleEffectFirstImg;
        image->SetEnabled(false);
    }
    ++tokensCollected;
    if (tokenNumOnRun) tokenNumOnRun->text = std::to_string(tokensCollected);
}
