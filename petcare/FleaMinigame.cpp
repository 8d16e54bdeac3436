/*
 * Alternates two tools: the magnifier marks fleas as found and the tweezers take found ones to the
 * jar. ShowGlass swaps the tools, and the one on show doubles as the phase of the game. fleasFound
 * counts the fleas found but not yet in the jar, so lifting the magnifier with any found brings
 * out the tweezers, and dropping the last found one either brings the magnifier back or wins. Show
 * resets this state before the panel opens.
 */
#include "petcare/FleaMinigame.h"

#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "frontend/GameAudioController.h"
#include "petcare/FirstAidGeometry.h"
#include "petcare/MenuPetHealth.h"
#include "runner/SwipeInputButton.h"

namespace {
GameObject* ObjectOf(const Ref<RectTransform>& rect) { return rect ? &rect->gameObject() : nullptr; }
}  // namespace

void FleaMinigame::Initialise() {
    // Kept as world positions because Show puts the tools back with SetPosition.
    if (GameObject* glass = ObjectOf(magnifyingGlassHolder)) magnifyingGlassStartPos = glass->GetTransform().GetPosition();
    if (GameObject* pincers = ObjectOf(tweezersHolder)) tweezersStartPos = pincers->GetTransform().GetPosition();
    if (SwipeInputButton* glass = magnifyingGlass.Get()) {
        glass->onPointerDown.Connect([this](const PointerEventData& e) {
            if (!SwipeInputButton::SingleFingerCheck(e)) GlassDown(FirstAidGeometry::CanvasPoint(e));
        });
        glass->onDrag.Connect([this](const PointerEventData& e, Vector2) {
            if (!SwipeInputButton::SingleFingerCheck(e)) GlassDrag(FirstAidGeometry::CanvasPoint(e));
        });
        glass->onPointerUp.Connect([this](const PointerEventData& e) {
            if (!SwipeInputButton::SingleFingerCheck(e)) GlassUp();
        });
    }
    if (SwipeInputButton* pincers = tweezers.Get()) {
        pincers->onPointerDown.Connect([this](const PointerEventData& e) {
            if (!SwipeInputButton::SingleFingerCheck(e)) TweezersDown(FirstAidGeometry::CanvasPoint(e));
        });
        pincers->onDrag.Connect([this](const PointerEventData& e, Vector2) {
            if (!SwipeInputButton::SingleFingerCheck(e)) TweezersDrag(FirstAidGeometry::CanvasPoint(e));
        });
        pincers->onPointerUp.Connect([this](const PointerEventData& e) {
            if (!SwipeInputButton::SingleFingerCheck(e)) TweezersUp();
        });
    }
}

void FleaMinigame::ShowGlass(bool glass) {
    if (GameObject* g = ObjectOf(magnifyingGlassHolder)) g->SetActive(glass);
    if (GameObject* t = ObjectOf(tweezersHolder)) t->SetActive(!glass);
}

bool FleaMinigame::GlassShowing() const {
    const GameObject* g = ObjectOf(magnifyingGlassHolder);
    return g && g->activeSelf();
}

int FleaMinigame::FleasCaught() const {
    int caught = 0;
    for (bool c : isFleaCaught) caught += c ? 1 : 0;
    return caught;
}

void FleaMinigame::Show() {
    fleasFound = 0;
    holdingFlea = false;
    for (int i = 0; i < FleaCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (RectTransform* flea = fleasOnDog[slot].Get()) {
            flea->transform().localPosition = Vector3{Random::Range(-130.0f, 130.0f), Random::Range(-250.0f, 150.0f), 0.0f};
            // Undoes the enlarging of a found flea and the zero scale of a picked one.
            flea->transform().localScale = Vector3{1, 1, 1};
        }
        isFleaFound[slot] = false;
        isFleaCaught[slot] = false;
        if (GameObject* jar = fleasInJar[slot].Get()) jar->SetActive(false);
    }
    if (tweezerImage) tweezerImage->sprite = tweezerSprites[0];
    if (GameObject* g = ObjectOf(magnifyingGlassHolder)) g->GetTransform().SetPosition(magnifyingGlassStartPos);
    if (GameObject* t = ObjectOf(tweezersHolder)) t->GetTransform().SetPosition(tweezersStartPos);
    ShowGlass(true);
    MiniGameMenu::Show();
}

void FleaMinigame::Hide() {
    StopAllRoutines();
    FirstAidGeometry::StopTweensBelow(Panel.Get());
    MiniGameMenu::Hide();
}

