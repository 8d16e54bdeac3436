#pragma once
#include <functional>

#include "services/GameServicesSignedIn.h"

// The game's side of the platform games service (GamesService::Current()). Callbacks arrive on the
// main thread, a few frames after the call; a device without the service answers NotSignedIn at once.
class KVGameServicesManager {
public:
    using SignInCallback = std::function<void(GameServicesSignedIn)>;

    // Activates the platform games service; later calls do nothing.
    static void Create();
    // Signs in (silently when fromUserInput is false) and invokes the callback once with the outcome;
    // a service that never answers never invokes it.
    static void SignIn(bool fromUserInput, SignInCallback callback);
    static GameServicesSignedIn IsSignedIn() { return state; }

    static void ResetForTests();

private:
    static inline bool created = false;
    static inline GameServicesSignedIn state = GameServicesSignedIn::NotSignedIn;
};
