/*
 * Queues announcements and shows them one after another on a single sliding panel. Both public
 * request methods build a Notification and pass it to Enqueue, which starts a drop only if none is
 * showing. DropDown takes the front entry, runs the slides as separate routines, and at its end
 * calls back into ShowDropDown, so the chain goes on until the queue is empty.
 * currentlyShowingNotification is what keeps a second chain from starting meanwhile.
 */
#include "frontend/InGameNotification.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/TempData.h"
#include "engine/Localization.h"
#include "events/DailyTaskManager.h"
#include "frontend/MenuLinks.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuPlay.h"
#include "services/AdAdjuster.h"

InGameNotification::InGameNotification() { instance = this; }

InGameNotification::~InGameNotification() {
    // A later banner may have taken over the reference, so only its current holder clears it.
    if (instance.Get() == this) instance.Reset();
}

void InGameNotification::ShowNotification(const std::string& titleKey, const std::string& descriptionKey,
                                          NotificationImage image, const std::string& rewardText) {
    const Localization::Arguments args{{std::string(GameConstants::LocalizationKeys::primaryArgument), rewardText}};
    Notification n;
    n.Title = Localization::Format(titleKey, args);
    n.Description = Localization::Format(descriptionKey, args);
    n.NotifImage = image;
    Enqueue(std::move(n));
}

void InGameNotification::DisplayLetterNotification() {
    Notification n;
    n.Title = Localization::Get(GameConstants::LocalizationKeys::dailyEventButton);
    if (const DailyTaskManager* words = DailyTaskManager::Manager.Get()) {
        n.WordOfTheDayBlack = words->currentWord;
        n.WordOfTheDayWhite = words->GetCurrentProgress();
    }
    n.NotifImage = NotificationImage::Star;
    Enqueue(std::move(n));
}

void InGameNotification::Enqueue(Notification n) {
    notificationQueue.push_back(std::move(n));
    if (!currentlyShowingNotification) ShowDropDown();
}

void InGameNotification::ShowDropDown() {
    // While the component is inactive the request stays in the queue, and a later call made while
    // it is active works it off.
    if (!IsActiveAndEnabled()) return;
    StartRoutine(DropDown([this] { ShowDropDown(); }));
}

Routine InGameNotification::DropDown(std::function<void()> finish) {
    if (CanvasGroup* panel = notificationPanel.Get()) panel->alpha = 1.0f;
    // The end of the chain: the panel turns transparent and the next Enqueue may start a new drop.
    if (notificationQueue.empty()) {
        currentlyShowingNotification = false;
        if (CanvasGroup* panel = notificationPanel.Get()) panel->alpha = 0.0f;
        co_return;
    }
    MenuLinks::Play(MenuLinks::Sound::MissionComplete);
    // Taken out of the queue before the waits, so requests that arrive meanwhile cannot disturb
    // this entry.
    Notification n = std::move(notificationQueue.front());
    notificationQueue.erase(notificationQueue.begin());
    if (Label* l = notificationDescription.Get()) l->text = n.Description;
    if (Label* l = notificationTitle.Get()) l->text = n.Title;
    if (Label* l = wordBlack.Get()) l->text = n.WordOfTheDayBlack;
    if (Label* l = wordWhite.Get()) l->text = n.WordOfTheDayWhite;
    // The enum value is the index, so the sprite order must follow the enum and its values must
    // stay within 0 to 3.
    if (Image* icon = notificationImage.Get()) icon->sprite = notificationSprite[static_cast<std::size_t>(n.NotifImage)];
    StartRoutine(Slide(true, isTop));
    currentlyShowingNotification = true;
    // The slide runs alongside, so this wait includes the half second the panel needs to come in.
    co_await GameConstants::WaitTimers::waitForThree;
    StartRoutine(Slide(false, isTop));
    co_await waitForDoubleTweenTime;
    currentlyShowingNotification = false;
    if (finish) finish();
}

Routine InGameNotification::Slide(bool inward, bool advertOnTop) {
    Vector3 shown = notificationDropDownPos;
    // Only the shown position moves. With the default -60 and a padded banner height of 100, the
    // panel stops at -160.
    if (advertOnTop && AdAdjuster::GetBannerHeight()) {
        NMenuManager* manager = NMenuManager::Manager.Get();
        MenuPlay* play = manager ? manager->menuPlay.Get() : nullptr;
        if (AdAdjuster* adjuster = play ? play->adAdjuster.Get() : nullptr) shown.y -= adjuster->PaddedBannerHeightBottom();
    }
    Vector3 from = inward ? origNotificationPos : shown;
    Vector3 to = inward ? shown : origNotificationPos;
    float t = 0.0f;
    while (t < 1.0f) {
        // Two units per second make a slide of half a second. Frames of 0.15 s give t = 0.3, 0.6,
        // 0.9 and 1.2; the clamp turns the last into 1, so the panel ends exactly on its target.
        t += 2.0f * TempData::deltaTime;
        Vector3 p = Vector3::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
        if (RectTransform* rt = recTransform.Get()) rt->SetAnchoredPosition({p.x, p.y});
        co_await EndOfFrame();
    }
}
