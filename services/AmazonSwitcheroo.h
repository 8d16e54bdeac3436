#pragma once
#include "services/AmazonSwitchType.h"

// The store flavour of this build.
class AmazonSwitcheroo {
public:
    static inline AmazonSwitchType amazonSwitch = AmazonSwitchType::NOT_AMAZON;
};
