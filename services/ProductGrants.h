#pragma once
#include <vector>

#include "platform/KVIAP.h"

// What each catalogue product gives the player when the store reports its purchase, and the message of
// a deferred one. Attached to the catalogue once, by row (IAPButtonType order). Main thread.
class ProductGrants {
public:
    static constexpr const char* DeferredTitle = "Purchase Deferred";
    static constexpr const char* DeferredMessage =
        "Purchase has been deferred. Please complete the purchase at your earliest opportunity.";

    static void Attach(std::vector<KVIAP>& catalogue);
};
