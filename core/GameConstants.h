/*
 * Gathers the numbers, names and asset addresses that the game shares, in nested structs that act
 * as namespaces and need no object. Most members are constexpr and so fixed at build time. The
 * exceptions are the three writable booster prices, the waits, which are const objects, and the
 * reward text and two run speeds, which GameConstants.cpp supplies. Several arrays are indexed by
 * an enum, a level or a weekday, and some share that index with another array, so an entry
 * inserted in one place shifts the meaning of those after it.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/Characters.h"
#include "engine/TestResets.h"
#include "core/records/HXObstacleType.h"
#include "core/records/enCellSubTheme.h"
#include "engine/Routine.h"

// The game's fixed tables. Nothing here changes at run time except the two run speeds, which are read
// from remote configuration on every access. Distances are world units, times seconds, prices coins
// unless marked gems. Callers never modify the arrays.
class GameConstants {
public:
    // Tuning values of a run. The two power-up arrays are both indexed by upgrade level: at level
    // 2 a power-up lasts 15 s, and the step to level 3, which lasts 19 s, costs 3000 coins. The
    // lengths have nine entries and the prices ten, so a level used for both has to stay within 0
    // to 8. The paid steps from level 0 add up to 84250 coins.
    struct GameplayConstants {
        // The same 30 seconds as the longest entry of powerUpLengths, but written separately, so
        // changing one does not move the other.
        static constexpr float invincibilityTime = 30.0f;
        static constexpr float ActionMaxTimeAllowed = 0.4f;
        // Negative, so the start lies 5.8 units before the origin along z, about 0.15 of a course
        // cell.
        static constexpr float StartPosZ = -5.8f;
        static constexpr float STUMBLE_DISTANCE = 0.2f;
        static constexpr float SprintSpeed = 4.0f;
        // Four minutes. This duration is compiled in, while MinSpeed and MaxSpeed come from remote
        // configuration, so a remote change of the speeds does not alter it.
        static constexpr float TimeTillMaxSpeed = 240.0f;
        static constexpr float SensitivityLowest = 0.1f;
        static constexpr float SpringMultiplyer = 1.5f;
        static constexpr float TiltRange = 1.5f;
        static constexpr float TiltSpeed = 6.0f;
        static constexpr float TiltSpeedIncrease = 0.1f;
        static constexpr float TiltLerpSpeed = 1.5f;
        static constexpr float JumpSpeedMod = 1.3f;
        // The sign is part of the value: both gravities are meant to be added to a vertical speed,
        // and subtracting them would push upwards. The jump value is the stronger of the two,
        // -7.38 against -5.4, so jump and fall are tuned apart.
        static constexpr float PlayerJumpGravity = -7.38f;
        static constexpr float PlayerFallGravity = -5.4f;
        // Positive, against the negative gravities. With PlayerJumpGravity as the only other
        // influence, an upward speed of 3.96 would reach zero after 3.96 / 7.38, about 0.54 s;
        // changing either number moves that moment.
        static constexpr float PlayerJumpForce = 3.96f;
        static constexpr float MinCeilingDistance = 0.01f;
        static constexpr float SlideMultiplier = 1.63f;
        static constexpr float PlayerBaseHeight = 0.0f;
        // A quarter of a unit above PlayerBaseHeight, which is zero, so the value is both the
        // height and the difference between the two.
        static constexpr float PlayerFlyingHeight = 0.25f;
        // One second less than invincibilityTime. The two are independent literals, so keep the
        // gap in mind when changing either.
        static constexpr float ResurrectionTime = 29.0f;
        // Being constexpr, this cannot be switched during a run; turning it on takes a rebuild,
        // and the compiler may drop branches that depend on it.
        static constexpr bool CanStumble = false;
        // A whole number of seconds, 3 minutes 20. Dividing it by another int cuts off the
        // fraction.
        static constexpr int GiftBoxTimeLimit = 200;

        // Seconds a power-up lasts, by its upgrade level 0 to 8.
        static constexpr std::array<float, 9> powerUpLengths = {10, 12, 15, 19, 24, 30, 30, 30, 30};
        // Coin price of the next upgrade level, by the current level; 0 once fully upgraded.
        static constexpr std::array<int, 10> powerUpPrices = {250, 1000, 3000, 10000, 20000, 50000, 0, 0, 0, 0};
        // Sub-themes of the portal zone.
        static constexpr std::array<enCellSubTheme, 2> wildWesstAndMinecart = {enCellSubTheme::WildWest,
                                                                               enCellSubTheme::MinecartMinigame};

        // Start and top speed of a run, in cell lengths per second; read from remote configuration on
        // every call, never cached here.
        static float MinSpeed();
        // In cell lengths and not world units: a value of 0.5 means 0.5 * 39.99, about 20 units a
        // second. GameConstants.cpp passes the configured number on unchanged, so this is at least
        // MinSpeed only as long as the configuration keeps it so. Read it once where a calculation
        // needs one steady value.
        static float MaxSpeed();
    };

    // Placement and damping values of the follow camera. Distances and offsets are in world units,
    // while the damping values are separate tuning factors, one for each kind of movement, so the
    // two sorts must not be mixed in one sum.
    struct CameraMovement {
        static constexpr float SmoothStartHeight = 0.89f;
        static constexpr float CameraEndDamping = 5.0f;
        // Equal to CameraChaseDistance at present, so changing between the two moves nothing. They
        // are separate so that one can be changed without the other.
        static constexpr float CameraNormalDistance = 4.0f;
        static constexpr float CameraChaseDistance = 4.0f;
        static constexpr float CameraDistanceEndDamping = 6.0f;
        // The forward and upward parts of the target's offset belong together: 0.4 ahead and 1.0
        // up. Changing only one of them also changes the angle of the offset.
        static constexpr float CameraTargetOffsetForward = 0.4f;
        static constexpr float CameraTargetOffsetUp = 1.0f;
        // Going up and going down have their own damping, 6.0 here against 2.4 in
        // CameraHeightLevelDownDamping, a factor of 2.5. Code has to pick one by the direction of
        // the height change.
        static constexpr float CameraHeightLevelUpDamping = 6.0f;
        static constexpr float CameraPipeDamping = 8.0f;
        static constexpr float CameraBridgeDamping = 3.0f;
        static constexpr float CameraHeightLevelDownDamping = 2.4f;
        static constexpr float CameraXLevelDamping = 8.0f;
    };

    // Sizes, reach and spawn chances of coins. Jump, ramp and spring each have their own curve
    // height and length; ramp and spring also have a start and an end offset, which the jump curve
    // does without.
    struct CoinConstants {
        static constexpr float CoinCurveHeightJump = 1.25f;
        static constexpr float CoinCurveLengthJump = 1.0f;
        static constexpr float CoinCurveHeightRamp = 1.95f;
        // The start and end offsets of the ramp are equal, as are those of the spring, so each
        // pair treats both ends alike. Change both values of a pair to keep that.
        static constexpr float CoinCurveOffsetStartRamp = 0.1f;
        static constexpr float CoinCurveOffsetEndRamp = 0.1f;
        static constexpr float CoinCurveLengthRamp = 1.6f;
        // The tallest of the three curves: 5.3 against 1.95 for a ramp and 1.25 for a jump, so a
        // little over four times the jump's height.
        static constexpr float CoinCurveHeightSpring = 5.3f;
        static constexpr float CoinCurveOffsetStartSpring = 0.2f;
        static constexpr float CoinCurveOffsetEndSpring = 0.2f;
        static constexpr float CoinCurveLengthSpring = 2.5f;
        static constexpr float CoinHeight = 0.5f;
        static constexpr float CoinLength = 0.44f;
        static constexpr float ChavAttackDistance = 0.75f;
        // Coins are given twice the reach of power-ups, 1.0 against 0.5. CoinPickupDistanceY holds
        // the vertical limit separately, so widening the reach along the ground means changing
        // this one alone.
        static constexpr float CoinPickupDistance = 1.0f;
        static constexpr float PowerupPickupDistance = 0.5f;
        static constexpr float RingCheckDistance = 1.4f;
        // The same 1.4 as RingCheckDistance, while the vertical limit is tighter at 1.0. The three
        // are separate literals, so a change of ring size may need all of them.
        static constexpr float RingCheckDistanceZ = 1.4f;
        static constexpr float RingCheckDistanceY = 1.0f;
        static constexpr float CoinPickupDistanceY = 1.0f;
        // Ten times CoinPickupDistance, and about a quarter of a course cell: 10 / 39.99 is 0.25.
        static constexpr float MagnetDistance = 10.0f;
        static constexpr float CoinWidth = 0.24f;
        static constexpr float CoinHeightRange = 0.075f;
        static constexpr float CoinHeightCurve = 10.0f;
        static constexpr float CoinHeightOffset = 0.0f;
        static constexpr float CoinHeightMultiplier = 0.4f;
        static constexpr float CoinSinMultiplier = 2.53f;
        // A float although it counts coins, so arithmetic with it is done in floating point, and
        // using it as an index or an integer loop bound needs a conversion. The per-lane and
        // per-diagonal counts below are ints.
        static constexpr float CoinNumberPerSpawn = 4.0f;
        // A fraction from 0 to 1, so 0.25 is one case in four. The dual-lane and diagonal chances
        // below use the same scale.
        static constexpr float CoinSpawnChance = 0.25f;
        static constexpr float CoinDualLaneChance = 0.35f;
        static constexpr float CoinDiagonalChance = 0.8f;
        // An int, as is DoubleCoinChance, unlike the fractional chances above. The number 15
        // cannot be compared with a random value between 0 and 1; it needs a whole-number draw of
        // its own.
        static constexpr int TripleCoinChance = 15;
        static constexpr int DoubleCoinChance = 15;
        static constexpr int CoinNumberPerLaneSpawn = 10;
        // Counts coins, not spawns. With CoinNumberPerLaneSpawn at 10, this equals the coins of 50
        // full lane spawns.
        static constexpr int CoinsSpawnedUntilDualLanes = 500;
        static constexpr int CoinNumberPerDiagonalSpawn = 10;
        // Lower than CoinsSpawnedUntilDualLanes, so as the count of spawned coins grows, the
        // diagonal limit of 300 is passed before the dual-lane limit of 500.
        static constexpr int CoinsSpawnedUntilDiagonal = 300;
    };

    // Layout of the course. The grid pitch is the base measure here, and the run speeds are
    // expressed in it too, so a change of CellSpacing alters both where cells lie and how many
    // world units a given speed covers.
    struct TilesAndObstacles {
        // Pitch of the course grid: 39.99, not 40.
        static constexpr float CellSpacing = 39.99f;
        // Exactly half of CellSpacing, but written as its own literal, so it has to be changed by
        // hand whenever the pitch is. Otherwise cell centres and cell edges would no longer agree.
        static constexpr float HalfCellSpacing = 19.995f;
        static constexpr float ScenerySpawnRate = 0.9f;
        static constexpr float TileBaseHeightRuin = -0.1f;
        static constexpr float TileBaseHeightBridge = 0.65f;
        // A fraction from 0 to 1, so one case in five. DistanceUntilHardLeftRightCells sets a
        // distance for the same kind of cell, so the two belong together when tuning.
        static constexpr float ChanceOfHardLeftRightCell = 0.2f;
        // Lower end of a window centred on 0.5, from 0.425 to 0.575. The minimum has to stay below
        // the maximum for the window to hold any value.
        static constexpr float ObstacleBrokenTileMinTimer = 0.425f;
        static constexpr float ObstacleBrokenTileMaxTimer = 0.575f;
        // Also centred on 0.5, but only 0.02 wide against 0.15 for the broken tile, so jump timing
        // varies far less. Move both ends together to shift the window without widening it.
        static constexpr float ObstacleJumpMinTimer = 0.49f;
        static constexpr float ObstacleJumpMaxTimer = 0.51f;
        // Almost exactly four cells: 4 * 39.99 is 159.96. It is not computed from CellSpacing, so
        // it does not follow a change of the pitch.
        static constexpr float ObstacleSpawnDistance = 160.0f;
        // About one and a half cells, and well short of ObstacleSpawnDistance. It is a separate
        // limit for obstacles that have dropped.
        static constexpr float ObstacleRemoveAfterDropDistance = 60.0f;
        // An int, like the distance limits after it, so dividing a whole distance by it rounds
        // towards zero: 260 / 25 gives 10.
        static constexpr int DistancePerTile = 25;
        static constexpr int DistanceToDisplayCounter = 250;
        // Six cells of 39.99 units span 239.94 units, which covers the 160 of
        // ObstacleSpawnDistance. Lowering this to 4 would leave 159.96 units, just under that
        // distance.
        static constexpr int MaxCells = 6;
        // First step of a ladder that brings in new kinds of cell as the distance grows: slides at
        // 250, corners at 500, slide jumps at 750 and so on up to 1500. Keep the values in rising
        // order if the kinds are to arrive one after another.
        static constexpr int DistanceUntilSlideCells = 250;
        static constexpr int DistanceUntilCornerCells = 500;
        static constexpr int DistanceUntilSlideJumpCells = 750;
        // Shares 1000 with DistanceUntilLeftRightCells, so junctions and left-right cells become
        // due at the same distance. All other steps of the ladder have a value of their own.
        static constexpr int DistanceUntilJunctionCells = 1000;
        static constexpr int DistanceUntilLeftRightCells = 1000;
        static constexpr int DistanceUntilDinosaurCells = 1250;
        // The last step, 500 after the ordinary left-right cells at 1000, so the harder form comes
        // after the player has had a stretch with the simpler one.
        static constexpr int DistanceUntilHardLeftRightCells = 1500;
    };

    // Speeds of the pet's movements, each tuned for its own animation. They are not on a common
    // scale of effort: running has 3.5 and jumping 0.2, so one value is no guide to another.
    struct AnimationSpeeds {
        static constexpr float AnimationSpeedJump = 0.2f;
        static constexpr float AnimationSpeedRun = 3.5f;
        static constexpr float AnimationSpeedSlide = 0.7f;
        static constexpr float AnimationSpeedAttack = 1.5f;
    };

    // Prices of boosters and pets. The three booster prices are writable and shared by the whole
    // program, as an inline static is one object however many files include the header; a write in
    // one place is seen in all others. The pet prices are constexpr and cannot change during a
    // run.
    struct Costs {
        // Booster and gift-box prices in coins; statics rather than constants, restored by ResetForTests.
        static inline int giftBoxCost = 750;
        // The highest of the three booster prices. Its initial value is repeated in ResetForTests,
        // so the two must change together.
        static inline int superBoostPrice = 2000;
        static inline int rainbowShieldPrice = 300;
        // Zero means that no coins are needed, so code that treats a price of 0 as missing or
        // unset would misread this entry.
        static constexpr int LabradorCost = 0;
        static constexpr int RabbitCost = 25;
        static constexpr int WhiteCatCost = 100;
        static constexpr int HuskyCost = 500;
        static constexpr int BlackCatCost = 2000;
        static constexpr int PugCost = 5000;
        static constexpr int GingerCatCost = 10000;
        // The spelling of this name, like DonkyCost and DaschundCost below, is what callers use.
        // It differs from the spelling in CharacterIds, so a search for one form does not find the
        // other.
        static constexpr int ReindearCost = 12000;
        static constexpr int PigletCost = 20000;
        static constexpr int UnicornCost = 25000;
        static constexpr int LambCost = 30000;
        static constexpr int DonkyCost = 40000;
        static constexpr int DuckCost = 50000;
        static constexpr int LionCost = 60000;
        // The highest coin price, 2.5 times the 60000 of the Lion. Unlike the Lion it has no gem
        // price in this struct.
        static constexpr int DaschundCost = 150000;
        // Gems.
        static constexpr int ReindearGemCost = 5;
        // Gem prices are set one by one and not by an exchange rate: the Piglet's 20000 coins
        // against 10 gems is 2000 coins a gem, while the Lion's 60000 against 50 is 1200. Changing
        // a coin price therefore calls for a separate decision about the gem price.
        static constexpr int PigletGemCost = 10;
        static constexpr int LambGemCost = 15;
        static constexpr int DonkyGemCost = 25;
        static constexpr int DuckGemCost = 35;
        static constexpr int LionGemCost = 50;
    };

    // Timing of the seasonal events. The units differ between the members, days for spending
    // tokens and hours for notifications, so convert before combining them: 2 days are 48 hours. A
    // negative offset lies before the moment it refers to.
    struct SeasonalEventConstants {
        // Days after an event's end in which its tokens can still be spent.
        static constexpr int EventTokenSpendDays = 2;
        // Notification offsets in hours relative to the event's end or start.
        static constexpr int EventEndNotif24hr = -1;
        // Six hours before the end: for an event that ends at midnight the notification falls at
        // 18:00.
        static constexpr int EventEndNotif6hr = -6;
        // Counted from the start and not the end: an event that starts at 18:00 is announced at
        // 06:00 on the same day.
        static constexpr int EventStartNotif = -12;
    };

    // A table of five levels by five ranks. At level 1 the thresholds are 0, 2, 4, 6 and 8, so 5
    // tokens reach Silver but not Gold. Each row starts at 0, so the rank None needs no tokens,
    // and each row rises, which a search for the highest threshold reached depends on. Both
    // indices must stay within 0 to 4.
    struct GallowinConstants {
        // Token thresholds by dog-show level (0 to 4), then by cup rank (None, Bronze, Silver, Gold,
        // Diamond); the last entry of a level is its token target.
        static constexpr std::array<std::array<int, 5>, 5> gallowinThresholds = {{
            {0, 5, 10, 15, 20},
            {0, 2, 4, 6, 8},
            {0, 3, 6, 10, 14},
            {0, 5, 10, 15, 21},
            {0, 4, 6, 8, 10},
        }};
    };

    // Plain ints for the pets, running from 0 to 24 without gaps. The numbers are in the same
    // order as petNameArray, so 4 is the Husky and its display name is "Sky". Renumbering one pet
    // would pair it with another's name.
    struct CharacterIds {
        static constexpr int Labrador = 0;
        static constexpr int WhiteKitten = 1;
        static constexpr int BlackKitten = 2;
        static constexpr int GingerKitten = 3;
        static constexpr int Husky = 4;
        static constexpr int Pug = 5;
        static constexpr int Rabbit = 6;
        static constexpr int Dachshund = 7;
        static constexpr int Reindeer = 8;
        static constexpr int Unicorn = 9;
        static constexpr int Donkey = 10;
        static constexpr int Piglet = 11;
        static constexpr int Duckling = 12;
        static constexpr int Lamb = 13;
        static constexpr int Lion = 14;
        // From 15 to 20 the ids mix variants of earlier pets with the Lioness at 17, so a range
        // test cannot pick out the variants; they have to be tested one by one.
        static constexpr int XmasCat = 15;
        static constexpr int ElfCat = 16;
        static constexpr int Lioness = 17;
        static constexpr int LoveHeartCat = 18;
        static constexpr int EasterDuckling = 19;
        static constexpr int EasterRabbit = 20;
        static constexpr int Dalmatian = 21;
        static constexpr int SpottedPig = 22;
        static constexpr int YellowLamb = 23;
        static constexpr int Zebra = 24;
    };

    // The array has CharacterCount entries and lists 25 names. Too many names would not compile,
    // but if the count grew without a new name, the extra entries would be empty views and no
    // error would appear. A new pet therefore needs its name added here in the position of its
    // enum value.
    struct CharacterNames {
        // Display names, by Characters value.
        static constexpr std::array<std::string_view, CharacterCount> petNameArray = {
            "Lucky", "Snowball", "Coco", "Ginger", "Sky", "Paws", "Hopper", "Dasher", "Rudy",
            "Blaze", "Donkey", "Penelope", "Duckie", "Lucy", "Prince", "Xmas Jingle", "Elfie",
            "Liona", "Love Heart", "Easter Quacky", "Easter Bunny", "Dal", "Cyril", "Minty", "Spot",
        };
    };

    // Groups of pets for membership tests. The eight in incompatiblePets are also the ones without
    // a house model address in VornBikeCharacterPrefabPaths, where 17 of the 25 pets have one. A
    // new pet needs a decision for each of these groups.
    struct PetChecks {
        static constexpr std::array<Characters, 8> incompatiblePets = {
            Characters::Donkey, Characters::Lamb, Characters::Piglet, Characters::SpottedPig,
            Characters::Unicorn, Characters::Reindeer, Characters::YellowLamb, Characters::Zebra,
        };
        // Lists five pets, in an order that differs from their ids: the Husky is last here
        // although its id of 4 is lower than the Pug's 5. Test for membership and draw nothing
        // from the position.
        static constexpr std::array<Characters, 5> dogs = {
            Characters::Labrador, Characters::Pug, Characters::Dachshund, Characters::Dalmatian, Characters::Husky,
        };
        // There is no matching array for cats, so a pet that is in none of these groups may be a
        // cat or something else.
        static constexpr std::array<Characters, 2> lions = {Characters::Lion, Characters::Lioness};
        // The Easter variant comes first here, while lions and rabbits start with the plain pet.
        // Code that took entry 0 as the plain pet would be wrong for ducks.
        static constexpr std::array<Characters, 2> ducks = {Characters::EasterDuckling, Characters::Duckling};
        static constexpr std::array<Characters, 2> rabbits = {Characters::Rabbit, Characters::EasterRabbit};
    };

    // Shared waits for routines, counted in scaled game time. They are awaitable values, so reusing
    // one allocates nothing: co_await GameConstants::WaitTimers::waitForPointFive.
    struct WaitTimers {
        // Carries no duration, unlike the Seconds values after it: it waits for a point in the
        // frame and not for an amount of time.
        static inline const EndOfFrame waitForEndFrame{};
        // Shorter than one frame at 60 frames a second, which takes about 0.0167 s, so do not
        // count on it for timing finer than a frame.
        static inline const Seconds waitForPointZeroOne{0.01f};
        static inline const Seconds waitForPointZeroFive{0.05f};
        static inline const Seconds waitForPointOne{0.1f};
        static inline const Seconds waitForPointOneFive{0.15f};
        static inline const Seconds waitForPointTwo{0.2f};
        static inline const Seconds waitForPointTwoFive{0.25f};
        static inline const Seconds waitForPointThree{0.3f};
        static inline const Seconds waitForPointFour{0.4f};
        static inline const Seconds waitForPointFive{0.5f};
        static inline const Seconds waitForPointSix{0.6f};
        // The only sub-second wait whose name ends in Seconds, so a name guessed from its
        // neighbours will not compile.
        static inline const Seconds waitForPointSevenSeconds{0.7f};
        // Because the waits count scaled time, this one takes two real seconds at a time scale of
        // 0.5 and does not elapse while the scale is 0. Something that must go on during a pause
        // needs a wait on real time.
        static inline const Seconds waitForOneSecond{1.0f};
        static inline const Seconds waitForOnePointFive{1.5f};
        static inline const Seconds waitForTwo{2.0f};
        static inline const Seconds waitForTwoPointFive{2.5f};
        static inline const Seconds waitForThree{3.0f};
        static inline const Seconds waitForThreePointFive{3.5f};
        static inline const Seconds waitForFour{4.0f};
        static inline const Seconds waitForFive{5.0f};
        static inline const Seconds waitForTen{10.0f};
        // Fifteen seconds; the name is spelled this way wherever it is used.
        static inline const Seconds waitForFithteen{15.0f};
        // The slow tick of the run controller.
        static inline const Seconds waitForSlowUpdate{150.0f};
        // Two barks, two lengths: 5.6 s here and 5.15 s for the bath. They are literals, so a new
        // sound clip of another length does not change them.
        static inline const Seconds waitForDogBark{5.6f};
        static inline const Seconds waitForDogBarkBath{5.15f};
    };

    // Argument names of the tween calls.
    struct GlideArguments {
        // The value, not the constant's name, is what a tween call receives. The two differ in
        // case for several members, easeType being "easetype", so replacing a constant with its
        // own name as a string would give a different argument.
        static constexpr std::string_view from = "from";
        static constexpr std::string_view to = "to";
        // One of two ways to set the pace: time gives a duration, while speed further down gives a
        // rate, so the larger number is slower in the one and faster in the other.
        static constexpr std::string_view time = "time";
        static constexpr std::string_view easeType = "easetype";
        static constexpr std::string_view onUpdate = "onupdate";
        // Goes with onUpdate: one names the callback and the other the object that has it.
        // onComplete and onCompleteTarget form the same kind of pair.
        static constexpr std::string_view onUpdateTarget = "onupdatetarget";
        static constexpr std::string_view onComplete = "oncomplete";
        static constexpr std::string_view onCompleteTarget = "oncompletetarget";
        static constexpr std::string_view x = "x";
        static constexpr std::string_view y = "y";
        // The only value in this group with capitals inside it. Keep it exactly as it is and do
        // not bring it into line with its lowercase neighbours.
        static constexpr std::string_view ignoreTimeScale = "ignoreTimeScale";
        static constexpr std::string_view speed = "speed";
        static constexpr std::string_view loopType = "looptype";
        static constexpr std::string_view scale = "scale";
        static constexpr std::string_view isLocal = "islocal";
        static constexpr std::string_view delay = "delay";
        static constexpr std::string_view position = "position";
        static constexpr std::string_view rotation = "rotation";
        static constexpr std::string_view amount = "amount";
    };

    // Object tags tested on colliders and tile names.
    struct CompareTags {
        // The two twisting ramps. Both names contain "Ramp", "Left" or "Right", which are tags of
        // their own below, so a test by substring would confuse them with those; compare whole
        // strings.
        static constexpr std::array<std::string_view, 2> rampJumpTags = {"TwistRampLeft", "TwistRampRight"};
        // A forward hit on these does not kill.
        static constexpr std::array<std::string_view, 3> safeTags = {"HarmlessObstacle", "Grind", "MinecartReward"};
        // A side hit on these is ignored.
        static constexpr std::array<std::string_view, 2> leftRightNoCollisionTags = {"Hill", "MinecartReward"};
        // Single tags for direct comparison. Comparing string_views tests content, including case
        // and spaces, so "ramp" would not match. MinecartReward and Hill also appear as literals
        // in the arrays above, so renaming either tag means changing it there too.
        static constexpr std::string_view ramp = "Ramp";
        // Begins with the text of the slide tag. Equality tells the two apart, but a prefix test
        // for "Slide" would accept this one as well.
        static constexpr std::string_view slideStart = "SlideStart";
        static constexpr std::string_view pipe = "Pipe";
        static constexpr std::string_view slide = "Slide";
        // Is in leftRightNoCollisionTags but not in safeTags, so those lists excuse a side hit on
        // a hill and not a forward one. MinecartReward is in both.
        static constexpr std::string_view hill = "Hill";
        static constexpr std::string_view spring = "Spring";
        static constexpr std::string_view water = "Water";
        static constexpr std::string_view minecartReward = "MinecartReward";
        static constexpr std::string_view portal = "Portal";
        static constexpr std::string_view tutorial = "Tutorial";
        // A short form that is also the beginning of each tutorial tag here, so a prefix test with
        // it catches "Tutorial", "Tutorial Slow" and "Tut FreeMove" alike.
        static constexpr std::string_view tut = "Tut";
        // The space is part of the tag, as it is in the two FreeMove tags that follow.
        static constexpr std::string_view tutorialSlow = "Tutorial Slow";
        static constexpr std::string_view tutorialFreeMove = "Tutorial FreeMove";
        // A separate tag from tutorialFreeMove, not another spelling that matches it. Code that
        // should react to both has to test both.
        static constexpr std::string_view tutFreeMove = "Tut FreeMove";
        static constexpr std::string_view left = "Left";
        static constexpr std::string_view right = "Right";
        // Also the beginning of "JumpFromRamp" and "Jumping 2", so only a test for equality
        // singles it out.
        static constexpr std::string_view jump = "Jump";
        static constexpr std::string_view jumpFromRamp = "JumpFromRamp";
        static constexpr std::string_view jumping2 = "Jumping 2";
        static constexpr std::string_view sliding2 = "Sliding 2";
        static constexpr std::string_view landAndSlide = "LandAndSlide";
        static constexpr std::string_view swipeLeft2 = "Swipe Left 2";
    };

    // Virtual-currency names of the analytics spend events.
    struct FirebaseStrings {
        // Written with a capital, as is "Coins". Analytics groups events by the exact text, so a
        // change of case would start a second currency beside the old one.
        static constexpr std::string_view gems = "Gems";
        static constexpr std::string_view coins = "Coins";
    };

    // Built-in JSON defaults of the remote settings of the same names.
    struct RemoteConfigJsons {
        // Without the escapes this is an object with two fields, enabled and frequency. As enabled
        // is false, the built-in default leaves the offer off, and a remote value has to turn it
        // on. A mistake inside the string still compiles and shows only when the JSON is parsed.
        static constexpr std::string_view IAPOffer = "{ \"enabled\": false, \"frequency\": 7 }";
        // data/JSON/RemoteConfig/RewardConfig.json, compiled in.
        static const std::string_view RewardConfig;
    };

    // The house pet's animator: parameter names and state names.
    struct PetCareAnimations {
        // Parameters come first, up to substate, and state names follow from petSadNodAnim on. The
        // two kinds are all strings of the same type, so the compiler cannot tell if a state name
        // is passed where a parameter is expected.
        static constexpr std::string_view isBrushing = "isBrushing";
        static constexpr std::string_view inOldAnim = "inOldAnim";
        static constexpr std::string_view changeToNewState = "changeToNewState";
        static constexpr std::string_view isDailyReward = "isDailyReward";
        static constexpr std::string_view choosingNextState = "choosingNextState";
        static constexpr std::string_view inTiredIdleState = "inTiredIdleState";
        static constexpr std::string_view inIdleState = "inIdleState";
        static constexpr std::string_view inAsleepIdleState = "inAsleepIdleState";
        static constexpr std::string_view inWakeUpOnReturnState = "inWakeUpOnReturnState";
        static constexpr std::string_view inNeedState = "inNeedState";
        static constexpr std::string_view isTired = "isTired";
        static constexpr std::string_view isAsleep = "isAsleep";
        static constexpr std::string_view transitionHintActive = "transitionHintActive";
        static constexpr std::string_view inNeedRoom = "inNeedRoom";
        static constexpr std::string_view inInteractState = "inInteractState";
        // The one parameter whose string differs from its constant: the animator knows it as
        // "currentSubstate".
        static constexpr std::string_view substate = "currentSubstate";

        // From here on a constant's name says what the animation is used for, and the string is
        // the state's name in the animator. They often differ, as with "NeutralNeed" here or "Run"
        // for petMovingAnim, so look up the string when searching the animator.
        static constexpr std::string_view petSadNodAnim = "NeutralNeed";
        static constexpr std::string_view petIdleAnim = "Idle";
        // Differs from the normal idle state only by the final digit, so a prefix test for "Idle"
        // would match both.
        static constexpr std::string_view petIdleTiredAnim = "Idle2";
        static constexpr std::string_view dancingLoop = "DancingLoop";
        static constexpr std::string_view petMovingAnim = "Run";
        static constexpr std::string_view petBallPlayAnim = "BallPlay";
        static constexpr std::string_view petBallNudgeAnim = "BallNudge";
        static constexpr std::string_view petStrokingAnim = "Petting";
        static constexpr std::string_view petBathIdleAnim = "BathIdle";
        // The looping part of feeding. petFeedingFinish is its closing part and has the words the
        // other way round, "FinishFeeding", so the one string cannot be derived from the other.
        static constexpr std::string_view petFeedingLoop = "FeedingLoop";
        static constexpr std::string_view petFeedingFinish = "FinishFeeding";
        static constexpr std::string_view petDangle = "Dangle";
        static constexpr std::string_view petDangleToBath = "DangleToBath";
        static constexpr std::string_view petJumpOut = "JumpOut";
        // Begins with a capital, unlike the other constants here, and is the same as its string.
        static constexpr std::string_view LoopingWag = "LoopingWag";
    };

    // Entry keys of the game's string table (data/strings/<locale>.json).
    struct LocalizationKeys {
        // Here and in secondaryArgument the string is the same as the constant's name, unlike the
        // keys that follow, which use the spelling of the string table.
        static constexpr std::string_view primaryArgument = "primaryArgument";
        static constexpr std::string_view secondaryArgument = "secondaryArgument";
        // The "/s" is part of the key and does not mark a choice or a path; leaving it out would
        // ask for another entry. Some of the singleword keys have it and others do not, such as
        // "SinglewordShields".
        static constexpr std::string_view boost = "SinglewordBoost/s";
        static constexpr std::string_view shield = "SinglewordShields";
        static constexpr std::string_view hammer = "SinglewordHammer/s";
        static constexpr std::string_view fish = "SinglewordFish";
        static constexpr std::string_view bone = "SinglewordBone/s";
        static constexpr std::string_view carrot = "SinglewordCarrot/s";
        // Not the same as a plain "SinglewordGet": the ending belongs to the key. The score has
        // two keys in a similar way, scoreSmart and score.
        static constexpr std::string_view get = "SinglewordGetNotSmart";
        static constexpr std::string_view gem = "SinglewordGem/s";
        static constexpr std::string_view coin = "SinglewordCoins";
        static constexpr std::string_view trophy = "SinglewordTrophies";
        static constexpr std::string_view seconds = "TimeSecond/s";
        // The long form of the unit. mins below has an entry of its own, "TimeMin/s", so a label
        // can pick the length of the word without cutting the translated text.
        static constexpr std::string_view minutes = "TimeMinute/s";
        static constexpr std::string_view mins = "TimeMin/s";
        static constexpr std::string_view hours = "TimeHour/s";
        static constexpr std::string_view days = "TimeDay/s";
        static constexpr std::string_view today = "TimeToday";
        static constexpr std::string_view missions = "SinglewordMissions";
        // The constant speaks of a daily task and the key of a daily word. taskComplete and
        // dailyEventButton likewise lead to keys that begin with "DailyWord", so search for the
        // string to find where the text comes from.
        static constexpr std::string_view dailyTask = "DailyWordMenuTitle";
        static constexpr std::string_view complete = "SinglewordComplete";
        static constexpr std::string_view skip = "SinglewordSkip";
        static constexpr std::string_view needGems = "NotEnoughGemsMenuSubtitle";
        // The lowercase c in "coins" is part of the key, although needGems has a capital in the
        // same place.
        static constexpr std::string_view needCoins = "NotEnoughcoinsMenuSubtitle";
        static constexpr std::string_view upcoming = "SinglewordUpcoming";
        static constexpr std::string_view current = "SinglewordCurrent";
        static constexpr std::string_view ended = "SinglewordEnded";
        static constexpr std::string_view unknown = "SinglewordUnknown";
        static constexpr std::string_view free = "SinglewordFree";
        static constexpr std::string_view need = "SinglewordNeed";
        static constexpr std::string_view loading = "SinglewordLoading";
        static constexpr std::string_view claim = "SinglewordClaim";
        // A key like the others and not an empty string, so testing it with empty() gives false.
        static constexpr std::string_view emptyString = "DefaultEmptyReference";
        static constexpr std::string_view highscore = "SinglewordHighscore";
        static constexpr std::string_view scoreSmart = "SinglewordScoreSmart";
        static constexpr std::string_view score = "SinglewordScore";
        static constexpr std::string_view ad = "SinglewordAd";
        static constexpr std::string_view createAd = "PopUpCreatingAds";
        static constexpr std::string_view play = "SinglewordPlay";
        static constexpr std::string_view unlock = "SinglewordUnlock";
        static constexpr std::string_view select = "SinglewordSelect";
        static constexpr std::string_view magnet = "SinglewordMagnet";
        static constexpr std::string_view headstart = "SinglewordHeadstart";
        static constexpr std::string_view rainbow = "SinglewordRainbow";
        static constexpr std::string_view buy = "SinglewordBuy";
        static constexpr std::string_view purchased = "SinglewordPurchased";
        static constexpr std::string_view equip = "SinglewordEquip";
        static constexpr std::string_view open = "SinglewordOpen";
        // Shortened because continue is a reserved word in C++. The question mark belongs to the
        // key.
        static constexpr std::string_view cont = "SinglewordContinue?";
        static constexpr std::string_view wellDone = "WellDone";
        // From here to missionsCoinsWithMagnet each key is the constant's name with a capital M. A
        // new mission text can follow the same pattern, but its key still has to exist in the
        // string table.
        static constexpr std::string_view missionsCoins = "MissionsCoins";
        static constexpr std::string_view missionsDistance = "MissionsDistance";
        static constexpr std::string_view missionsPoints = "MissionsPoints";
        static constexpr std::string_view missionsJump = "MissionsJump";
        static constexpr std::string_view missionsShield = "MissionsShield";
        static constexpr std::string_view missionsHeadstart = "MissionsHeadstart";
        static constexpr std::string_view missionsRevive = "MissionsRevive";
        static constexpr std::string_view missionsDoubleJump = "MissionsDoubleJump";
        static constexpr std::string_view missionsPickupPowerUps = "MissionsPickupPowerUps";
        static constexpr std::string_view missionsSlide = "MissionsSlide";
        static constexpr std::string_view missionsMoreMissions = "MissionsMoreMissions";
        static constexpr std::string_view missionsDailyWord = "MissionsDailyWord";
        static constexpr std::string_view missionsSpendCoins = "MissionsSpendCoins";
        static constexpr std::string_view missionsCrashMany = "MissionsCrashMany";
        static constexpr std::string_view missionsCollectLetters = "MissionsCollectLetters";
        static constexpr std::string_view missionsSlideDown = "MissionsSlideDown";
        static constexpr std::string_view missionsRunAsKitten = "MissionsRunAsKitten";
        static constexpr std::string_view missionsPickupMagnets = "MissionsPickupMagnets";
        static constexpr std::string_view missionsCollectGiftBoxes = "MissionsCollectGiftBoxes";
        static constexpr std::string_view missionsPickupDoubleScores = "MissionsPickupDoubleScores";
        static constexpr std::string_view missionsPickupDoubleJumps = "MissionsPickupDoubleJumps";
        static constexpr std::string_view missionsBuyGiftBoxes = "MissionsBuyGiftBoxes";
        static constexpr std::string_view missionsCrashEarly = "MissionsCrashEarly";
        static constexpr std::string_view missionsMoneyFromGift = "MissionsMoneyFromGift";
        static constexpr std::string_view missionsRabbitJump = "MissionsRabbitJump";
        static constexpr std::string_view missionsMultiPowerUp = "MissionsMultiPowerUp";
        static constexpr std::string_view missionsCoinsWithMagnet = "MissionsCoinsWithMagnet";
        static constexpr std::string_view taskComplete = "DailyWordTaskComplete";
        // The ampersand is an ordinary character of the key, to be passed as it is and not
        // escaped.
        static constexpr std::string_view dailyEventEquip = "DailyEventEquip&Run";
        // One of three similar calls to action: "GetItNow" here, then "BuyNow" and "GetNow". They
        // are separate entries, so their translations may differ and one does not stand in for
        // another.
        static constexpr std::string_view dailyEventGetItNow = "DailyEventGetItNow";
        static constexpr std::string_view dailyEventBuyNow = "DailyEventBuyNow";
        static constexpr std::string_view dailyEventGetNow = "DailyEventGetNow";
        static constexpr std::string_view dailyEventTryoutEnd = "DailyEventTryoutEnd";
        static constexpr std::string_view dailyEventTryoutExpired = "DailyEventTryoutExpired";
        static constexpr std::string_view dailyEventButton = "DailyWordButton";
        // This key has "TryOut" with a capital O, while the timer and expired keys after it have
        // "Tryout".
        static constexpr std::string_view characterSelectTryoutButton = "CharacterSelectTryOutButton";
        static constexpr std::string_view characterSelectTryoutTimer = "CharacterSelectTryout";
        static constexpr std::string_view characterSelectTryoutOver = "CharacterSelectTryoutExpired";
        static constexpr std::string_view characterSelectAbilities = "CharacterSelectAbilities";
        // One and two free revives have an entry each, ending in Single and Double. There is no
        // key here for a higher number, so a pet with three would need a new one.
        static constexpr std::string_view oneFreeRevive = "CharacterSelectReviveSingle";
        static constexpr std::string_view twoFreeRevive = "CharacterSelectReviveDouble";
        static constexpr std::string_view storeGiftBoxTitle = "StoreGiftBoxTitle";
        static constexpr std::string_view storeGiftBoxDescription = "StoreGiftBoxDescription";
        static constexpr std::string_view storeGiftBoxPrizeButton = "StoreGiftBoxPrizeButton";
        // Rainbow, headstart and magnet have only a description here; their names are the
        // singleword keys further up. The gift box, double jump, score boost and coin boost have a
        // title key as well.
        static constexpr std::string_view storeRainbowDescription = "StoreRainbowDescription";
        static constexpr std::string_view storeHeadstartDescription = "StoreHeadstartDescription";
        static constexpr std::string_view storeMagnetDescription = "StoreMagnetDescription";
        static constexpr std::string_view storeDoubleJumpTitle = "StoreDoubleJumpTitle";
        static constexpr std::string_view storeDoubleJumpDescription = "StoreDoubleJumpDescription";
        static constexpr std::string_view storeScoreBoostTitle = "StoreScoreBoostTitle";
        static constexpr std::string_view storeScoreBoostDescription = "StoreScoreBoostDescription";
        static constexpr std::string_view storeCoinBoostTitle = "StoreCoinBoostTitle";
        static constexpr std::string_view storeCoinBoostDescription = "StoreCoinBoostDescription";
        static constexpr std::string_view storeMainMenuButton = "StoreMainMenuButton";
        // The key names a ladybird hunt while the constant says treasure hunt, as
        // treasureHuntMegaReward does in both. Go by the string when looking for the entry.
        static constexpr std::string_view treasureHuntCollectTokens = "LadybirdHuntLadybirdcollectionmeter";
        static constexpr std::string_view treasureHuntMegaReward = "TreasureHuntMegaReward";
        static constexpr std::string_view houseGemsSubtitle = "HouseGemSubtitle";
        static constexpr std::string_view houseUnlockMenuSubtitle = "HouseUnlockMenuSubtitle";
        static constexpr std::string_view housePetAvailable = "HousePetAvailable";
        static constexpr std::string_view trophyDateAcquired = "TrophyNameDateDescription";
        static constexpr std::string_view returnToTitle = "PauseReturnToTitleScreen";
        static constexpr std::string_view noThanks = "DeathNothanksButton";
        // The key comes from another screen's wording, so a change to that entry also changes the
        // text wherever this constant is used.
        static constexpr std::string_view tapToContinue = "AllPinataContinueCardsText";
        // Award titles, by award index.
        static constexpr std::array<std::string_view, 19> awardNamesTableReferenceArray = {
            "AwardsTitleRegularRunner", "AwardsTitleCoinCollector", "AwardsTitleLongDistance",
            "AwardsTitleGiftBoxBonanza", "AwardsTitleTreasureHunter", "AwardsTitleHeadstartHero",
            "AwardsTitleOneLaneWonder", "AwardsTitleDon'tJump", "AwardsTitlePetFriends",
            "AwardsTitlePowerupParadise", "AwardsTitleAccuracy", "AwardsTitleUpgrader",
            "AwardsTitleWinningwithWords", "AwardsTitleIndestructoPet", "AwardsTitleMissionMaster",
            "AwardsTitleMagnetMad", "AwardsTitleCoinBoostBounty", "AwardsTitleMegaMagicMysteries",
            "AwardsTitleTrophyCollector",
        };
        // Not indexed like the 19 titles above. Seven awards have two entries here, the "Again"
        // form followed by the plain one, which makes 19 + 7 = 26. The order of the awards is the
        // same, but the positions drift apart: the award for not jumping is title 7 and
        // description 12, and the trophy collector is title 18 and description 25. A new award has
        // to go in at the matching place in both arrays.
        static constexpr std::array<std::string_view, 26> awardDescTableReferenceArray = {
            "AwardsDescRunAgain", "AwardsDescRun", "AwardsDescCoinsAgain", "AwardsDescCoins",
            "AwardsDescRunInOneRun", "AwardsDescOpenGiftAgain", "AwardsDescOpenGift",
            "AwardsDescCollectTokensAgain", "AwardsDescCollectTokens", "AwardsDescUseHeadstartsAgain",
            "AwardsDescUseHeadstarts", "AwardsDescSameLane", "AwardsDescDontJump", "AwardsDescUnlockPets",
            "AwardsDescCollectPowerUpsAgain", "AwardsDescCollectPowerUps", "AwardsDescCollectCoinsExact",
            "AwardsDescUpgradePowerUps", "AwardsDescCollectDailyWords", "AwardsDescReviveInOneRun",
            "AwardsDescCompleteMissions", "AwardsDescMagnetsOneRun", "AwardsDescCoinBoostOneRun",
            "AwardsDescOpenMegaGiftsAgain", "AwardsDescOpenMegaGifts", "AwardsDescCollectTrophies",
        };
        // Index 0: no event; 1 to 7: Monday to Sunday.
        static constexpr std::array<std::string_view, 8> dailyEventNameReference = {
            "DailyEventNoEvent", "DailyEventMonday", "DailyEventTuesday", "DailyEventWednesday",
            "DailyEventThursday", "DailyEventFriday", "DailyEventSaturday", "DailyEventSunday",
        };
        // Shares its index with dailyEventNameReference, so Wednesday is 3 in both. The C
        // library's tm_wday counts Sunday as 0, which here means no event, so a weekday from there
        // has to have its 0 turned into 7 first.
        static constexpr std::array<std::string_view, 8> dailyEventSubTitleReference = {
            "DailyEventNoEventSubtitle", "DailyEventMondaySubtitle", "DailyEventTuesdaySubtitle",
            "DailyEventWednesdaySubtitle", "DailyEventThursdaySubtitle", "DailyEventFridaySubtitle",
            "DailyEventSaturdaySubtitle", "DailyEventSundaySubtitle",
        };
        // Third of the parallel arrays. Entry 0 is a real key as well, so the case without an
        // event can be shown through the same lookup and needs no branch. The index must be 0 to
        // 7.
        static constexpr std::array<std::string_view, 8> dailyEventDescriptionReference = {
            "DailyEventNoEventDesc", "DailyEventMondayDesc", "DailyEventTuesdayDesc",
            "DailyEventWednesdayDesc", "DailyEventThursdayDesc", "DailyEventFridayDesc",
            "DailyEventSaturdayDesc", "DailyEventSundayDesc",
        };
    };

    // Asset addresses of course pieces.
    struct EnvPrefabs {
        // Each of the four city and park themes has a straight, a crossroad and a transition to
        // each of the other three themes, which makes twelve transitions. A fifth theme would need
        // transitions to and from all four.
        static constexpr std::string_view PetCity1Straight1 = "Env/PetCity1/Pet_City_Var1_Tile_Straight";
        static constexpr std::string_view PetCity1Crossroad1 = "Env/PetCity1/Pet_City_Var1_Tile_Crossroad";
        // A transition belongs to the theme it leaves: this piece starts in city 1 and leads to
        // city 2, and PetCity2TransitionCity1 is the way back. Swapping them would put the wrong
        // look at both joins.
        static constexpr std::string_view PetCity1TransitionCity2 = "Env/PetCity1/Pet_City_Var1_Tile_to_City2";
        static constexpr std::string_view PetCity1TransitionPark1 = "Env/PetCity1/Pet_City_Var1_Tile_to_Park1";
        static constexpr std::string_view PetCity1TransitionPark2 = "Env/PetCity1/Pet_City_Var1_Tile_to_Park2";
        static constexpr std::string_view PetCity2Straight1 = "Env/PetCity2/Pet_City_Var2_Tile_Straight";
        static constexpr std::string_view PetCity2Crossroad1 = "Env/PetCity2/Pet_City_Var2_Tile_Crossroad";
        static constexpr std::string_view PetCity2TransitionCity1 = "Env/PetCity2/Pet_City_Var2_Tile_to_City1";
        static constexpr std::string_view PetCity2TransitionPark1 = "Env/PetCity2/Pet_City_Var2_Tile_to_Park1";
        static constexpr std::string_view PetCity2TransitionPark2 = "Env/PetCity2/Pet_City_Var2_Tile_to_Park2";
        // The start tiles lie in their own Start folder and not in the folder of their theme, so
        // the folder cannot be worked out from the constant's prefix.
        static constexpr std::string_view PetPark1StartTile = "Env/Start/Pet_StartTile2";
        static constexpr std::string_view PetPark1Straight1 = "Env/PetPark1/Pet_Park_Var1_Tile_Straight";
        static constexpr std::string_view PetPark1Crossroad1 = "Env/PetPark1/Pet_Park_Var1_Tile_Crossroad";
        static constexpr std::string_view PetPark1TransitionCity1 = "Env/PetPark1/Pet_Park_Var1_Tile_to_City1";
        static constexpr std::string_view PetPark1TransitionCity2 = "Env/PetPark1/Pet_Park_Var1_Tile_to_City2";
        static constexpr std::string_view PetPark1TransitionPark2 = "Env/PetPark1/Pet_Park_Var1_Tile_to_Park2";
        static constexpr std::string_view PetPark2Straight1 = "Env/PetPark2/Pet_Park_Var2_Tile_Straight";
        static constexpr std::string_view PetPark2Crossroad1 = "Env/PetPark2/Pet_Park_Var2_Tile_Crossroad";
        // The transitions of park 2 have no "to_" in their address, while those of the other three
        // themes do. An address built from a pattern would therefore fail for one group or the
        // other; use the constants.
        static constexpr std::string_view PetPark2TransitionCity1 = "Env/PetPark2/Pet_Park_Var2_Tile_City1";
        static constexpr std::string_view PetPark2TransitionCity2 = "Env/PetPark2/Pet_Park_Var2_Tile_City2";
        static constexpr std::string_view PetPark2TransitionPark1 = "Env/PetPark2/Pet_Park_Var2_Tile_Park1";
        static constexpr std::string_view WildWestCaveEntrance = "Env/WildWest/WW_CaveEntrance";
        static constexpr std::string_view WildWestCity1 = "Env/WildWest/WW_City1";
        // The version of WildWestCity1 with towers. City 2 has the same pair, so code that chooses
        // between plain and towers can treat both alike.
        static constexpr std::string_view WildWestCity1WithTowers = "Env/WildWest/WW_City1_With_Towers";
        static constexpr std::string_view WildWestCity2 = "Env/WildWest/WW_City2";
        static constexpr std::string_view WildWestCity2WithTowers = "Env/WildWest/WW_City2_With_Towers";
        static constexpr std::string_view WildWestDesert1 = "Env/WildWest/WW_Desert1";
        static constexpr std::string_view WildWestCaveStraight = "Env/WildWest/WW_CaveStraight";
        static constexpr std::string_view MineCartCaveEnterance = "Env/Minecart/MC_CaveEntrance";
        static constexpr std::string_view MineCartCaveStraight = "Env/Minecart/MC_CaveStraight";
        // The constant and the asset have different names here: the asset is
        // "MC_CaveTrackStraight", not to be confused with "MC_CaveStraight" one line up.
        static constexpr std::string_view MineCartBottomlessU = "Env/Minecart/MC_CaveTrackStraight";
        static constexpr std::string_view MineCartCaveNoCap = "Env/Minecart/MC_CaveNoCap";
        // The CupContest pieces and the two corners all come from the Gallowin folder, so search
        // for that name to find their assets.
        static constexpr std::string_view CupContestStart = "Env/Gallowin/Gallowin_Track_Start";
        static constexpr std::string_view CornerLeft = "Env/Gallowin/Gallowin_Track_Left";
        static constexpr std::string_view CornerRight = "Env/Gallowin/Gallowin_Track_Right";
        static constexpr std::string_view CupContestEmpty = "Env/Gallowin/Gallowin_Track_Blank";
        static constexpr std::string_view CupContestStraight1 = "Env/Gallowin/Gallowin_Track_Straight1";
        static constexpr std::string_view CupContestStraight2 = "Env/Gallowin/Gallowin_Track_Straight2";
        static constexpr std::string_view CupContestFinish = "Env/Gallowin/Gallowin_Track_End";
        static constexpr std::string_view NewYorkStartTile = "Env/Start/Pet_StartTile";
        // Unlike the other addresses in this struct, this one carries the .prefab ending. The
        // ending is part of the address, so code that adds or strips one cannot treat all of them
        // alike.
        static constexpr std::string_view PortalEndTile = "Env/PetCity2/Pet_City_Var2_Tile_Portal_End.prefab";
    };

    // Asset addresses of obstacle models.
    struct ObstaclePrefabs {
        // Full addresses of the obstacle models. GetMeshResourcePathFromType builds the same kind
        // of address from a folder and a table in GameConstants.cpp, so a renamed model or folder
        // has to be changed in both places.
        static constexpr std::string_view Barricade = "Obstacles/Hoplark/Pet_Barricade";
        static constexpr std::string_view Bench = "Obstacles/Hoplark/Pet_Bench";
        static constexpr std::string_view FlyingBirds = "Obstacles/Hoplark/Pet_FlyingBirds";
        static constexpr std::string_view Hydrant = "Obstacles/Hoplark/Pet_Hydrant";
        static constexpr std::string_view Pond = "Obstacles/Hoplark/Pet_Pond";
        static constexpr std::string_view PostBox = "Obstacles/Hoplark/Pet_PostBox";
        // The address follows the asset's spelling, "TeleophoneLine", and not the constant's.
        // Correcting it here alone would point to nothing.
        static constexpr std::string_view TelephoneLine = "Obstacles/Hoplark/Pet_TeleophoneLine";
        // This model and HOOP are not in the table of GetMeshResourcePathFromType, so no obstacle
        // type leads to them and they can be reached only through these constants. The other 97
        // addresses match the table's 97 entries.
        static constexpr std::string_view TRAFFIC_LIGHTS = "Obstacles/Hoplark/Pet_TrafficLights";
        static constexpr std::string_view TrashCan = "Obstacles/Hoplark/Pet_TrashCan";
        static constexpr std::string_view Tree = "Obstacles/Hoplark/Pet_Tree";
        static constexpr std::string_view TreeBranch = "Obstacles/Hoplark/Pet_TreeBranch";
        static constexpr std::string_view TreeBranchFlipped = "Obstacles/Hoplark/Pet_TreeBranchFlipped";
        static constexpr std::string_view WoodenLog = "Obstacles/Hoplark/Pet_WoodenLog";
        static constexpr std::string_view Bunting = "Obstacles/Hoplark/Pet_Bunting";
        static constexpr std::string_view BirdNest = "Obstacles/Hoplark/Pet_BirdNest";
        // The order here is not the order of the obstacle types: the type table has the tunnel at
        // 14 and the ramp at 15. Do not work out a type number from a constant's position.
        static constexpr std::string_view Ramp = "Obstacles/Hoplark/Pet_Ramp";
        static constexpr std::string_view Tunnel = "Obstacles/Hoplark/Pet_Tunnel";
        static constexpr std::string_view HOOP = "Obstacles/Hoplark/Pet_Hoop";
        static constexpr std::string_view SignDuck = "Obstacles/Hoplark/Pet_DuckSign";
        static constexpr std::string_view Slide = "Obstacles/Hoplark/Pet_Slide";
        // The coloured ramps lie in a Ramps folder below the obstacle folder. In the type table
        // that folder is part of the entry itself, so that joining it to the common folder gives
        // this same address.
        static constexpr std::string_view RampBlueLong = "Obstacles/Hoplark/Ramps/Pet_RampBlueLong";
        static constexpr std::string_view RampBlueLongDown = "Obstacles/Hoplark/Ramps/Pet_RampBlueLongDown";
        static constexpr std::string_view RampBlueLongPlatform = "Obstacles/Hoplark/Ramps/Pet_RampBlueLongPlatform";
        static constexpr std::string_view RampBlueLongUp = "Obstacles/Hoplark/Ramps/Pet_RampBlueLongUp";
        static constexpr std::string_view RampBlueSmall = "Obstacles/Hoplark/Ramps/Pet_RampBlueSmall";
        static constexpr std::string_view RampBlueSmallDown = "Obstacles/Hoplark/Ramps/Pet_RampBlueSmallDown";
        static constexpr std::string_view RampBlueSmallUp = "Obstacles/Hoplark/Ramps/Pet_RampBlueSmallUp";
        static constexpr std::string_view RampPinkLong = "Obstacles/Hoplark/Ramps/Pet_RampPinkLong";
        static constexpr std::string_view RampPinkLongDown = "Obstacles/Hoplark/Ramps/Pet_RampPinkLongDown";
        static constexpr std::string_view RampPinkLongPlatform = "Obstacles/Hoplark/Ramps/Pet_RampPinkLongPlatform";
        static constexpr std::string_view RampPinkLongUp = "Obstacles/Hoplark/Ramps/Pet_RampPinkLongUp";
        static constexpr std::string_view RampPinkSmall = "Obstacles/Hoplark/Ramps/Pet_RampPinkSmall";
        static constexpr std::string_view RampPinkSmallDown = "Obstacles/Hoplark/Ramps/Pet_RampPinkSmallDown";
        static constexpr std::string_view RampPinkSmallUp = "Obstacles/Hoplark/Ramps/Pet_RampPinkSmallUp";
        static constexpr std::string_view ParkBench = "Obstacles/Hoplark/Park_Bench";
        static constexpr std::string_view ParkRamp = "Obstacles/Hoplark/Park_Ramp";
        static constexpr std::string_view ParkShortHedge = "Obstacles/Hoplark/Park_ShortHedge";
        static constexpr std::string_view ParkSmallShrub = "Obstacles/Hoplark/Park_SmallShrub";
        static constexpr std::string_view ParkTallHedge = "Obstacles/Hoplark/Park_TallHedge";
        static constexpr std::string_view ParkTallHedgeSafe = "Obstacles/Hoplark/Park_TallHedgeSafe";
        // Locked and unlocked portals are two models with a type each, 38 and 39 in the type
        // table. A portal that opens therefore means another model and not a change of state in
        // the same one.
        static constexpr std::string_view PortalLocked = "Obstacles/Hoplark/Portal_Locked";
        static constexpr std::string_view PortalUnlocked = "Obstacles/Hoplark/Portal_Unlocked";
        static constexpr std::string_view WildWestBarrelsTNT = "Obstacles/Hoplark/WW_Barrels_and_TNT";
        static constexpr std::string_view WildWestBox = "Obstacles/Hoplark/WW_Box";
        static constexpr std::string_view WildWestCactus = "Obstacles/Hoplark/WW_Cactus";
        static constexpr std::string_view WildWestCarriage = "Obstacles/Hoplark/WW_Carriage";
        // The plain bus has no number, and its longer forms end in "_x2" and "_x3", so there is no
        // "_x1" to ask for.
        static constexpr std::string_view WildWestCarriageBus = "Obstacles/Hoplark/WW_CarriageBus";
        static constexpr std::string_view WildWestCarriageBusx2 = "Obstacles/Hoplark/WW_CarriageBus_x2";
        static constexpr std::string_view WildWestCarriageBusx3 = "Obstacles/Hoplark/WW_CarriageBus_x3";
        static constexpr std::string_view WildWestCarriageBusRamp = "Obstacles/Hoplark/WW_CarriageBusRamp";
        static constexpr std::string_view WildWestCoalTrolly = "Obstacles/Hoplark/WW_CoalTrolly";
        static constexpr std::string_view WildWestFenceDown = "Obstacles/Hoplark/WW_FenceDown";
        // Stands next to the other fence here, but in the type table the two are apart, at 58 and
        // 49.
        static constexpr std::string_view WildWestFenceDownUp = "Obstacles/Hoplark/WW_FenceDownUp";
        static constexpr std::string_view WildWestHighHay = "Obstacles/Hoplark/WW_HighHay";
        static constexpr std::string_view WildWestShortHay = "Obstacles/Hoplark/WW_ShortHay";
        static constexpr std::string_view WildWestSign = "Obstacles/Hoplark/WW_Sign";
        static constexpr std::string_view WildWestSmallCarriage1 = "Obstacles/Hoplark/WW_SmallCarriage1";
        static constexpr std::string_view WildWestSmallCarriage2 = "Obstacles/Hoplark/WW_SmallCarriage2";
        static constexpr std::string_view WildWestTNT = "Obstacles/Hoplark/WW_TNT";
        static constexpr std::string_view WildWestWaterTowerLeft = "Obstacles/Hoplark/WW_WaterTower_Left";
        static constexpr std::string_view WildWestWaterTowerRight = "Obstacles/Hoplark/WW_WaterTower_Right";
        static constexpr std::string_view WildWestFallingBeam = "Obstacles/Hoplark/WW_FallingBeamCave";
        static constexpr std::string_view WildWestRockFallDuck = "Obstacles/Hoplark/WW_RockFallDuck";
        static constexpr std::string_view WildWestRockFallRight = "Obstacles/Hoplark/WW_RockFallRight";
        static constexpr std::string_view WildWestRockFallCave = "Obstacles/Hoplark/WW_RockFallCave";
        static constexpr std::string_view WildWestSafeBus = "Obstacles/Hoplark/WW_SafeBus";
        static constexpr std::string_view WildWestTrain = "Obstacles/Hoplark/WW_Train";
        static constexpr std::string_view ParkParrot = "Obstacles/Hoplark/Park_Parrot";
        static constexpr std::string_view WildWestRockFallLeft = "Obstacles/Hoplark/WW_RockFallLeft";
        static constexpr std::string_view WildWestRockDuckLeft = "Obstacles/Hoplark/WW_RockFallDuckRight";
        static constexpr std::string_view WildWestMinecartLeft = "Obstacles/Hoplark/WW_MinecartLeft";
        static constexpr std::string_view WildWestMinecartRight = "Obstacles/Hoplark/WW_MinecartRight";
        static constexpr std::string_view WildWestHook = "Obstacles/Hoplark/WW_Hook";
        static constexpr std::string_view WildWestMinecartStopper = "Obstacles/Hoplark/WW_CartStopper";
        static constexpr std::string_view MineCartTrack = "Obstacles/Hoplark/MC_MineTrack";
        // The end piece is spelled "Peice" in both the constant and the asset, while the front
        // piece below has "Piece". Each address must match its own asset.
        static constexpr std::string_view MineCartEndPeice = "Obstacles/Hoplark/MC_TrackPeiceEnd";
        static constexpr std::string_view MineCartStartPiece = "Obstacles/Hoplark/MC_TrackPieceFront";
        static constexpr std::string_view MineCartTrackUp = "Obstacles/Hoplark/MC_TrackUp";
        static constexpr std::string_view MineCartTrackDown = "Obstacles/Hoplark/MC_TrackDown";
        static constexpr std::string_view MineCartTrackCurveLeft = "Obstacles/Hoplark/MC_CurveTrackLeft";
        static constexpr std::string_view MineCartTrackCurveRight = "Obstacles/Hoplark/MC_CurveTrackRight";
        // These four come in right and left, each with a second form ending in 180. The ending is
        // part of the asset's name, so the turned form is a model of its own.
        static constexpr std::string_view CupContestPeopleMoveRight = "Obstacles/Hoplark/CC_PeopleFollowRight";
        static constexpr std::string_view CupContestPeopleMoveLeft = "Obstacles/Hoplark/CC_PeopleFollowLeft";
        static constexpr std::string_view CupContestPeopleMoveRight180 = "Obstacles/Hoplark/CC_PeopleFollowRight180";
        static constexpr std::string_view CupContestPeopleMoveLeft180 = "Obstacles/Hoplark/CC_PeopleFollowLeft180";
        static constexpr std::string_view CupContestStadiumCurve = "Obstacles/Hoplark/Gallowin_Stadium_Curve";
        // The curve has a paw and a pug trophy version, while the straight has only the paw. Code
        // that puts the trophy's name at the end of an address cannot assume that both exist for
        // each shape.
        static constexpr std::string_view CupContestStadiumCurvePaw = "Obstacles/Hoplark/Gallowin_Stadium_Curve_PawTrophy";
        static constexpr std::string_view CupContestStadiumCurvePug = "Obstacles/Hoplark/Gallowin_Stadium_Curve_PugTrophy";
        static constexpr std::string_view CupContestStadiumOpen = "Obstacles/Hoplark/Gallowin_Stadium_Open";
        static constexpr std::string_view CupContestStadiumStraight = "Obstacles/Hoplark/Gallowin_Stadium_Straight";
        static constexpr std::string_view CupContestStadiumStraightPaw = "Obstacles/Hoplark/Gallowin_Stadium_Straight_PawTrophy";
        static constexpr std::string_view CupContestBlockedFence = "Obstacles/Hoplark/Gallowin_BlockedFence";
        static constexpr std::string_view CupContestStadiumBlocker = "Obstacles/Hoplark/Gallowin_Blocker";
        // The number tells how many lanes the fence takes, one or three. There is no model here
        // for two lanes.
        static constexpr std::string_view CupContestStadiumJumpFence1Lane = "Obstacles/Hoplark/Gallowin_JumpFence1Lane";
        static constexpr std::string_view CupContestStadiumJumpFence3Lane = "Obstacles/Hoplark/Gallowin_JumpFence3Lane";
        static constexpr std::string_view CupContestStadiumSlideFence1LaneV1 = "Obstacles/Hoplark/Gallowin_SlideFence1LaneV1";
        static constexpr std::string_view CupContestStadiumSlideFence1LaneV2 = "Obstacles/Hoplark/Gallowin_SlideFence1LaneV2";
        // The asset says "3Lanes" in the plural and the constant "3Lane", whereas the one-lane
        // fences say "1Lane" in both.
        static constexpr std::string_view CupContestStadiumSlideFence3LaneV1 = "Obstacles/Hoplark/Gallowin_SlideFence3LanesV1";
        static constexpr std::string_view CupContestStadiumSlideFence3LaneV2 = "Obstacles/Hoplark/Gallowin_SlideFence3LanesV2";
    };

    // Asset addresses of the pet models.
    struct VornBikeCharacterPrefabPaths {
        // In-run models.
        static constexpr std::string_view Labrador = "Assets/AdressableResources/Characters/Pet/InGame/Labrador.prefab";
        // The in-run constants stand in the order of CharacterIds, but they are separate names and
        // not an array, so an id cannot index them and needs a mapping. For the kittens the asset
        // says "Cat" where the constant says "Kitten".
        static constexpr std::string_view WhiteKitten = "Assets/AdressableResources/Characters/Pet/InGame/WhiteCat.prefab";
        static constexpr std::string_view BlackKitten = "Assets/AdressableResources/Characters/Pet/InGame/BlackCat.prefab";
        static constexpr std::string_view GingerKitten = "Assets/AdressableResources/Characters/Pet/InGame/GingerCat.prefab";
        static constexpr std::string_view Husky = "Assets/AdressableResources/Characters/Pet/InGame/Husky.prefab";
        static constexpr std::string_view Pug = "Assets/AdressableResources/Characters/Pet/InGame/Pug.prefab";
        static constexpr std::string_view Rabbit = "Assets/AdressableResources/Characters/Pet/InGame/Rabbit.prefab";
        static constexpr std::string_view Dachshund = "Assets/AdressableResources/Characters/Pet/InGame/Dachshund.prefab";
        static constexpr std::string_view Reindeer = "Assets/AdressableResources/Characters/Pet/InGame/Reindeer.prefab";
        static constexpr std::string_view Unicorn = "Assets/AdressableResources/Characters/Pet/InGame/Unicorn.prefab";
        static constexpr std::string_view Donkey = "Assets/AdressableResources/Characters/Pet/InGame/Donkey.prefab";
        static constexpr std::string_view Piglet = "Assets/AdressableResources/Characters/Pet/InGame/Piglet.prefab";
        static constexpr std::string_view Duckling = "Assets/AdressableResources/Characters/Pet/InGame/Duckling.prefab";
        static constexpr std::string_view Lamb = "Assets/AdressableResources/Characters/Pet/InGame/Lamb.prefab";
        static constexpr std::string_view Lion = "Assets/AdressableResources/Characters/Pet/InGame/Lion.prefab";
        static constexpr std::string_view XmasCat = "Assets/AdressableResources/Characters/Pet/InGame/XmasCat.prefab";
        static constexpr std::string_view ElfCat = "Assets/AdressableResources/Characters/Pet/InGame/ElfCat.prefab";
        static constexpr std::string_view Lioness = "Assets/AdressableResources/Characters/Pet/InGame/Lioness.prefab";
        static constexpr std::string_view LoveHeartCat = "Assets/AdressableResources/Characters/Pet/InGame/LoveHeartCat.prefab";
        static constexpr std::string_view EasterDuckling = "Assets/AdressableResources/Characters/Pet/InGame/EasterDuckling.prefab";
        static constexpr std::string_view EasterRabbit = "Assets/AdressableResources/Characters/Pet/InGame/EasterRabbit.prefab";
        // Spelled with an o here and in DalmationPose, but with an a in the mine-cart, title and
        // house constants. The asset itself is "Dalmatian" in each of them.
        static constexpr std::string_view Dalmation = "Assets/AdressableResources/Characters/Pet/InGame/Dalmatian.prefab";
        static constexpr std::string_view SpottedPig = "Assets/AdressableResources/Characters/Pet/InGame/SpottedPig.prefab";
        static constexpr std::string_view YellowLamb = "Assets/AdressableResources/Characters/Pet/InGame/YellowLamb.prefab";
        static constexpr std::string_view Zebra = "Assets/AdressableResources/Characters/Pet/InGame/Zebra.prefab";
        // Mine-cart models.
        static constexpr std::string_view LabradorInCart = "Assets/AdressableResources/Characters/Pet/Minecart/LabradorInCart.prefab";
        // In this group the black cat comes before the white one, the reverse of the in-run group,
        // and the constants say "Cat" and not "Kitten". Anyone filling a table by id should go by
        // the names and not the order.
        static constexpr std::string_view BlackCatInCart = "Assets/AdressableResources/Characters/Pet/Minecart/BlackCatInCart.prefab";
        static constexpr std::string_view WhiteCatInCart = "Assets/AdressableResources/Characters/Pet/Minecart/WhiteCatInCart.prefab";
        static constexpr std::string_view GingerCatInCart = "Assets/AdressableResources/Characters/Pet/Minecart/GingerCatInCart.prefab";
        static constexpr std::string_view HuskyInCart = "Assets/AdressableResources/Characters/Pet/Minecart/HuskyInCart.prefab";
        static constexpr std::string_view PugInCart = "Assets/AdressableResources/Characters/Pet/Minecart/PugInCart.prefab";
        static constexpr std::string_view RabbitInCart = "Assets/AdressableResources/Characters/Pet/Minecart/RabbitInCart.prefab";
        static constexpr std::string_view DachshundInCart = "Assets/AdressableResources/Characters/Pet/Minecart/DachshundInCart.prefab";
        static constexpr std::string_view ReindeerInCart = "Assets/AdressableResources/Characters/Pet/Minecart/ReindeerInCart.prefab";
        static constexpr std::string_view UnicornInCart = "Assets/AdressableResources/Characters/Pet/Minecart/UnicornInCart.prefab";
        static constexpr std::string_view DonkeyInCart = "Assets/AdressableResources/Characters/Pet/Minecart/DonkeyInCart.prefab";
        static constexpr std::string_view PigletInCart = "Assets/AdressableResources/Characters/Pet/Minecart/PigletInCart.prefab";
        static constexpr std::string_view DucklingInCart = "Assets/AdressableResources/Characters/Pet/Minecart/DucklingInCart.prefab";
        static constexpr std::string_view LambInCart = "Assets/AdressableResources/Characters/Pet/Minecart/LambInCart.prefab";
        static constexpr std::string_view LionInCart = "Assets/AdressableResources/Characters/Pet/Minecart/LionInCart.prefab";
        static constexpr std::string_view XmasCatInCart = "Assets/AdressableResources/Characters/Pet/Minecart/XmasCatInCart.prefab";
        static constexpr std::string_view ElfCatInCart = "Assets/AdressableResources/Characters/Pet/Minecart/ElfCatInCart.prefab";
        static constexpr std::string_view LionessInCart = "Assets/AdressableResources/Characters/Pet/Minecart/LionessInCart.prefab";
        static constexpr std::string_view LoveHeartCatInCart = "Assets/AdressableResources/Characters/Pet/Minecart/LoveHeartCatInCart.prefab";
        static constexpr std::string_view EasterDucklingInCart = "Assets/AdressableResources/Characters/Pet/Minecart/EasterDucklingInCart.prefab";
        static constexpr std::string_view EasterRabbitInCart = "Assets/AdressableResources/Characters/Pet/Minecart/EasterRabbitInCart.prefab";
        static constexpr std::string_view DalmatianInCart = "Assets/AdressableResources/Characters/Pet/Minecart/DalmatianInCart.prefab";
        static constexpr std::string_view SpottedPigInCart = "Assets/AdressableResources/Characters/Pet/Minecart/SpottedPigInCart.prefab";
        static constexpr std::string_view YellowLambInCart = "Assets/AdressableResources/Characters/Pet/Minecart/YellowLambInCart.prefab";
        static constexpr std::string_view ZebraInCart = "Assets/AdressableResources/Characters/Pet/Minecart/ZebraInCart.prefab";
        // Templates the pet controller makes for a run: the shadow blob, the super-boost basket and the
        // magnet helmet.
        static constexpr std::string_view PlayerShadow = "Assets/AdressableResources/Characters/Pet/Props/PlayerShadow.prefab";
        // A prop and not a pet, as are the shadow and the helmet: these three exist once for all
        // pets, so they have no place in a table by pet id.
        static constexpr std::string_view Basket = "Assets/AdressableResources/Characters/Pet/Props/Basket.prefab";
        static constexpr std::string_view MagnetHelmet = "Assets/AdressableResources/Characters/Pet/Props/MagnetHelmet.prefab";
        // Title animations.
        static constexpr std::string_view LabradorTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Labrador.prefab";
        // File names repeat between the folders: "WhiteCat.prefab" exists under InGame, TitleAnims
        // and Photobooth. Only the whole address is unique, so a cache keyed by file name would
        // mix up a run model and a title model.
        static constexpr std::string_view WhiteKittenTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/WhiteCat.prefab";
        static constexpr std::string_view BlackKittenTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/BlackCat.prefab";
        static constexpr std::string_view GingerKittenTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/GingerCat.prefab";
        static constexpr std::string_view HuskyTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Husky.prefab";
        static constexpr std::string_view PugTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Pug.prefab";
        static constexpr std::string_view RabbitTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Rabbit.prefab";
        static constexpr std::string_view DachshundTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Dachshund.prefab";
        static constexpr std::string_view ReindeerTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Reindeer.prefab";
        static constexpr std::string_view UnicornTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Unicorn.prefab";
        static constexpr std::string_view DonkeyTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Donkey.prefab";
        static constexpr std::string_view PigletTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Piglet.prefab";
        static constexpr std::string_view DucklingTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Duckling.prefab";
        static constexpr std::string_view LambTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Lamb.prefab";
        static constexpr std::string_view LionTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Lion.prefab";
        static constexpr std::string_view XmasCatTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/XmasCat.prefab";
        static constexpr std::string_view ElfCatTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/ElfCat.prefab";
        static constexpr std::string_view LionessTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Lioness.prefab";
        static constexpr std::string_view LoveHeartCatTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/LoveHeartCat.prefab";
        static constexpr std::string_view EasterDucklingTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/EasterDuckling.prefab";
        static constexpr std::string_view EasterRabbitTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/EasterRabbit.prefab";
        static constexpr std::string_view DalmatianTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Dalmatian.prefab";
        static constexpr std::string_view SpottedPigTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/SpottedPig.prefab";
        static constexpr std::string_view YellowLambTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/YellowLamb.prefab";
        static constexpr std::string_view ZebraTitle = "Assets/AdressableResources/Characters/Pet/TitleAnims/Zebra.prefab";
        // Photo-booth poses.
        static constexpr std::string_view LabradorPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Labrador.prefab";
        // The poses cover the same 25 pets as the run, mine-cart and title groups, so a new pet
        // needs an entry in each of the four.
        static constexpr std::string_view WhiteKittenPose = "Assets/AdressableResources/Characters/Pet/Photobooth/WhiteCat.prefab";
        static constexpr std::string_view BlackKittenPose = "Assets/AdressableResources/Characters/Pet/Photobooth/BlackCat.prefab";
        static constexpr std::string_view GingerKittenPose = "Assets/AdressableResources/Characters/Pet/Photobooth/GingerCat.prefab";
        static constexpr std::string_view HuskyPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Husky.prefab";
        static constexpr std::string_view PugPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Pug.prefab";
        static constexpr std::string_view RabbitPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Rabbit.prefab";
        static constexpr std::string_view DachshundPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Dachshund.prefab";
        static constexpr std::string_view ReindeerPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Reindeer.prefab";
        static constexpr std::string_view UnicornPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Unicorn.prefab";
        static constexpr std::string_view DonkeyPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Donkey.prefab";
        static constexpr std::string_view PigletPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Piglet.prefab";
        static constexpr std::string_view DucklingPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Duckling.prefab";
        static constexpr std::string_view LambPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Lamb.prefab";
        static constexpr std::string_view LionPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Lion.prefab";
        static constexpr std::string_view XmasCatPose = "Assets/AdressableResources/Characters/Pet/Photobooth/XmasCat.prefab";
        static constexpr std::string_view ElfCatPose = "Assets/AdressableResources/Characters/Pet/Photobooth/ElfCat.prefab";
        static constexpr std::string_view LionessPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Lioness.prefab";
        static constexpr std::string_view LoveHeartCatPose = "Assets/AdressableResources/Characters/Pet/Photobooth/LoveHeartCat.prefab";
        static constexpr std::string_view EasterDucklingPose = "Assets/AdressableResources/Characters/Pet/Photobooth/EasterDuckling.prefab";
        static constexpr std::string_view EasterRabbitPose = "Assets/AdressableResources/Characters/Pet/Photobooth/EasterRabbit.prefab";
        static constexpr std::string_view DalmationPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Dalmatian.prefab";
        static constexpr std::string_view SpottedPigPose = "Assets/AdressableResources/Characters/Pet/Photobooth/SpottedPig.prefab";
        static constexpr std::string_view YellowLambPose = "Assets/AdressableResources/Characters/Pet/Photobooth/YellowLamb.prefab";
        static constexpr std::string_view ZebraPose = "Assets/AdressableResources/Characters/Pet/Photobooth/Zebra.prefab";
        // House models.
        static constexpr std::string_view LabradorPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/NewAnimPuppyPrefab.prefab";
        // The Labrador and the six cats have asset names that start with "NewAnim", while the
        // other ten house models are simply named after the pet. The address can therefore not be
        // formed from the pet's name.
        static constexpr std::string_view BlackCatPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/NewAnimBlackCat.prefab";
        // The same pet as GingerKitten in the run group; the asset is "NewAnimGingerCat".
        static constexpr std::string_view OrangeCatPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/NewAnimGingerCat.prefab";
        static constexpr std::string_view WhiteCatPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/NewAnimWhiteCat.prefab";
        static constexpr std::string_view LoveHeartCatPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/NewAnimLoveHeartCat.prefab";
        static constexpr std::string_view ElfCatPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/NewAnimElfCat.prefab";
        static constexpr std::string_view XmasCatPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/NewAnimXmasCat.prefab";
        static constexpr std::string_view DachshundPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Dachshund.prefab";
        static constexpr std::string_view DalmatianPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Dalmatian.prefab";
        static constexpr std::string_view HuskyPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Husky.prefab";
        static constexpr std::string_view PugPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Pug.prefab";
        static constexpr std::string_view LionPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Lion.prefab";
        static constexpr std::string_view LionessPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Lioness.prefab";
        // Shortened to Duck in the constant, though the asset is "Duckling". The house group is
        // the only one with fewer than 25 entries, so a lookup by pet has to deal with pets that
        // have no model here.
        static constexpr std::string_view DuckPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Duckling.prefab";
        static constexpr std::string_view EasterDuckPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/EasterDuckling.prefab";
        static constexpr std::string_view EasterRabbitPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/EasterRabbit.prefab";
        static constexpr std::string_view RabbitPetCare = "Assets/AdressableResources/Characters/Pet/PetCare/Rabbit.prefab";
    };

    // The asset address of the model of an obstacle type; any value outside the table gives the post box.
    static std::string GetMeshResourcePathFromType(HXObstacleType type);

    // Restores the few mutable statics (the booster prices).
    static void ResetForTests();
};
// Stands after the class because it takes the address of a member, which needs the complete class
// and a public function. As it is in the header, it is expanded in each source file that includes
// it.
HOPLARK_TEST_RESET(Game, GameConstants, &GameConstants::ResetForTests);
