#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "frontend/Notification.h"

// The banner that drops from the top of the screen to announce an achievement: 0.5 s in, 3 s of game
// time on screen, 0.5 s out, then 0.8 s of real time before the next. Requests queue first in first
// out and never overlap. Below a top banner advert it drops further. Main thread.
class InGameNotification : public Component {
public:
    // The banner created last; empty once it is destroyed.
    static inline Ref<InGameNotification> instance;

    bool isTop = true;
    bool currentlyShowingNotification = false;
    Ref<Label> notificationTitle, notificationDescription, wordBlack, wordWhite;
    std::vector<Notification> notificationQueue;
    Ref<Image> notificationImage;
    Ref<CanvasGroup> notificationPanel;
    Ref<RectTransform> recTransform;
    // Icon per NotificationImage value.
    std::array<std::string, 4> notificationSprite;
    const RealSeconds waitForDoubleTweenTime{0.8f};
    Vector3 origNotificationPos{0.0f, 120.0f, 0.0f};
    Vector3 notificationDropDownPos = origNotificationPos + Vector3{0.0f, -180.0f, 0.0f};

    InGameNotification();
    ~InGameNotification() override;

    // The texts of the two keys, with the reward text as their "reward" variable.
    void ShowNotification(const std::string& titleKey, const std::string& descriptionKey, NotificationImage image,
                          const std::string& rewardText);
    void DisplayLetterNotification();
    // Works the queue until it is empty.
    void ShowDropDown();

private:
    void Enqueue(Notification n);
    Routine DropDown(std::function<void()> finish);
    Routine Slide(bool inward, bool advertOnTop);
};
