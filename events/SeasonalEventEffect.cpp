/*
 * Times a token's flight with a countdown of game time and reports its end to the run's counter.
 * ShowEventEffect starts the countdown, Update runs it down and TokenCollected ends it; the shared
 * isAnimationFinished flag keeps a flight from being reported twice.
 */
#include "events/SeasonalEventEffect.h"

#include "engine/Image.h"
#include "engine/Time.h"
#include "events/EventData.h"
#include "events/EventParticleEffectData.h"

void SeasonalEventEffect::ShowEventEffect() {
    EventParticleEffectData* counter = EventParticleEffectData::Instance.Get();
    if (!isAnimationFinished || !counter) return;
    if (Image* image = counter->particleRenderer.Get()) image->SetEnabled(true);
    isAnimationFinished = false;
    remaining = FlightSeconds;
    ++flights;
}

void SeasonalEventEffect::Update() {
    if (isAnimationFinished) return;
    remaining -= Time::deltaTime();
    if (remaining <= 0.0f) TokenCollected();
}

void SeasonalEventEffect::TokenCollected() {
    if (isAnimationFinished) return;
    if (EventParticleEffectData* counter = EventParticleEffectData::Instance.Get()) counter->TrailFinished();
    // Set even when the counter is gone, so that a flight whose counter has disappeared cannot
    // block later ones.
    isAnimationFinished = true;
}

void SeasonalEventEffect::SetParticleColor() {
    EventParticleEffectData* counter = EventParticleEffectData::Instance.Get();
    const EventData* events = EventData::Instance.Get();
    if (!counter || !events || events->currentEvent == SeasonalEvent::None) return;
    // The first entry for the current event decides; if none matches, the colour stays as it was.
    for (const auto& entry : counter->eventParticleColors)
        if (entry.eventType == events->currentEvent) {
            if (Image* image = counter->particleRenderer.Get()) image->color = entry.color;
            return;
        }
}
