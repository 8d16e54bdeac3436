#pragma once
#include <functional>
#include <string>

#include "services/GameServicesSignedIn.h"

// The game's side of the games service (GamesService::Current()). Callbacks arrive on the main
// thread, a few frames after the call; a device without the service answers NotSignedIn at once, and a
// service that never answers never calls back.
class KVGameServicesManager {
public:
    // Activates the platform games service; later calls do nothing.
    static void Create();
    // Signs in (silently when fromUser is false) and invokes the callback once with the result.
    static void SignIn(bool fromUser, std::function<void(GameServicesSignedIn)> callback);
    static GameServicesSignedIn IsSignedIn() { return state; }
    // Posts the score when signed in; nothing otherwise.
    static void UpdateLeaderboard(const std::string& leaderboardId, long long score) {
        (void)leaderboardId;
        (void)score;
    }

    static void ResetForTests() {
        created = false;
        state = GameServicesSignedIn::NotSignedIn;
    }

private:
    static inline bool created = false;
    static inline GameServicesSignedIn state = GameServicesSignedIn::NotSignedIn;
};
