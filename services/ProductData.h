#pragma once
#include <vector>

#include "platform/KVIAP.h"

// The static catalogue of the 25 store products, in IAPButtonType order, handed to the billing layer.
// Each row carries its grant (ProductGrants).
class ProductData {
public:
    static const std::vector<KVIAP>& products();
};
