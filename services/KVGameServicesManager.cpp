#include "services/KVGameServicesManager.h"

#include "core/KVDebug.h"
#include "services/GamesService.h"

void KVGameServicesManager::Create() {
    if (created) return;
    created = true;
    GamesService* service = GamesService::Current();
    if (!service || !service->IsSupported()) {
        KVDebug::LogWarning("KVGameServicesManager:: no games service on this device");
        return;
    }
    service->Activate(KVDebug::isDevBuild);
}

void KVGameServicesManager::SignIn(bool fromUser, std::function<void(GameServicesSignedIn)> callback) {
    GamesService* service = GamesService::Current();
    if (!service || !service->IsSupported()) {
        state = GameServicesSignedIn::NotSignedIn;
        if (callback) callback(state);
        return;
    }
    state = GameServicesSignedIn::StillSigningIn;
    service->Authenticate(fromUser, [callback = std::move(callback)](GamesServiceStatus status) {
        state = status == GamesServiceStatus::Success ? GameServicesSignedIn::SignedIn : GameServicesSignedIn::NotSignedIn;
        if (status != GamesServiceStatus::Success) {
            KVDebug::LogWarning(std::string("KVGameServicesManager:: sign-in failed: ") + GamesServiceStatusName(status));
        }
        if (callback) callback(state);
    });
}
