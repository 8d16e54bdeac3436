#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneEnums.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TestResets.h"
#include "platform/GameServicesSignedIn.h"

class GameObject;

// Brings the process up in the scene "PersistentManagers": at creation the process settings, then one
// start-up step per frame (services, level tables, remote configuration, sign-in, cover image, cloud
// save, live events, adverts) and finally "Main" through the loading screen. Every wait on an outside
// service is bounded by waitTimeoutSeconds of real time; on expiry start-up logs it, disowns the
// answers still out and goes on with what it has. The first-connection dialog is the player's to
// answer: no bound runs while it asks. Main thread only.
class PersistentManagerLoader : public Component {
public:
    static inline Ref<PersistentManagerLoader> instance;
    // True while the start-up sign-in waits for its answer.
    static inline bool loadingGamesServices = false;
    // The scene start-up ends in: the house, or the level editor (hoplark --editor).
    static inline SceneEnums sceneAfterStartUp = SceneEnums::Main;

    // Scene references, set by the scene builder.
    Ref<GameObject> persistentCanvas;
    Ref<GameObject> initialCamera;
    Ref<GameObject> iapBlocker;
    Ref<GameObject> notchAdjusterRect;

    // Real seconds a start-up wait on an outside service (fetch, sign-in, cloud load, level tables)
    // lasts before start-up goes on without it.
    float waitTimeoutSeconds = 10.0f;

    // One line per start-up step (1 to 21, every one), in order: the step's number, the frame it ran
    // in and what it did.
    struct StepRecord {
        int step = 0;
        int frame = 0;
        std::string text;
    };
    const std::vector<StepRecord>& Steps() const { return steps; }
    bool Finished() const { return finished; }

    // Called once by the billing layer when the store is initialised.
    static void PostBillingInit();
    // The store's subscription state and the pass check, once the cloud record is loaded.
    static void ApplyStoreState(int generation);
    static inline int storeStateGeneration = 0;
    // Called by the billing layer when a purchase starts (true) or ends (false) pending.
    static void IAPBlockerCallback(bool activate);

    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine LoadPersistentManagers();
    void Record(int step, std::string text);
    static void OnSignedIn(GameServicesSignedIn state);
    bool Expired(double deadline) const;
    double Deadline() const;

    std::vector<StepRecord> steps;
    bool finished = false;
};
HOPLARK_TEST_RESET(Game, PersistentManagerLoader, &PersistentManagerLoader::ResetForTests);
