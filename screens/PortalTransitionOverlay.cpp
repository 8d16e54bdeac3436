/*
 * Fades a white image in over the screen, holds it for a second and fades it out, with at most one
 * routine running. Show and Hide stop the routine whose handle is in running before they start
 * theirs. A finished fade-in passes control to the menu manager, or straight to Hide when there is
 * none.
 */
#include "screens/PortalTransitionOverlay.h"

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "frontend/NMenuManager.h"

Image* PortalTransitionOverlay::Fade() {
    if (!imgFade) {
        if (GameObject* panel = Panel.Get()) {
            Image* image = panel->GetComponent<Image>();
            imgFade = image ? image : panel->AddComponent<Image>();
        }
    }
    return imgFade.Get();
}

float PortalTransitionOverlay::Opacity() const {
    const Image* image = imgFade.Get();
    return image ? image->color.a : 0.0f;
}

void PortalTransitionOverlay::Show() {
    if (running) StopRoutine(running);
    running = StartRoutine(ShowRoutine());
}

void PortalTransitionOverlay::Hide() {
    if (running) StopRoutine(running);
    running = StartRoutine(HideRoutine());
}

void PortalTransitionOverlay::Clear() {
    if (running) StopRoutine(running);
    running = 0;
    if (Image* image = Fade()) image->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

Routine PortalTransitionOverlay::ShowRoutine() {
    if (GameObject* panel = Panel.Get()) panel->SetActive(true);
    co_await NextFrame();
    float t = 0.0f;
    while (t < halfFadeDuration) {
        if (TempData::gameState == GameState::Playing) {
            t += TempData::deltaTime;
            // Alpha is twice the elapsed time: 0.25 s gives 0.5, and it is full at 0.5 s, the
            // default halfFadeDuration.
            if (Image* image = Fade()) image->color = Color{1.0f, 1.0f, 1.0f, std::min(1.0f, 2.0f * t)};
        }
        co_await NextFrame();
    }
    co_await GameConstants::WaitTimers::waitForOneSecond;
    // Cleared before handing over, so that Hide does not stop the very routine that is calling it.
    running = 0;
    if (NMenuManager* menus = NMenuManager::Manager.Get())
        menus->HidePortalTransistion();
    else
        Hide();
}

Routine PortalTransitionOverlay::HideRoutine() {
    float t = 0.0f;
    while (t < halfFadeDuration) {
        if (TempData::gameState == GameState::Playing) {
            t += TempData::deltaTime;
            if (Image* image = Fade()) image->color = Color{1.0f, 1.0f, 1.0f, std::max(0.0f, 1.0f - 2.0f * t)};
        }
        co_await NextFrame();
    }
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
    running = 0;
}
