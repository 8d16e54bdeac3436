#pragma once
#include "engine/TestResets.h"
#include "services/KVAdMobCreationStatus.h"

// The advert manager's state, as the game reads it. The local advert layer (LocalAdverts) keeps it.
class KVAdMobManager {
public:
    static inline KVAdMobCreationStatus CreationStatus = KVAdMobCreationStatus::NotCreated;
    // Callers treat any status other than NotCreated as created.
    static bool IsCreated() { return CreationStatus != KVAdMobCreationStatus::NotCreated; }

    struct Banner {
        static inline bool IsBannerShowing = false;
    };
    struct Interstitial {
        static inline bool IsOpen = false;
        static inline bool IsReady = false;
    };
    struct Rewarded {
        static inline bool IsReady = false;
    };

    static void ResetForTests() {
        CreationStatus = KVAdMobCreationStatus::NotCreated;
        Banner::IsBannerShowing = false;
        Interstitial::IsOpen = false;
        Interstitial::IsReady = false;
        Rewarded::IsReady = false;
    }
};
HOPLARK_TEST_RESET(Services, KVAdMobManager, &KVAdMobManager::ResetForTests);
