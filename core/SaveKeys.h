/*
 * Lists the saved properties once, as a macro that takes two other macros and applies one of them
 * to each row. That list is expanded into the key constants below, into the accessor pairs of
 * SaveData and into the entry array in SaveKeys.cpp, so a new row reaches all three together. The
 * award rows come from a nested macro defined after the table; this works because macros are
 * expanded where they are used, and by then both exist. A macro passed for P must take five
 * arguments and one passed for O four, even when it ignores some of them.
 */
#pragma once
#include <span>
#include <string_view>

// The save format: every saved property with its store key, kind, default and caching, in one table.
// P(...) rows use a key the game has always used; O(...) rows use one of the game's own keys, which is
// "hl_" + the property's name. Own keys never change between versions and travel in the cloud record,
// and keys built at run time by other subsystems never start with "hl_", so they cannot collide.
//
// Kinds: Int, Bool (stored as 1 / 0), Float, Text, Date (whole UTC seconds since 1970 as text),
// TextList (each element followed by a comma). Modes: Cached (read once, then from the cache),
// Uncached (read on every use), Custom (read and write rules written out in SaveData.cpp),
// Device (preference store only: never in the cloud record).
#define HL_SAVE_PROPERTIES(P, O)                                              \
    /* Currencies and stock */                                                \
    P(Coins, Int, "Coins", 0, Custom)                                         \
    O(Gems, Int, 5, Custom)                                                   \
    O(SeasonalEventTokensCollected, Int, 0, Custom)                           \
    O(Hammers, Int, 0, Custom)                                                \
    O(Carrots, Int, 0, Custom)                                                \
    O(Fish, Int, 0, Custom)                                                   \
    O(Bones, Int, 0, Custom)                                                  \
    P(Shields, Int, "Helmet", 5, Cached)                                      \
    P(SuperBoost, Int, "SuperBoost", 2, Cached)                               \
    O(Pinatas, Int, 0, Custom)                                                \
    P(UnopenedBoxes, Int, "UnopenedBoxes", 0, Cached)                         \
    P(UnopenedMegaBoxes, Int, "UnopenedMegaBoxes", 0, Cached)                 \
    /* Pets, in the order of Characters */                                    \
    P(CurrentCharacter, Int, "CurrentCharacter", 0, Cached)                   \
    O(LabradorUnlocked, Bool, true, Cached)                                   \
    O(WhiteKittenUnlocked, Bool, false, Cached)                               \
    O(BlackKittenUnlocked, Bool, false, Cached)                               \
    O(GingerKittenUnlocked, Bool, false, Cached)                              \
    O(HuskyUnlocked, Bool, false, Cached)                                     \
    O(PugUnlocked, Bool, false, Cached)                                       \
    O(RabbitUnlocked, Bool, false, Cached)                                    \
    O(DachsundUnlocked, Bool, false, Cached)                                  \
    O(ReindeerUnlocked, Bool, false, Cached)                                  \
    O(UnicornUnlocked, Bool, false, Cached)                                   \
    O(DonkeyUnlocked, Bool, false, Cached)                                    \
    O(PigletUnlocked, Bool, false, Cached)                                    \
    O(DucklingUnlocked, Bool, false, Cached)                                  \
    O(LambUnlocked, Bool, false, Cached)                                      \
    O(LionUnlocked, Bool, false, Cached)                                      \
    O(XmasCatUnlocked, Bool, false, Cached)                                   \
    O(ElfCatUnlocked, Bool, false, Cached)                                    \
    O(LionessUnlocked, Bool, false, Cached)                                   \
    O(LoveHeartCatUnlocked, Bool, false, Cached)                              \
    O(EasterDucklingUnlocked, Bool, false, Cached)                            \
    O(EasterRabbitUnlocked, Bool, false, Cached)                              \
    O(DalmatianUnlocked, Bool, false, Cached)                                 \
    O(SpottedPigUnlocked, Bool, false, Cached)                                \
    O(YellowLambUnlocked, Bool, false, Cached)                                \
    O(ZebraUnlocked, Bool, false, Cached)                                     \
    O(TotalPetsUnlocked, Int, 1, Cached)                                      \
    P(CustomNames, TextList, "CustomNames", 0, Custom)                        \
    P(CurrentRunPoints, Int, "PlayersRunPoints", 0, Cached)                   \
    P(CurrentPointsPetIndex, Int, "PLayerPointsIndex", 0, Custom)             \
    /* Photo poses of the event pets */                                       \
    O(XmasCatPose1, Bool, false, Cached)                                      \
    O(XmasCatPose2, Bool, false, Cached)                                      \
    O(ElfCatPose1, Bool, false, Cached)                                       \
    O(ElfCatPose2, Bool, false, Cached)                                       \
    O(LionessPose1, Bool, false, Cached)                                      \
    O(LionessPose2, Bool, false, Cached)                                      \
    O(LoveHeartCatPose1, Bool, false, Cached)                                 \
    O(LoveHeartCatPose2, Bool, false, Cached)                                 \
    O(EasterDucklingPose1, Bool, false, Cached)                               \
    O(EasterDucklingPose2, Bool, false, Cached)                               \
    O(EasterRabbitPose1, Bool, false, Cached)                                 \
    O(EasterRabbitPose2, Bool, false, Cached)                                 \
    O(DalmatianPose1, Bool, false, Cached)                                    \
    O(DalmatianPose2, Bool, false, Cached)                                    \
    O(YellowLambPose1, Bool, false, Cached)                                   \
    O(YellowLambPose2, Bool, false, Cached)                                   \
    O(SpottedPigPose1, Bool, false, Cached)                                   \
    O(SpottedPigPose2, Bool, false, Cached)                                   \
    O(ZebraPose1, Bool, false, Cached)                                        \
    O(ZebraPose2, Bool, false, Cached)                                        \
    /* Runs, scores and totals */                                             \
    P(BestScore, Float, "BestScore", 150.0f, Custom)                          \
    P(TotalHighscores, Int, "TotalHighscores", 0, Cached)                     \
    P(FurthestDistance, Int, "FurthestDistance", 0, Uncached)                 \
    P(MostCoins, Int, "MostCoins", 0, Uncached)                               \
    P(TotalDistance, Int, "TotalDistance", 0, Uncached)                       \
    O(TotalRuns, Int, 0, Custom)                                              \
    O(CoinsCollected, Int, 0, Cached)                                         \
    P(TotalRunTime, Float, "TotalRunTime", 0.0f, Cached)                      \
    P(TimeInPortals, Float, "TimeInPortals", 0.0f, Cached)                    \
    P(TotalRevives, Int, "TotalRevives", 0, Cached)                           \
    O(TotalHeadstartsUsed, Int, 0, Cached)                                    \
    O(TotalPowerupsCollected, Int, 0, Cached)                                 \
    O(TotalGiftBoxesOpened, Int, 0, Cached)                                   \
    O(TotalMegaGiftBoxesOpened, Int, 0, Cached)                               \
    O(TotalTreasureHuntTokensCollected, Int, 0, Custom)                       \
    O(IsFirstMinecartDrop, Bool, true, Cached)                                \
    O(TotalVideosWatched, Int, 0, Custom)                                     \
    P(TotalTimesInteracted, Int, "TotalTimesInteracted", 0, Custom)           \
    /* Power-up upgrade levels */                                             \
    P(DoubleJump, Int, "DoubleJump", 0, Cached)                               \
    P(DoubleScore, Int, "DoubleScore", 0, Cached)                             \
    P(CoinMultiplier, Int, "CoinMultiplier", 0, Cached)                       \
    P(CoinBoost, Int, "CoinBoost", 0, Cached)                                 \
    P(Magnet, Int, "Magnet", 0, Cached)                                       \
    /* Tutorials */                                                           \
    O(CheckNewTutorialOnce, Bool, false, Cached)                              \
    O(CompletedPinataTutorialHalf, Bool, false, Cached)                       \
    O(CompletedPinataTutorial, Bool, false, Cached)                           \
    O(CompletedPetSelectTutorial, Bool, false, Cached)                        \
    O(CompletedPowerupTutorial, Bool, false, Cached)                          \
    O(CompletedPetCareTutorial, Bool, false, Cached)                          \
    O(CompletedPettingTutorial, Bool, false, Cached)                          \
    O(CompletedBathTutorial, Bool, false, Cached)                             \
    O(CompletedBrushTutorial, Bool, false, Cached)                            \
    O(CompletedFruitTutorial, Bool, false, Cached)                            \
    O(CompletedFeedingTutorial, Bool, true, Cached)                           \
    O(CompletedTutorial, Bool, false, Cached)                                 \
    O(CompletedResTutorial, Bool, false, Cached)                              \
    P(TutorialStage, Int, "TutorialStage", 0, Cached)                         \
    /* Live events */                                                         \
    P(IsChristmasEvent, Bool, "IsChristmasEvent", false, Cached)              \
    P(IsValentinesEvent, Bool, "IsValentinesEvent", false, Cached)            \
    P(IsEasterEvent, Bool, "IsEasterEvent", false, Cached)                    \
    P(IsDogEvent, Bool, "IsDogEvent", false, Cached)                          \
    P(IsLambEvent, Bool, "IsLambEvent", false, Cached)                        \
    P(IsLionessEvent, Bool, "IsLionessEvent", false, Cached)                  \
    P(IsPigEvent, Bool, "IsPigEvent", false, Cached)                          \
    P(IsZebraEvent, Bool, "IsZebraEvent", false, Cached)                      \
    O(PigEventActive, Bool, false, Cached)                                    \
    O(PigEventFinished, Bool, false, Cached)                                  \
    O(DogEventActive, Bool, false, Cached)                                    \
    O(DogEventFinished, Bool, false, Cached)                                  \
    O(LambEventActive, Bool, false, Cached)                                   \
    O(LambEventFinished, Bool, false, Cached)                                 \
    O(LionessEventActive, Bool, false, Cached)                                \
    O(LionessEventFinished, Bool, false, Cached)                              \
    O(ZebraEventActive, Bool, false, Cached)                                  \
    O(ZebraEventFinished, Bool, false, Cached)                                \
    P(ChristmasEnabled, Bool, "ChristmasEnabled", true, Cached)               \
    /* Weekly token hunt */                                                   \
    P(LadybirdTokensThisWeek, Int, "LadybirdTokensThisWeek", 0, Cached)       \
    P(LadybirdRewardsEarned, Int, "LadybirdRewardsEarned", 0, Cached)         \
    P(LadybirdRewardsCollected, Int, "LadybirdRewardsCollected", 0, Cached)   \
    P(WeeklyChallengeEndDate, Date, "WeeklyChallengeEndDate", 0, Cached)      \
    /* Missions and awards */                                                 \
    O(CurrentMissionA, Int, 0, Cached)                                        \
    O(CurrentMissionB, Int, 1, Cached)                                        \
    O(CurrentMissionC, Int, 2, Cached)                                        \
    P(AwardCheck, Bool, "AwardCheck", false, Cached)                          \
    HL_SAVE_AWARD_ROWS(P, O, 1) HL_SAVE_AWARD_ROWS(P, O, 2)                   \
    HL_SAVE_AWARD_ROWS(P, O, 3) HL_SAVE_AWARD_ROWS(P, O, 4)                   \
    HL_SAVE_AWARD_ROWS(P, O, 5) HL_SAVE_AWARD_ROWS(P, O, 6)                   \
    HL_SAVE_AWARD_ROWS(P, O, 7) HL_SAVE_AWARD_ROWS(P, O, 8)                   \
    HL_SAVE_AWARD_ROWS(P, O, 9) HL_SAVE_AWARD_ROWS(P, O, 10)                  \
    HL_SAVE_AWARD_ROWS(P, O, 11) HL_SAVE_AWARD_ROWS(P, O, 12)                 \
    HL_SAVE_AWARD_ROWS(P, O, 13) HL_SAVE_AWARD_ROWS(P, O, 14)                 \
    HL_SAVE_AWARD_ROWS(P, O, 15) HL_SAVE_AWARD_ROWS(P, O, 16)                 \
    HL_SAVE_AWARD_ROWS(P, O, 17) HL_SAVE_AWARD_ROWS(P, O, 18)                 \
    /* Daily word and daily reward */                                         \
    P(DailyNumberOfLetters, Int, "NumLetters", 0, Uncached)                   \
    P(DailyWordCurrentWord, Text, "CurrentWord", "", Uncached)                \
    P(DailyStartingDate, Text, "StartingDate", "", Uncached)                  \
    O(CollectedDailyWord, Bool, false, Uncached)                              \
    P(CompletedWordIndex, Int, "CompletedWordIndex", 0, Uncached)             \
    P(CurrentWordIndex, Int, "CurrentWordIndex", 0, Uncached)                 \
    P(SpawningLetters, Bool, "SpawningLetters", true, Cached)                 \
    P(CurrentDay, Int, "CurrentDay", 0, Cached)                               \
    O(CurrentDailyReward, Int, 0, Cached)                                     \
    P(LastOpenTime, Date, "PetCareOpenTimer", 0, Cached)                      \
    /* Shop and purchases (entitlements: a cache of the store's records) */   \
    O(PurchasedIAP, Bool, false, Cached)                                      \
    P(OwnsSubscription, Bool, "OwnsSubscription", false, Cached)              \
    O(SubscriptionExpiry, Date, 0, Cached)                                    \
    O(GrantedTransactions, Text, "", Uncached)                                \
    O(BoughtFashionPack, Bool, false, Uncached)                               \
    O(BoughtResourcePack, Bool, false, Uncached)                              \
    P(CurrentLeftFreebie, Int, "CurrentLeftFreebie", 0, Cached)               \
    P(CurrentRightFreebie, Int, "CurrentRightFreebie", 0, Cached)             \
    /* Pinata vault */                                                        \
    P(FreePinataAmountBeforeTimer, Int, "FreePinataAmountBeforeTimer", 0, Uncached) \
    O(BuyPinataCoins, Bool, false, Uncached)                                  \
    P(FreePinataStart, Text, "FreePinataStart", "", Uncached)                 \
    P(RegularPinataStart, Text, "RegularPinataStart", "", Cached)             \
    P(RegularPinataSkipWaitStart, Text, "RegularPinataSkipWaitStart", "", Uncached) \
    O(OpenedPinata, Text, "", Device)                                         \
    /* House and pet care */                                                  \
    O(BuildableObjectsUnlocked, Int, 1, Cached)                               \
    P(HasInitialisedDecorations, Bool, "HasInitialisedDecorations", false, Cached) \
    P(HasReorderedDecorations, Bool, "HasReorderedDecorations", false, Cached) \
    P(TotalDecorationsBought, Int, "TotalDecorationsBought", 1, Cached)       \
    P(FoodBowlFullness, Float, "PetCareFoodBowlFullness", 0.0f, Cached)       \
    P(FoodBowlStartTime, Date, "PetCareFoodBowlStartTime", 0, Cached)         \
    P(PooTimer, Date, "PetCarePooTimer", 0, Cached)                           \
    P(PetsDirtiness, Float, "PetCareDirtyLevel", 1.0f, Custom)                \
    P(LastDirtyUpdate, Date, "PetCareDirtyTimer", 0, Cached)                  \
    /* Minigames */                                                           \
    P(BestFruitScore, Int, "BestFruitScore", 0, Cached)                       \
    P(HasTakenPhotoboothImage, Bool, "HasTakenPhotoboothImage", false, Cached) \
    P(PhotoboothTimesEntered, Int, "PhotoboothTimesEntered", 0, Cached)       \
    P(PhotoboothHatsUnlocked, Int, "PhotoboothHatsUnlocked", 0, Cached)       \
    P(PhotoboothMiscUnlocked, Int, "PhotoboothMiscUnlocked", 0, Cached)       \
    P(PhotoboothGlassesUnlocked, Int, "PhotoboothGlassesUnlocked", 0, Cached) \
    P(PhotoboothRibbonsUnlocked, Int, "PhotoboothRibbonsUnlocked", 0, Cached) \
    P(PhotoboothBackgroundsUnlocked, Int, "PhotoboothBackgroundsUnlocked", 0, Cached) \
    P(TotalRhythmPlays, Int, "TotalRhythmPlays", 0, Cached)                   \
    P(HasBeaten1StarRhythm, Bool, "HasBeaten1StarRhythm", false, Cached)      \
    /* Dog show */                                                            \
    O(TotalGallowinRuns, Int, 0, Cached)                                      \
    O(HasRunGallowinToday, Bool, false, Cached)                               \
    O(HasCompletedGallowinNeedToday, Bool, false, Cached)                     \
    O(HighestGallowinLevelUnlocked, Int, 0, Cached)                           \
    O(GallowinLevel1BestScore, Int, 0, Cached)                                \
    O(GallowinLevel2BestScore, Int, 0, Cached)                                \
    O(GallowinLevel3BestScore, Int, 0, Cached)                                \
    O(GallowinLevel4BestScore, Int, 0, Cached)                                \
    O(GallowinLevel5BestScore, Int, 0, Cached)                                \
    /* Device, start-up and other flags */                                    \
    O(FirstOpen, Bool, true, Device)                                          \
    P(ConnectedToCloudOnce, Bool, "ConnectedToCloudOnce", false, Device)      \
    P(OpenedButDidntChoose, Bool, "OpenedButDidntChoose", false, Device)      \
    P(DeviceCheckOpenDate, Date, "DeviceCheckOpenDate", 0, Cached)            \
    P(AskedToRate, Bool, "int_AskedToRate", false, Cached)                    \
    O(HasRequestedATT, Bool, true, Custom)

