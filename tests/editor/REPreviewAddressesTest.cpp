/*
 * Parses the shipped asset manifest and checks that it holds the addresses of the coin previews
 * and of the pickup model for each named power-up type, so a renamed or dropped asset fails here
 * instead of showing up as a missing preview.
 */
#include "editor/REPreviewAddresses.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/AssetManifest.h"
#include "engine/Log.h"
#include "core/records/LevelEnum.h"
#include "tests/support/TestDataDir.h"

TEST(REPreviewAddressesTest, EveryPreviewTheEditorAsksForIsInTheShippedManifest) {
    LogCapture log;
    std::ifstream in(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    AssetManifest manifest = AssetManifest::Parse(text.str());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0u);

    EXPECT_TRUE(manifest.Contains(REPreviewAddresses::CoinTemplate));
    EXPECT_TRUE(manifest.Contains(REPreviewAddresses::SingleCoin));
    for (std::string_view name : LevelEnum<PowerUpType>::names) {
        SCOPED_TRACE(name);
        std::optional<PowerUpType> type = LevelEnumFromText<PowerUpType>(name);
        // Each name must convert back to its enum value, and a failed conversion has to stop here
        // because type is dereferenced next.
        ASSERT_TRUE(type);
        EXPECT_TRUE(manifest.Contains(REPreviewAddresses::PickupModel(*type))) << REPreviewAddresses::PickupModel(*type);
    }
    EXPECT_EQ(REPreviewAddresses::PickupModel(PowerUpType::MegaMysteryBox),
              "Assets/AdressableResources/Powerups/Hoplark/GiftBox.prefab");
    EXPECT_EQ(REPreviewAddresses::PickupModelName(static_cast<PowerUpType>(40)), "GiftBox");
}
