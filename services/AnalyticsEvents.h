/*
 * Holds the fixed texts that the analytics code sends as screen names, onboarding stages and event
 * names. Page names travel as the value of a screen-view parameter, while event names are the
 * event itself, so the two sets pass through different FirebaseManager calls. The onboarding table
 * pairs a stage text with the step number that is checked against the saved tutorial stage. The
 * texts are views of string literals, valid for the whole run, and FirebaseManager copies them
 * into a std::string where a call needs one.
 */
#pragma once
#include <array>
#include <string_view>

// The game's analytics vocabulary: every page name, onboarding step and named event, written exactly
// as the raisers send them. The sending form (FirebaseManager) decides which blanks and hyphens
// become underscores.
struct AnalyticsEvents {
    // Page views (FirebaseManager::LogPageView).
    struct Pages {
        // Page names reach the service as parameter values, and case is kept: LogPageView changes
        // blanks, and the list form of LogEvent it calls also changes hyphens. A reworded page is
        // a new screen name to the service, separate from the data gathered under the old one.
        static constexpr std::string_view PetCare = "PetCare";
        static constexpr std::string_view Decorations = "Decorations";
        static constexpr std::string_view Giftbox = "Giftbox";
        static constexpr std::string_view MegaGiftBox = "MegaGiftBox";
        // Starts in lower case, unlike its neighbours; nothing on the way to the service changes
        // case, so it arrives as "settings".
        static constexpr std::string_view Settings = "settings";
        static constexpr std::string_view Pause = "Pause";
        static constexpr std::string_view Resurrection = "Resurrection";
        static constexpr std::string_view Shop = "Shop";
        static constexpr std::string_view CharSelectPrototype = "CharSelectPrototype";
        static constexpr std::string_view RunFinished = "RunFinished";
        static constexpr std::string_view InGame = "inGame";
        static constexpr std::string_view IAPOffer = "IAPOffer";
        static constexpr std::string_view Missions = "Missions";
        static constexpr std::string_view Weekly = "Weekly";
        static constexpr std::string_view Awards = "Awards";
        static constexpr std::string_view SesonalEvent = "SesonalEvent";
        static constexpr std::string_view PinataMenuVault = "PinataMenuVault";
        // The brackets are part of the name and reach the service unchanged, because the renaming
        // touches only blanks and hyphens.
        static constexpr std::string_view PinataMenuMiniGame = "PinataMenu(MiniGame)";
        static constexpr std::string_view PopupPet = "PopupPet";
        static constexpr std::string_view ResourcePack = "ResourcePack";
        static constexpr std::string_view PopupGiftBox = "PopupGiftBox";
        static constexpr std::string_view PopupCantAfford = "PopupCantAfford";
        static constexpr std::string_view PopupCanUpgrade = "PopupCanUpgrade";
    };

    // One onboarding step: sent once, in ascending order, as "Onboarding" {"Stage": stage}.
    struct OnboardingStep {
        // LogOnboardingEvent sends a step only when it equals the saved stage, then saves step +
        // 1. A gap in the numbers would therefore stop the sequence for good: with 5 saved, only
        // step 5 moves it on. The table has 31 entries for steps 0 to 29 because step 8 appears
        // twice.
        int step;
        // Sent as the value of the "Stage" parameter through the single-parameter form, which
        // would turn blanks into underscores but leave hyphens.
        std::string_view stage;
    };
    // Two stages share step 8: whichever comes first is sent, the other is then refused.
    static constexpr std::array<OnboardingStep, 31> OnboardingSteps = {{
        {0, "Start"},
        {1, "Jump"},
        {2, "Slide"},
        {3, "Left"},
        {4, "Right"},
        {5, "JumpOff"},
        {6, "RightAir"},
        {7, "Begin"},
        {8, "PinataCollected"},
        {8, "SentToPinataDeath"},
        {9, "OpenedPinataDeath"},
        {10, "PinataButton"},
        {11, "PinataOpen"},
        {12, "PinataRushed"},
        {13, "PinataBashed"},
        {14, "PinataCard1"},
        {15, "PinataCard2"},
        {16, "PinataCard3"},
        {17, "PinataContinue"},
        {18, "PetCareTutorialStarted"},
        {19, "PetCareBall"},
        {20, "PetCareFood"},
        {21, "PowerupGo"},
        {22, "FreeRevive"},
        {23, "SentToMagnetDeath"},
        {24, "OpenedMagnetDeath"},
        {25, "MagnetButton"},
        {26, "MagnetUpgrade"},
        {27, "MagnetClose"},
        {28, "PettingTutorialStarted"},
        {29, "PetCareEnded"},
    }};

