#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Characters.h"
#include "core/CloudSaveData.h"
#include "core/PurchaseType.h"
#include "core/SaveKeys.h"
#include "core/TokenType.h"
#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/TestResets.h"
#include "platform/GamesService.h"

enum class GiftBoxRewardType;

// The game's one persistent store. Every saved value is a typed property over one key (SaveKeys.h).
// Values live in the live cloud record's dictionary; every write also goes at once to the device
// preference store, and a read that misses the dictionary falls back to the preference store and
// copies what it found (or the default) into the dictionary. The dictionary is what is uploaded to,
// and replaced from, the one cloud saved game; a record read from the cloud is copied to the device
// store too. Cloud wins for what it holds, but changes no confirmed upload holds yet are kept: see
// HasUnsentChanges. Main thread only; the upload's worker tasks touch only
// the upload copy.
class SaveData {
public:
    static constexpr const char* CloudSaveName = "HoplarkSave";
    // Pet names kept in CustomNames, indexed by pet id.
    static constexpr int CustomNameCount = 25;

    // Primitives. Reads convert what the dictionary holds to the asked kind; a value of the wrong kind
    // or out of range logs one warning per key and record and gives the nearest sound value or the
    // default, never an error.
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static bool GetBool(std::string_view key, bool defaultValue);  // true only when the int is 1
    static void SetBool(std::string_view key, bool value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Flushes the preference store to the device's storage; false (logged) when that failed, and the
    // data then stays marked as unsaved.
    static bool SaveAll();
    // Applies the pending gems, coins and event tokens (in that order) once the cloud record is loaded.
    static void DequeueCoinsAndGems();
    // A date-time as en-GB text ("dd/MM/yyyy HH:mm:ss", UTC) under a caller's key. A key never written
    // reads as TempData::MinDateTime(); text that is not a date-time reads as TempData::cachedNow.
    static Clock::Instant GetPlayPassTimerSave(std::string_view key);
    // The instant as en-GB text of its UTC wall-clock time ("dd/MM/yyyy HH:mm:ss").
    static std::string DateText(Clock::Instant instant);
    static void SetPlayPassTimerSave(std::string_view key, Clock::Instant value);

    // Properties: Name() reads, SetName(value) writes. Dates are absolute instants.
#define HL_SAVE_TYPE_Int int
#define HL_SAVE_TYPE_Bool bool
#define HL_SAVE_TYPE_Float float
#define HL_SAVE_TYPE_Text std::string
#define HL_SAVE_TYPE_Date Clock::Instant
#define HL_SAVE_TYPE_TextList std::vector<std::string>
#define HL_SAVE_DECLARE(name, kind, def, mode) \
    static HL_SAVE_TYPE_##kind name();           \
    static void Set##name(const HL_SAVE_TYPE_##kind& value);
#define HL_SAVE_DECLARE_P(name, kind, key, def, mode) HL_SAVE_DECLARE(name, kind, def, mode)
    HL_SAVE_PROPERTIES(HL_SAVE_DECLARE_P, HL_SAVE_DECLARE)
#undef HL_SAVE_DECLARE_P
#undef HL_SAVE_DECLARE

    // Read only: prices of the pinata vault.
    static int PremiumPinataPrice();
    static int RegularPinataPrice();

    // Purchases, pet unlocks and rewards.
    // Pays a cost of zero or more in the currency; a negative cost is refused.
    static bool AttemptToPurchase(int cost, const std::string& spendReason, PurchaseType currency,
                                  bool showPopUpOnFailure);
    static bool CanPurchase(int cost, PurchaseType currency);
    static bool IsPetUnlocked(int petId);
    // Counts TotalPetsUnlocked only when a locked pet becomes unlocked.
    static void UnlockPetById(int petId);
    static void CheckPetToUnlock(Characters pet, const std::string& unlockMethod);
    static void ApplyRewardGain(GiftBoxRewardType kind, int amount, TokenType token);
    static int GetGallowinScores(int levelIndex);
    static int SetGallowinScores(int levelIndex, int score);

    // The cloud saved game. Callbacks arrive on the main thread.
    static void OpenCloudSave(const std::string& name);
    static void OnSavedGameOpened(GamesServiceStatus status, SavedGameMetadata game);
    static void LoadCloudSaveData(const SavedGameMetadata& game);
    static void OnSavedGameDataRead(GamesServiceStatus status, const std::vector<std::uint8_t>& bytes);
    static void AsyncCloudSave();
    static void SaveCloudSave(SavedGameMetadata game, std::vector<std::uint8_t> bytes, std::vector<std::uint8_t> cover,
                              std::chrono::milliseconds playedTime);
    static void OnSavedGameWritten(GamesServiceStatus status, SavedGameMetadata game);
    static void OverwriteLocalWithCloud();
    static void OverwriteCloudWithLocal();
    static void BackUpPastDataToCloud();
    static void DeleteCloudSave(const std::string& name);
    static void DeleteSavedGame(GamesServiceStatus status, SavedGameMetadata game);
    // Start-up stopped waiting for the cloud load: answers of the open or read still out are disowned
    // (logged, never applied), and start-up goes on with the device's data.
    static void AbandonCloudLoad();
    // Changes made on this device that no confirmed upload holds yet. At a launch with some, the cloud's
    // bytes are read: when they are the ones this device last read or uploaded (or the upload it had in
    // flight), the device's data is uploaded instead of applied; when another device wrote since, the
    // player is asked. True when it handled the opened game that way.
    static bool HasUnsentChanges();
    static bool SyncUnsentChanges(const SavedGameMetadata& game);
    static void UploadOrAskAfterRead(const std::vector<std::uint8_t>& bytes);
    // What identifies cloud bytes in the device's sync marks, and whether the cloud's bytes are the
    // ones this device last read or uploaded.
    static std::string RecordMark(const std::vector<std::uint8_t>& bytes);
    static bool CloudBytesAreThisDevices(const std::vector<std::uint8_t>& bytes);
    // Reads every property once, so every value (or its default) is in the dictionary. The pending
    // currencies are read from the store directly, so an upload before the cloud load carries them.
    static void ReadAllProperties();

    // State of the store and of the cloud saved game.
    static inline CloudSaveData cloudSaveData;
    // The record of the last upload, one snapshot shared with the worker that serialises it.
    static inline std::shared_ptr<const CloudSaveData> tempCloudSaveData;
    static inline bool saving = false;              // the next open is for an upload
    static inline std::chrono::milliseconds currentPlayTime{0};
    static inline std::shared_ptr<GamesService> savedGameClient;  // the service whose client is in use
    static inline SavedGameMetadata savedGameMetadata;
    static inline std::vector<std::uint8_t> savedImage;  // PNG cover, made at start-up
    static inline std::vector<std::uint8_t> tempStoredData;
    static inline int tempCoins = 0;
    static inline int tempGems = 0;
    static inline int tempTokens = 0;

    // Writes through the primitives so far; an upload clears saveDataHasChanged only when none came
    // after its snapshot.
    static std::uint64_t WriteCount();
    // The last lines (at most 16) of the cloud saved game's progress ("Open Cloud Save", ...), oldest
    // first, also in store builds where the debug log is off: for the headless transcript.
    static std::vector<std::string> RecentCloudLog();
    // Every cache back to unset: after the dictionary is replaced or the preference store cleared.
    static void ResetCaches();
    // PlayerPrefs::SwapStore with the caches dropped, so every property reads the new store.
    static std::unique_ptr<PreferenceStore> SwapStore(std::unique_ptr<PreferenceStore> replacement);
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Game, SaveData, &SaveData::ResetForTests);
