#pragma once

// Native utility queries of the device layer.
class KVNativeUtilsManager {
public:
    // True in the in-house development build, false in store builds. Only this class's source is
    // compiled with HOPLARK_DEV_BUILD; everything else asks here, so the rest of the game compiles the
    // same in both builds.
    static bool IsInHouseDevBuild();
    // The device's API level, asked at each call.
    static int SystemAPIVersion();
};
