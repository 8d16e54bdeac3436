#pragma once
#include "platform/KVMediationAdapter.h"

// One of the three mediation adapters the advert controller attaches to the layer.
class FacebookMediation final : public KVMediationAdapter {
public:
    const char* Name() const override { return "FacebookMediation"; }
};
