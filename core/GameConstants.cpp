/*
 * Supplies the members of GameConstants that need code or an external source: the run speeds read
 * from remote configuration, the embedded reward text, the model address of an obstacle and the
 * restoring of the writable prices. The address is a fixed folder joined to a table entry picked
 * by the enum's number, so the table's order has to follow HXObstacleType.
 */
#include "core/GameConstants.h"

#include <array>

#include "core/RemoteConfigData.h"

namespace {
// Model stems under "Obstacles/Hoplark/", by obstacle type value.
constexpr std::array<std::string_view, 97> obstacleStems = {
    "Pet_Barricade", "Pet_Bench", "Pet_FlyingBirds", "Pet_Hydrant", "Pet_Pond", "Pet_PostBox",
    "Pet_TeleophoneLine", "Pet_TrashCan", "Pet_Tree", "Pet_TreeBranch", "Pet_TreeBranchFlipped",
    "Pet_WoodenLog", "Pet_Bunting", "Pet_BirdNest", "Pet_Tunnel", "Pet_Ramp", "Pet_DuckSign",
    "Pet_Slide", "Ramps/Pet_RampBlueLong", "Ramps/Pet_RampBlueLongDown",
    "Ramps/Pet_RampBlueLongPlatform", "Ramps/Pet_RampBlueLongUp", "Ramps/Pet_RampBlueSmall",
    "Ramps/Pet_RampBlueSmallDown", "Ramps/Pet_RampBlueSmallUp", "Ramps/Pet_RampPinkLong",
    "Ramps/Pet_RampPinkLongDown", "Ramps/Pet_RampPinkLongPlatform", "Ramps/Pet_RampPinkLongUp",
    "Ramps/Pet_RampPinkSmall", "Ramps/Pet_RampPinkSmallDown", "Ramps/Pet_RampPinkSmallUp",
    "Park_Bench", "Park_Ramp", "Park_ShortHedge", "Park_SmallShrub", "Park_TallHedge",
    "Park_TallHedgeSafe", "Portal_Locked", "Portal_Unlocked", "WW_Barrels_and_TNT", "WW_Box",
    "WW_Cactus", "WW_Carriage", "WW_CarriageBus", "WW_CarriageBus_x2", "WW_CarriageBus_x3",
    "WW_CarriageBusRamp", "WW_CoalTrolly", "WW_FenceDown", "WW_HighHay", "WW_ShortHay", "WW_Sign",
    "WW_SmallCarriage1", "WW_SmallCarriage2", "WW_TNT", "WW_WaterTower_Left", "WW_WaterTower_Right",
    "WW_FenceDownUp", "WW_FallingBeamCave", "WW_RockFallDuck", "WW_RockFallRight", "WW_RockFallCave",
    "WW_SafeBus", "WW_Train", "Park_Parrot", "WW_RockFallLeft", "WW_RockFallDuckRight",
    "WW_MinecartLeft", "WW_MinecartRight", "WW_Hook", "WW_CartStopper", "MC_MineTrack",
    "MC_TrackPeiceEnd", "MC_TrackPieceFront", "MC_TrackUp", "MC_TrackDown", "MC_CurveTrackLeft",
    "MC_CurveTrackRight", "CC_PeopleFollowRight", "CC_PeopleFollowLeft", "CC_PeopleFollowRight180",
    "CC_PeopleFollowLeft180", "Gallowin_Stadium_Curve", "Gallowin_Stadium_Curve_PawTrophy",
    "Gallowin_Stadium_Curve_PugTrophy", "Gallowin_Stadium_Open", "Gallowin_Stadium_Straight",
    "Gallowin_Stadium_Straight_PawTrophy", "Gallowin_BlockedFence", "Gallowin_Blocker",
    "Gallowin_JumpFence1Lane", "Gallowin_JumpFence3Lane", "Gallowin_SlideFence1LaneV1",
    "Gallowin_SlideFence1LaneV2", "Gallowin_SlideFence3LanesV1", "Gallowin_SlideFence3LanesV2",
};

constexpr std::string_view obstacleFolder = "Obstacles/Hoplark/";
// Also entry 5 of the table. Every type outside the table ends up at this model.
constexpr std::string_view fallbackStem = "Pet_PostBox";

}  // namespace

// The included text becomes the initialiser, so it has to be something a string_view can be built
// from. The semicolon stands on its own line because the include directive takes up a whole line.
const std::string_view GameConstants::RemoteConfigJsons::RewardConfig =
#include "core/RewardConfigText.inc"
    ;

float GameConstants::GameplayConstants::MinSpeed() { return RemoteConfigData::GetStartingSpeed(); }

float GameConstants::GameplayConstants::MaxSpeed() { return RemoteConfigData::GetMaxSpeed(); }

std::string GameConstants::GetMeshResourcePathFromType(HXObstacleType obstacle) {
    int type = static_cast<int>(obstacle);
    std::string_view stem = fallbackStem;
    // Both bounds are tested on the signed number before the cast, since a negative value would
    // turn into a huge index. Type 18 gives "Obstacles/Hoplark/Ramps/Pet_RampBlueLong", while -1
    // and 97 keep the post box.
    if (type >= 0 && type < static_cast<int>(obstacleStems.size())) stem = obstacleStems[static_cast<std::size_t>(type)];
    std::string path(obstacleFolder);
    path += stem;
    return path;
}

void GameConstants::ResetForTests() {
    // These repeat the initial values in the header, so a price change has to be made in both
    // places or tests will run with the old one.
    Costs::giftBoxCost = 750;
    Costs::superBoostPrice = 2000;
    Costs::rainbowShieldPrice = 300;
}
