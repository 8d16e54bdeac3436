#pragma once

// Which store a build targets: the main store, or the second store's free or premium build.
enum class AmazonSwitchType {
    NOT_AMAZON = 0,
    AMAZON_FREE = 1,
    AMAZON_PREMIUM = 2,
};
