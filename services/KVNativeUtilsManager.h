#pragma once

// Native utility queries of the device layer.
class KVNativeUtilsManager {
public:
    // True in the in-house development build (HOPLARK_DEV_BUILD), false in store builds.
    static bool IsInHouseDevBuild() {
#ifdef HOPLARK_DEV_BUILD
        return true;
#else
        return false;
#endif
    }
};
