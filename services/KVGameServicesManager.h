#pragma once
#include <functional>
#include <string>

#include "services/GameServicesSignedIn.h"

// The game's side of the games service. Callbacks arrive on the main thread.
class KVGameServicesManager {
public:
    static void Create() { created = true; }
    // Signs in (silently when fromUser is false) and invokes the callback once with the result.
    static void SignIn(bool fromUser, std::function<void(GameServicesSignedIn)> callback) {
        (void)fromUser;
        if (callback) callback(state);
    }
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
