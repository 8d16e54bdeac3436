#pragma once

// Which build this is. Only this class's source is compiled with HOPLARK_DEV_BUILD; everything else
// asks here, so the rest of the game compiles the same in both builds.
class BuildKind {
public:
    // True in the in-house development build, false in store builds.
    static bool IsInHouseDevBuild();
};
