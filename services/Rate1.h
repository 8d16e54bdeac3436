#pragma once
#include "engine/TestResets.h"

// The rating dialog; the back key does nothing while it is up.
class Rate1 {
public:
    static inline bool active = false;
    static bool IsActive() { return active; }
};
HOPLARK_TEST_RESET(Services, Rate1, [] { Rate1::active = false; });
