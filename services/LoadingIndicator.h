#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "services/RewardedAdsBuy.h"
#include "services/RewardedVideoType.h"

// The wait spinner in front of every rewarded advert, one component of the persistent scene. Main thread.
//
// It holds one open request at a time, with an id the advert layer's callbacks carry: the request ends
// with at most one completion or failure broadcast, and a second or late callback acts nowhere. A request
// whose answer never comes is ended as a failure by a watchdog.
class LoadingIndicator : public Component {
public:
    static inline Ref<LoadingIndicator> instance;

    // Longest wait for a loaded advert before the not-loaded message; seconds of frame time.
    static constexpr float ReadyWaitSeconds = 1.0f;
    // How long after the advert left the screen and focus came back its answer may still come; real seconds.
    static constexpr double AnswerGraceSeconds = 1.0;
    // Longest a shown advert may go without an answer; real seconds.
    static constexpr double WatchdogSeconds = 120.0;

    LoadingIndicator() {
        if (!instance) instance = this;
    }
    ~LoadingIndicator() override {
        if (instance.Get() == this) instance.Reset();
    }

    // Shows the wait panel and plays a rewarded advert of that type; ignored while an advert shows or a
    // request is open. With a label the completion goes out only through RewardedAdComplete2.
    static void Show(RewardedVideoType type, RewardedAdsBuy::Type buyType = RewardedAdsBuy::Type::PetBuyAd,
                     std::string* label = nullptr);

    // The wait panel is shown.
    bool IsWaitingIndicatorActive() const { return panelShown; }
    bool IsSpinning() const { return isButtonShown; }
    // The id of the open request; 0 when none.
    int OpenRequest() const { return openRequest; }
    RewardedVideoType RequestType() const { return videoType; }
    // Callbacks that came for a request already ended.
    int IgnoredAnswers() const { return ignoredAnswers; }
    // The id of the request the last completion or failure broadcast answered; 0 before any.
    int AnsweredRequest() const { return answeredRequest; }

    // Raised with the purpose when a rewarded advert without a label has been watched to the end.
    Signal<RewardedVideoType> RewardedAdComplete;
    // Raised with the purpose, the buy type and the caller's label when an advert asked with a label has
    // been watched to the end.
    Signal<RewardedVideoType, RewardedAdsBuy::Type, std::string*> RewardedAdComplete2;
    // Raised with the purpose when the advert could not be shown, was left early, or never answered.
    Signal<RewardedVideoType> RewardedAdFailed;

    Ref<GameObject> panel;
    // Spinner speed, degrees per second.
    float rotateSpeed = 3000.0f;
    float spinnerAngle = 0.0f;

protected:
    void Update() override;

private:
    Routine Wait(int id);
    void OnAdComplete(int id);
    void OnAdFailed(int id);
    // False, counted and logged, for an answer to a request that has ended.
    bool AnswersOpenRequest(int id, const char* what);
    // Ends the open request: the panel goes, navigation is allowed again and adShowing is cleared.
    void EndRequest();
    // The not-loaded message and the failure broadcast, so the asker can carry on.
    void GiveUp();
    void SetPanel(bool shown);

    RewardedVideoType videoType = RewardedVideoType::StandardGiftBox;
    RewardedAdsBuy::Type rewardedAdsBuyType = RewardedAdsBuy::Type::PetBuyAd;
    std::string* adText = nullptr;
    bool panelShown = false;
    bool isButtonShown = false;
    int openRequest = 0;
    int lastRequest = 0;
    double shownAt = -1.0;  // real time of the layer's Show for the open request; negative before
    int ignoredAnswers = 0;
    int answeredRequest = 0;
};
