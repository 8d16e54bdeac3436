/*
 * Fills a booth's per-category sticker lists and the fashion pack's four names by plain
 * assignment, so a second call puts them all back to this starting state.
 */
#include "minigames/PhotoBoothStickers.h"

#include "minigames/PhotoBooth.h"

void PhotoBoothStickers::Fill(PhotoBooth& booth) {
    using T = CosmeticType;
    auto at = [&booth](T type) -> std::size_t { return static_cast<std::size_t>(type); };
    booth.unlocked[at(T::Hat)] = {"HatParty"};
    booth.locked[at(T::Hat)] = {"HatCrown", "HatAfro", "HatCowboy", "HatUncle", "HatBeanie", "HatPirate"};
    booth.unlocked[at(T::Glasses)] = {"GlassesRound"};
    booth.locked[at(T::Glasses)] = {"GlassesStar", "GlassesShades", "GlassesHeart", "GlassesMonocle"};
    booth.unlocked[at(T::Ribbon)] = {};
    booth.locked[at(T::Ribbon)] = {"RibbonRed", "RibbonBlue", "RibbonSpots"};
    booth.unlocked[at(T::Misc)] = {"MiscMoustache"};
    booth.locked[at(T::Misc)] = {"MiscBone", "MiscWings", "MiscBubble", "MiscScarf"};
    booth.unlocked[at(T::Background)] = {"BackgroundPark"};
    booth.locked[at(T::Background)] = {"BackgroundBeach", "BackgroundCity", "BackgroundSpace"};
    // Each of these names must match an entry in the locked lists above letter for letter, because
    // the pack's stickers are moved by name.
    booth.fashionPackAfro = "HatAfro";
    booth.fashionPackUncle = "HatUncle";
    booth.fashionPackGlasses = "GlassesShades";
    booth.fashionPackWings = "MiscWings";
}
