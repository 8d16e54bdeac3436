#pragma once

// The advert manager's state, as the game reads it.
class KVAdMobManager {
public:
    static inline bool CreationStatus = false;

    struct Banner {
        static inline bool IsBannerShowing = false;
    };
    struct Interstitial {
        static inline bool IsOpen = false;
        static inline bool IsReady = false;
    };

    static void ResetForTests() {
        CreationStatus = false;
        Banner::IsBannerShowing = false;
        Interstitial::IsOpen = false;
        Interstitial::IsReady = false;
    }
};
