/*
 * Decides whether a pet's pose is open and builds the hint for a locked one. Check sends pets that
 * have event pictures to the purchase flags and token prices, and the others to the milestone rows
 * in Regular. Both paths build their answer through Row. Answers are not cached, so each call
 * reads the current progress, and a flag written by SetPoseFlag is what Check reads for that pet
 * and pose.
 */
#include "minigames/PhotoboothPoses.h"

#include <algorithm>
#include <iterator>

#include "core/Characters.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "events/AwardsPanel.h"
#include "events/EventData.h"
#include "events/Mission.h"

namespace {
// Besides formatting the text, this leaves the number in TempData, where the next call overwrites
// it. The arguments of a row are evaluated before Row looks at the open flag, so the number is
// written for open poses too.
std::string WithNumber(const char* key, int number) {
    TempData::cachedLocalizationIntVariable = number;
    return Localization::Format(key, {{"primaryArgument", std::to_string(number)}});
}
std::string Score(int n) { return WithNumber("SinglewordScoreSmart", n); }
std::string GetForm() { return Localization::Get("SinglewordGetNotSmart") + ":"; }
std::string PlayThen(const char* second) {
    return Localization::Get("SinglewordPlay") + ":     " + Localization::Get(second) + ":";
}

// The weakest of the four decides: levels 5, 5, 5 and 2 give 2, which keeps a row that asks for 3
// locked.
int LowestUpgrade() {
    return std::min({SaveData::Magnet(), SaveData::DoubleJump(), SaveData::DoubleScore(), SaveData::CoinBoost()});
}
// One level with the score is enough; the five scores are not added up.
bool DogShowScored(int atLeast) {
    for (int level = 0; level < 5; ++level)
        if (SaveData::GetGallowinScores(level) >= atLeast) return true;
    return false;
}
int WordsLevel() { return AwardsPanel::GetAwardLevel(Awards::WinningWithWords); }

// The text and pictures arrive already built, even for an open pose, and are then dropped, so only
// a locked pose carries a hint.
PhotoboothPoses::Lock Row(bool open, std::string text, std::vector<int> pictures) {
    return {open, open ? std::string() : std::move(text), open ? std::vector<int>() : std::move(pictures)};
}

// Each case holds the pet's two rows: the second is pose 3, the other pose 2. The limit in a
// condition and the number in its text are written separately, so changing one means changing the
// other.
PhotoboothPoses::Lock Regular(Characters pet, bool second) {
    using C = Characters;
    const float best = SaveData::BestScore();
    switch (pet) {
        case C::Labrador:
            return second ? Row(SaveData::CompletedBrushTutorial(), Localization::Get("PhotoboothUnlockBrushing"), {1})
                          : Row(SaveData::CompletedBathTutorial(), Localization::Get("PhotoboothUnlockBath"), {0});
        case C::WhiteKitten:
            // Either the day or the award level is enough. On day 12 at level 1 this pose stays
            // locked, while Rabbit's, which asks for day 9 or level 2, is open.
            return second ? Row(SaveData::CurrentDay() >= 29 || WordsLevel() == 3, WithNumber("AwardsDescCollectDailyWords", 30), {16})
                          : Row(best >= 250000.0f, Score(250000), {4});
        case C::BlackKitten:
            return second ? Row(DogShowScored(1), GetForm(), {23}) : Row(SaveData::BestFruitScore() >= 100, Score(100), {2, 3});
        case C::GingerKitten:
            // The 300 that is checked and the 5 that is shown are one limit, 5 * 60, so they
            // change together.
            return second ? Row(SaveData::HasBeaten1StarRhythm(), PlayThen("SinglewordScore"), {25, 26})
                          : Row(SaveData::TimeInPortals() >= 300.0f, WithNumber("TimeMin/s", 5), {5});
        case C::Husky:
            return second ? Row(SaveData::TotalTreasureHuntTokensCollected() >= 70, WithNumber("AwardsDescCollectTokens", 70), {17})
                          : Row(best >= 1000000.0f, Score(1000000), {4});
        case C::Pug: return second ? Row(DogShowScored(3), GetForm(), {24}) : Row(best >= 100000.0f, Score(100000), {4});
        case C::Rabbit:
            return second ? Row(SaveData::CurrentDay() >= 9 || WordsLevel() >= 2, WithNumber("AwardsDescCollectDailyWords", 10), {16})
                          : Row(SaveData::CoinsCollected() >= 10000, WithNumber("AwardsDescCoins", 10000), {15});
        case C::Dachshund:
            return second ? Row(LowestUpgrade() >= 5, WithNumber("AwardsDescUpgradePowerUps", 5), {14})
                          : Row(SaveData::TotalRuns() >= 2500, WithNumber("AwardsDescRun", 2500), {13});
        case C::Reindeer:
            return second ? Row(SaveData::CoinsCollected() >= 50000, WithNumber("AwardsDescCoins", 50000), {15})
                          : Row(LowestUpgrade() >= 3, WithNumber("AwardsDescUpgradePowerUps", 3), {14});
        case C::Unicorn:
            return second ? Row(SaveData::HasTakenPhotoboothImage(), PlayThen("SinglewordSelect"), {27, 28})
                          : Row(SaveData::TotalRuns() >= 5000, WithNumber("AwardsDescRun", 5000), {13});
        case C::Donkey:
            return second ? Row(best >= 500000.0f, Score(500000), {4})
                          : Row(SaveData::TotalPowerupsCollected() >= 500, WithNumber("AwardsDescCollectPowerUpsAgain", 500), {14});
        // The mission rows show the missions to complete (60, 30, 15); the ranks they reach are 20, 10, 6.
        case C::Piglet:
            return second ? Row(Mission::currentRank >= 6, WithNumber("AwardsDescCompleteMissions", 15), {18})
                          : Row(SaveData::TotalTreasureHuntTokensCollected() >= 10, WithNumber("AwardsDescCollectTokens", 10), {17});
        case C::Duckling:
            return second ? Row(best >= 2000000.0f, Score(2000000), {4})
                          : Row(Mission::currentRank >= 20, WithNumber("AwardsDescCompleteMissions", 60), {18});
        case C::Lamb:
            // The hint is the bare number and does not go through WithNumber, so TempData keeps
            // whatever number it had.
            return second ? Row(SaveData::TotalRevives() >= 25, std::to_string(25), {19})
                          : Row(Mission::currentRank >= 10, WithNumber("AwardsDescCompleteMissions", 30), {18});
        case C::Lion:
            return second ? Row(SaveData::TotalMegaGiftBoxesOpened() >= 100, WithNumber("AwardsDescOpenMegaGifts", 100), {21})
                          : Row(SaveData::TotalGiftBoxesOpened() >= 250, WithNumber("AwardsDescOpenGift", 250), {20});
        // A pet without rows comes out locked with an empty hint rather than open.
        default: return {false, {}, {}};
    }
}

// Event pets: the pose's purchase flag, the pose's token price while locked, and the event's picture.
const std::vector<int>* EventPictures(Characters pet) {
    // Static, so the pointers handed out stay valid after the return.
    static const std::vector<int> christmas{8}, valentineLioness{6, 22}, valentine{6}, easter{7}, dog{10}, pig{11}, lamb{9},
        zebra{12};
    // This switch also settles who counts as an event pet in Check. A pet added here needs a row
    // in the Flags table as well, because Check uses that pointer without testing it.
    switch (pet) {
        case Characters::XmasCat:
        case Characters::ElfCat: return &christmas;
        case Characters::Lioness: return &valentineLioness;
        case Characters::LoveHeartCat: return &valentine;
        case Characters::EasterDuckling:
        case Characters::EasterRabbit: return &easter;
        case Characters::Dalmatian: return &dog;
        case Characters::SpottedPig: return &pig;
        case Characters::YellowLamb: return &lamb;
        case Characters::Zebra: return &zebra;
        default: return nullptr;
    }
}

// Slot 0 belongs to pose 2 and slot 1 to pose 3, which is why callers index with pose - 2.
struct PoseFlags {
    bool (*get[2])();
    void (*set[2])(const bool&);
};
#define HL_POSE_FLAGS(Pet) {{&SaveData::Pet##Pose1, &SaveData::Pet##Pose2}, {&SaveData::Set##Pet##Pose1, &SaveData::Set##Pet##Pose2}}
const PoseFlags* Flags(Characters pet) {
    // The rows must follow the enum from XmasCat on without a gap, since the index is the distance
    // from XmasCat: a pet three places after it reads row 3, LoveHeartCat. Pets before XmasCat
    // give a negative index and get null.
    static const PoseFlags table[] = {HL_POSE_FLAGS(XmasCat),        HL_POSE_FLAGS(ElfCat),       HL_POSE_FLAGS(Lioness),
                                      HL_POSE_FLAGS(LoveHeartCat),   HL_POSE_FLAGS(EasterDuckling), HL_POSE_FLAGS(EasterRabbit),
                                      HL_POSE_FLAGS(Dalmatian),      HL_POSE_FLAGS(SpottedPig),   HL_POSE_FLAGS(YellowLamb),
                                      HL_POSE_FLAGS(Zebra)};
    const int index = static_cast<int>(pet) - static_cast<int>(Characters::XmasCat);
    return index >= 0 && index < static_cast<int>(std::size(table)) ? &table[index] : nullptr;
}
#undef HL_POSE_FLAGS
}  // namespace

