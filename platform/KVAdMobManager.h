#pragma once
#include "engine/TestResets.h"
#include "platform/KVAdMobCreationStatus.h"
#include "platform/KVBannerPosition.h"

// The advert manager's state, as the game reads it. The local advert layer (LocalAdverts) keeps it.
class KVAdMobManager {
public:
    static inline KVAdMobCreationStatus CreationStatus = KVAdMobCreationStatus::NotCreated;
    // Callers treat any status other than NotCreated as created.
    static bool IsCreated() { return CreationStatus != KVAdMobCreationStatus::NotCreated; }

    // The layer's calls on the banner are LocalAdverts::ShowBanner and its neighbours.
    struct Banner {
        static inline bool IsLoaded = false;
        static inline bool IsBannerShowing = false;
        static inline KVBannerPosition Position = KVBannerPosition::Bottom;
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
        Banner::IsLoaded = false;
        Banner::IsBannerShowing = false;
        Banner::Position = KVBannerPosition::Bottom;
        Interstitial::IsOpen = false;
        Interstitial::IsReady = false;
        Rewarded::IsReady = false;
    }
};
HOPLARK_TEST_RESET(Services, KVAdMobManager, &KVAdMobManager::ResetForTests);
