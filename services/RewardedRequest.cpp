/*
 * Ties a screen to the advert it asked for by the spinner's request number. Ask stores the number
 * and kind; Answers compares them with the request just answered and clears the id on a match, so
 * a second call returns false.
 */
#include "services/RewardedRequest.h"

#include "services/LoadingIndicator.h"

RewardedRequest::~RewardedRequest() {
    if (LoadingIndicator* spinner = source.Get()) spinner->RewardedAdComplete.Disconnect(connection);
}

void RewardedRequest::Listen(std::function<void(RewardedVideoType)> listener) {
    LoadingIndicator* spinner = LoadingIndicator::instance.Get();
    // While the first spinner lives, a second call is ignored and the first listener stays.
    if (!spinner || source) return;
    source = spinner;
    connection = spinner->RewardedAdComplete.Connect(std::move(listener));
}

void RewardedRequest::Ask(RewardedVideoType type) {
    LoadingIndicator* spinner = LoadingIndicator::instance.Get();
    const int before = spinner ? spinner->OpenRequest() : 0;
    LoadingIndicator::Show(type);
    // Another request already open (or an advert on screen): the flow ignored this one.
    id = spinner && before == 0 ? spinner->OpenRequest() : 0;
    kind = type;
}

bool RewardedRequest::Answers(RewardedVideoType type) {
    const LoadingIndicator* spinner = LoadingIndicator::instance.Get();
    if (id == 0 || type != kind || !spinner || spinner->AnsweredRequest() != id) return false;
    id = 0;
    return true;
}
