#include "screens/MenuStoreNew.h"

#include <gtest/gtest.h>

TEST(MenuStoreNewTest, PackAmountsByProduct) {
    const int expected[IAPButtonTypeCount] = {
        6000, 40000, 85000, 175000, 495000, 1110000,  // coin packs
        25, 50, 125, 350, 750, 1250,                  // gem packs
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // resource pack, pets, packs, subscription
        50, 125, 1250,                                // discounted gem packs
    };
    for (int i = 0; i < IAPButtonTypeCount; ++i) {
        EXPECT_EQ(MenuStoreNew::GetIAPAmountFromType(static_cast<IAPButtonType>(i), false), expected[i]) << i;
    }
    EXPECT_EQ(MenuStoreNew::GetIAPAmountFromType(static_cast<IAPButtonType>(25), false), 0);
}