bool PhotoboothPoses::HasPoseFlag(int petId) {
    return petId >= 0 && petId < CharacterCount && Flags(static_cast<Characters>(petId)) != nullptr;
}

void PhotoboothPoses::SetPoseFlag(int petId, int pose) {
    // Both tests are needed: the first keeps pose - 2 at 0 or 1, the second makes sure that Flags
    // returns a row.
    if ((pose != 2 && pose != 3) || !HasPoseFlag(petId)) return;
    Flags(static_cast<Characters>(petId))->set[pose - 2](true);
}

PhotoboothPoses::Lock PhotoboothPoses::Check(int petId, int pose) {
    // This comes before the pet is checked, so pose 1 and anything lower is open even for a pet id
    // out of range.
    if (pose <= 1) return {};
    if (pose > 3 || petId < 0 || petId >= CharacterCount) return {false, {}, {}};
    const auto pet = static_cast<Characters>(petId);
    Lock lock;
    if (const std::vector<int>* pictures = EventPictures(pet)) {
        const bool open = Flags(pet)->get[pose - 2]();
        // The price alone is the hint, read at the time of the call; Row drops it once the flag is
        // set.
        lock = Row(open, std::to_string(pose == 2 ? EventData::EventPose1Cost() : EventData::EventPose2Cost()), *pictures);
    } else {
        lock = Regular(pet, pose == 3);
    }
    // The picture indices come from the table above; one the window cannot hold is dropped.
    std::erase_if(lock.pictures, [petId, pose](int index) {
        // Indices 0 to 28 stay. A lock that loses its pictures here is still locked and keeps its
        // instructions.
        if (index >= 0 && index < PictureCount) return false;
        Log::Warning("photo booth: no condition picture " + std::to_string(index) + " for pet " + std::to_string(petId) +
                     " pose " + std::to_string(pose));
        return true;
    });
    return lock;
}
