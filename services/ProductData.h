#pragma once
#include <vector>

#include "services/KVIAP.h"

// The static catalogue of the 25 store products, in IAPButtonType order, handed to the billing layer.
// The grants are attached by the purchase logic.
class ProductData {
public:
    static const std::vector<KVIAP>& products();
};
