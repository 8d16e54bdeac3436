/*
 * Holds one process-wide store flavour, starting as NOT_AMAZON, which other code reads to switch
 * store behaviour.
 */
#pragma once
#include "engine/TestResets.h"
#include "services/AmazonSwitchType.h"

// The store flavour of this build.
class AmazonSwitcheroo {
public:
    static inline AmazonSwitchType amazonSwitch = AmazonSwitchType::NOT_AMAZON;
};
// Puts the main store back between tests, since the static value would otherwise carry over.
HOPLARK_TEST_RESET(Services, AmazonSwitcheroo, [] { AmazonSwitcheroo::amazonSwitch = AmazonSwitchType::NOT_AMAZON; });
