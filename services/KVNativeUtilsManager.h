#pragma once

// Native utility queries of the device layer.
class KVNativeUtilsManager {
public:
    // True in the in-house development build, false in store builds (BuildKind).
    static bool IsInHouseDevBuild();
    // The device's API level, asked at each call.
    static int SystemAPIVersion();
};