    // Named events (FirebaseManager::LogEvent).
    static constexpr std::string_view AwardCompleted = "AwardCompleted";
    static constexpr std::string_view BuildableRooms = "BuildableRooms";
    static constexpr std::string_view CabinetButtons = "CabinetButtons";
    static constexpr std::string_view CabinetMinigames = "CabinetMinigames";
    // Sent with two parameters: the unlocked name under "PetUnlock" or "Character", depending on
    // the kind of unlock, and the way it was unlocked under "Method".
    static constexpr std::string_view CharacterUnlocked = "CharacterUnlocked";
    static constexpr std::string_view ComsumableUsed = "ComsumableUsed";
    static constexpr std::string_view ConvPetInteract10 = "ConvPetInteract10";
    static constexpr std::string_view ConvPetInteract20 = "ConvPetInteract20";
    static constexpr std::string_view ConvRan10Times = "ConvRan10Times";
    static constexpr std::string_view ConvRan20Times = "ConvRan20Times";
    static constexpr std::string_view ConvWatched10VideoAds = "ConvWatched10VideoAds";
    static constexpr std::string_view CrateCollected = "CrateCollected";
    static constexpr std::string_view CrateOpened = "CrateOpened";
    static constexpr std::string_view CrateRushed = "CrateRushed";
    static constexpr std::string_view CrateStarted = "CrateStarted";
    static constexpr std::string_view DailyTaskCollected = "DailyTaskCollected";
    static constexpr std::string_view Death = "Death";
    static constexpr std::string_view DoubleCoins = "DoubleCoins";
    static constexpr std::string_view EOLPetPoints = "EOLPetPoints";
    static constexpr std::string_view EolPopup = "EolPopup";
    static constexpr std::string_view GallowinButtons = "GallowinButtons";
    static constexpr std::string_view GallowinLevels = "GallowinLevels";
    static constexpr std::string_view GiftboxOpened = "GiftboxOpened";
    static constexpr std::string_view IsPotato = "IsPotato";
    static constexpr std::string_view MainMenuButtons = "MainMenuButtons";
    static constexpr std::string_view MegaGiftboxOpened = "MegaGiftboxOpened";
    static constexpr std::string_view MissionComplete = "MissionComplete";
    static constexpr std::string_view Notification = "Notification";
    // The one event name shared by all onboarding steps; the stage text in its parameter tells
    // them apart.
    static constexpr std::string_view Onboarding = "Onboarding";
    static constexpr std::string_view Pet = "Pet";
    static constexpr std::string_view PetInteract = "PetInteract";
    static constexpr std::string_view Photobooth = "Photobooth";
    static constexpr std::string_view PhotoboothButtons = "PhotoboothButtons";
    static constexpr std::string_view PinataPrizeDouble = "PinataPrizeDouble";
    // Already has its underscore, so both forms of LogEvent send it as written.
    static constexpr std::string_view PlayPass_User = "PlayPass_User";
    static constexpr std::string_view RateMe = "RateMe";
    static constexpr std::string_view Revive = "Revive";
    // Sent by LogRewardedAdEvent with "Method" and the running "Count" of watched videos. It is a
    // separate event from the similar name below, so the two must not be swapped.
    static constexpr std::string_view RewardedVideo = "RewardedVideo";
    static constexpr std::string_view Rewarded_Ads = "Rewarded_Ads";
    static constexpr std::string_view RhythmGame = "RhythmGame";
    static constexpr std::string_view RhythmGameButtons = "RhythmGameButtons";
    static constexpr std::string_view Rindcutter = "Rindcutter";
    static constexpr std::string_view RindcutterButtons = "RindcutterButtons";
    static constexpr std::string_view RoomChange = "RoomChange";
    static constexpr std::string_view RoomCosmeticPurchase = "RoomCosmeticPurchase";
    static constexpr std::string_view RoomCosmeticEquip = "RoomCosmeticEquip";
    static constexpr std::string_view Run_Completed = "Run_Completed";
    static constexpr std::string_view RunStarted = "RunStarted";
    // The blank becomes an underscore in both forms of LogEvent, so the service receives
    // "Treasure_Hunt". Anything that looks the event up on the service side needs that form, not
    // this text.
    static constexpr std::string_view TreasureHunt = "Treasure Hunt";
    // Copied once into the manager's constructor and sent by LogPaidEvent without the renaming
    // step, so it has to be written here in the exact form the service is to receive.
    static constexpr std::string_view PaidAdImpression = "paid_ad_impression";
};