// Award n: its level (own key), its waiting reward and its progress value (keys of their names).
#define HL_SAVE_AWARD_ROWS(P, O, n)                                           \
    O(Award##n##Level, Int, 0, Cached)                                        \
    P(Award##n##Collect, Bool, "Award" #n "Collect", false, Cached)           \
    P(Award##n##Value, Int, "Award" #n "Value", 0, Cached)

// The enumerators are spelled exactly like the kind column, because the table's text is pasted
// behind SaveKind:: to build entries and behind HL_SAVE_TYPE_ to pick the C++ type in SaveData.h.
// A new kind therefore needs a name here and a matching HL_SAVE_TYPE_ macro there. Stored forms
// differ from the C++ types: by the format above, the list Rex, Bo is kept as "Rex,Bo,", so an
// element that itself holds a comma cannot be told from two elements. A date one day after the
// start of 1970 is kept as "86400", without fractions of a second.
enum class SaveKind { Int, Bool, Float, Text, Date, TextList };
// These names too are taken letter for letter from the table, here from its last column. The mode
// changes how a property behaves, not its key or its C++ type: SaveData declares the same getter
// and setter for all four. Cached is the one that needs care when data is swapped underneath:
// after the dictionary is replaced or the preference store cleared, SaveData::ResetCaches has to
// run, or getters would go on returning values read from the old data.
enum class SaveMode { Cached, Uncached, Custom, Device };

// The key table as data: for the all-properties read, the tests and the benchmark.
class SaveKeys {
public:
    // Changing this constant alone renames no key. The preprocessor can join only string literals,
    // so the same prefix is written out again in HL_SAVE_KEY_O below and in HL_SAVE_ENTRY_O in
    // SaveKeys.cpp, and the three must agree. If all three changed, lookups would miss what
    // players already have stored: TotalPetsUnlocked, saved under "hl_TotalPetsUnlocked", would
    // start again from its default of 1.
    static constexpr std::string_view OwnPrefix = "hl_";

    // One row of the table as data. SaveKeys.cpp fills it by position, so the order of the members
    // is part of the contract: property and key have the same type, and swapping them would still
    // compile while exchanging their contents. The default column is not carried, so code that
    // walks the entries can learn a property's key and kind but not what it reads as when nothing
    // is stored.
    struct Entry {
        // The name as written in the table, which is also the getter's name in SaveData; the
        // setter puts Set in front. The view points at a string literal, so copies of an entry
        // stay valid without owning any text.
        std::string_view property;
        // The text under which the value is stored, and the one to use for lookups. It can differ
        // from the property: Shields is stored under "Helmet" and DailyNumberOfLetters under
        // "NumLetters". Spelling and case both count, as in "PLayerPointsIndex" for
        // CurrentPointsPetIndex, so a key tidied up to match its property would no longer find the
        // saved value.
        std::string_view key;
        // Tells generic code which form to expect under the key. A Bool is held as an integer, and
        // SaveData::GetBool accepts only 1 as true, so a stored 2 reads as false.
        SaveKind kind;
        // Whoever walks the entries on behalf of the cloud record has to look at this field, since
        // Device rows such as FirstOpen and ConnectedToCloudOnce stay out of that record. Neither
        // the key nor the kind gives this away.
        SaveMode mode;
        // True for O rows and false for P rows. It tells how the key was formed, not where the
        // value lives: OpenedPinata and FirstOpen have own keys and are still Device rows, while
        // Coins is a P row that is not.
        bool ownKey;
    };
    // Entries come in table order, with the awards between AwardCheck and DailyNumberOfLetters,
    // three entries for each award. The span views a constant array that is built at compile time,
    // so a caller may keep it or its entries, and calling this during the start-up of other static
    // objects is fine. Finding one key means a linear walk; code that knows the property at
    // compile time can use the constants below instead.
    static std::span<const Entry> All();

// Turns a P row into a constant named after the property and holding the row's literal key, so
// P(Shields, Int, "Helmet", 5, Cached) gives SaveKeys::Shields equal to "Helmet". Kind, default
// and mode are accepted only because each P row passes five arguments. Two rows with the same
// property name fail to compile here, but two different names given the same key would compile and
// then share one stored value.
#define HL_SAVE_KEY_P(name, kind, key, def, mode) static constexpr std::string_view name = key;
// An O row has no key column, so the key is made from the property's own name: #name turns it into
// a literal, which joins the prefix at compile time, and Gems becomes "hl_Gems". Renaming an O
// property therefore changes its saved key as well, while a P property can be renamed freely as
// long as its key column stays the same.
#define HL_SAVE_KEY_O(name, kind, def, mode) static constexpr std::string_view name = "hl_" #name;
    // Declares one constant per row. Award rows unfold here too: number 3 gives Award3Level equal
    // to "hl_Award3Level", Award3Collect equal to "Award3Collect" and Award3Value equal to
    // "Award3Value", so the 18 awards add 54 constants. The constants share the class scope with
    // the members above, which means no property may be called All, Entry or OwnPrefix. Static
    // constexpr members are implicitly inline, so this header can be included in many source files
    // without a separate definition of each key. The two helper macros are needed only for this
    // expansion.
    HL_SAVE_PROPERTIES(HL_SAVE_KEY_P, HL_SAVE_KEY_O)
#undef HL_SAVE_KEY_P
#undef HL_SAVE_KEY_O
};