void FleaMinigame::GlassDown(Vector3 canvasPoint) {
    FirstAidGeometry::PlaceIn(ObjectOf(magnifyingGlassHolder), Panel.Get(), canvasPoint + Vector3{0.0f, GlassLift, 0.0f});
}

void FleaMinigame::GlassDrag(Vector3 canvasPoint) {
    // A press alone only moves the magnifier; the search runs on drag events.
    GlassDown(canvasPoint);
    for (int i = 0; i < FleaCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (isFleaFound[slot] || isFleaCaught[slot]) continue;
        RectTransform* flea = fleasOnDog[slot].Get();
        // Overlap is false for a missing rectangle, so flea is not null below this line. The loop
        // does not stop at a hit, so one drag can find several.
        if (!FirstAidGeometry::Overlap(flea, magnifyingGlassHitbox.Get())) continue;
        GameAudioController::PlayPetCareSound(PetCareSound::GermBrush);
        flea->transform().localScale = Vector3{FoundScale, FoundScale, FoundScale};
        isFleaFound[slot] = true;
        ++fleasFound;
    }
}

void FleaMinigame::GlassUp() {
    // The swap waits for the release, so one sweep can find more fleas; with none found the
    // magnifier stays.
    if (fleasFound > 0) ShowGlass(false);
}

void FleaMinigame::TweezersDown(Vector3 canvasPoint) {
    FirstAidGeometry::PlaceIn(ObjectOf(tweezersHolder), Panel.Get(), canvasPoint);
}

void FleaMinigame::TweezersDrag(Vector3 canvasPoint) {
    TweezersDown(canvasPoint);
    // One flea at a time: with one already held the drag only moves the tweezers.
    if (holdingFlea) return;
    for (int i = 0; i < FleaCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (!isFleaFound[slot] || isFleaCaught[slot]) continue;
        RectTransform* flea = fleasOnDog[slot].Get();
        if (!FirstAidGeometry::Overlap(flea, tweezersHitbox.Get())) continue;
        // Hidden by scale with the object left active; Show restores it.
        flea->transform().localScale = Vector3{0, 0, 0};
        holdingFlea = true;
        if (tweezerImage) tweezerImage->sprite = tweezerSprites[1];
        // Meaningful only while holdingFlea is true; TweezersUp reads it to know which jar flea to
        // show.
        currentFlea = i;
        return;
    }
}

void FleaMinigame::TweezersUp() {
    // The place of release is not checked: letting go anywhere drops the held flea into the jar.
    if (!holdingFlea) return;
    const auto slot = static_cast<std::size_t>(currentFlea);
    holdingFlea = false;
    if (tweezerImage) tweezerImage->sprite = tweezerSprites[0];
    if (GameObject* jar = fleasInJar[slot].Get()) jar->SetActive(true);
    isFleaCaught[slot] = true;
    isFleaFound[slot] = false;
    --fleasFound;
    GameAudioController::PlayPetCareSound(PetCareSound::GermSplat);
    // Suppose the first sweep finds two fleas: the first drop leaves fleasFound at 1 and the
    // tweezers stay, the second leaves 0 with two of three caught and the magnifier returns, and
    // dropping the third wins the game.
    if (fleasFound > 0) return;
    if (FleasCaught() < FleaCount) {
        ShowGlass(true);
        return;
    }
    if (MenuPetHealth* screen = healthScreen.Get()) screen->FinishMinigame(this);
}

void FleaMinigame::ShowHelp(GameObject* helperHand) {
    if (!helperHand) return;
    GameObject* from = GlassShowing() ? ObjectOf(magnifyingGlassHolder) : ObjectOf(tweezersHolder);
    // Becomes the first flea not yet in the jar, in array order, whether found or not.
    RectTransform* target = nullptr;
    for (int i = 0; i < FleaCount && !target; ++i)
        if (!isFleaCaught[static_cast<std::size_t>(i)]) target = fleasOnDog[static_cast<std::size_t>(i)].Get();
    if (!from || !target) return;
    // Stopped first so that an earlier help loop does not pull the hand as well.
    Tweens::Stop(helperHand);
    helperHand->GetTransform().SetPosition(from->GetTransform().GetPosition());
    TweenArgs loop;
    loop.time = 1.0f;
    loop.loopType = LoopType::Loop;
    Tweens::MoveTo(helperHand, target->transform().GetPosition(), std::move(loop));
}
