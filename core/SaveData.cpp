#include "core/SaveData.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <functional>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "core/CloudSyncMenu.h"
#include "core/KVDebug.h"
#include "core/SaturatingInt.h"
#include "core/RemoteConfigData.h"
#include "core/SaveDataHost.h"
#include "core/TempData.h"
#include "core/records/BuildableObjectFlags.h"
#include "core/records/CosmeticType.h"
#include "core/records/GiftBoxRewardType.h"
#include "core/records/HuntTrack.h"
#include "core/records/MissionRank.h"
#include "engine/DateText.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {
void CloudStateReset();

// One optional per property; empty is "unset".
struct Caches {
#define HL_SAVE_CACHE(name, kind, def, mode) std::optional<HL_SAVE_TYPE_##kind> name;
#define HL_SAVE_CACHE_P(name, kind, key, def, mode) HL_SAVE_CACHE(name, kind, def, mode)
    HL_SAVE_PROPERTIES(HL_SAVE_CACHE_P, HL_SAVE_CACHE)
#undef HL_SAVE_CACHE_P
#undef HL_SAVE_CACHE
};

Caches& Cache() {
    static Caches caches;
    return caches;
}

std::uint64_t& WriteCounter() {
    static std::uint64_t count = 0;
    return count;
}

// Keys already warned about for the current record, so a damaged value logs once.
std::set<std::string, std::less<>>& WarnedKeys() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

void WarnValue(std::string_view key, std::string_view what) {
    if (WarnedKeys().emplace(key).second) {
        Log::Warning("save store: " + std::string(key) + " " + std::string(what));
    }
}

auto& Dict() { return SaveData::cloudSaveData.Data; }

int ClampToInt(std::string_view key, long long value) {
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    if (value < lo || value > hi) {
        WarnValue(key, "is outside the 32-bit range, clamped");
        return static_cast<int>(std::clamp(value, lo, hi));
    }
    return static_cast<int>(value);
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<long long> ParseWhole(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Whole numbers as they are, fractional ones to the nearest (halves to even), texts parsed.
int ConvertInt(std::string_view key, const CloudValue& value, int defaultValue) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return ClampToInt(key, *i);
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d)) {
            WarnValue(key, "is not a finite number, using the default");
            return defaultValue;
        }
        const double r = std::nearbyint(std::clamp(*d, -9.0e18, 9.0e18));
        return ClampToInt(key, static_cast<long long>(r));
    }
    const std::string& text = std::get<std::string>(value);
    if (auto whole = ParseWhole(text)) return ClampToInt(key, *whole);
    WarnValue(key, "holds a text that is not a whole number, using the default");
    return defaultValue;
}

// What the game's writes can store under a key, applied to every read of it (the device store and the
// cloud record alike), so no screen or rule sees a value no write could produce. A value outside is
// held to the range, or, where the nearest value would still lie (a flag set never bought), refused
// for the fallback; one warning per key and record.
struct IntReadRule {
    std::string_view key;
    int lowest;
    int highest;
    std::optional<int> refusedAs;  // empty: held to the range
};
constexpr int kAllBuildableObjects = [] {
    int mask = 0;
    for (BuildableObjectFlags flag : AllBuildableObjectFlags) mask |= static_cast<int>(flag);
    return mask;
}();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int Stickers(CosmeticType type) { return LockedStickerCounts[static_cast<std::size_t>(type)]; }
constexpr IntReadRule kIntReadRules[] = {
    {SaveKeys::Coins, 0, kIntMax, std::nullopt},
    {SaveKeys::Gems, 0, kIntMax, std::nullopt},
    {SaveKeys::SeasonalEventTokensCollected, 0, kIntMax, std::nullopt},
    {SaveKeys::Hammers, 0, kIntMax, std::nullopt},
    {SaveKeys::Carrots, 0, kIntMax, std::nullopt},
    {SaveKeys::Fish, 0, kIntMax, std::nullopt},
    {SaveKeys::Bones, 0, kIntMax, std::nullopt},
    {SaveKeys::Shields, 0, kIntMax, std::nullopt},
    {SaveKeys::SuperBoost, 0, kIntMax, std::nullopt},
    {SaveKeys::Pinatas, 0, 4, std::nullopt},
    {SaveKeys::UnopenedBoxes, 0, kIntMax, std::nullopt},
    {SaveKeys::UnopenedMegaBoxes, 0, kIntMax, std::nullopt},
    {SaveKeys::BuildableObjectsUnlocked, 0, kAllBuildableObjects, 0},
    {SaveKeys::TotalRuns, 0, kIntMax, std::nullopt},
    {SaveKeys::LadybirdTokensThisWeek, 0, kIntMax, std::nullopt},
    {SaveKeys::FreePinataAmountBeforeTimer, 0, kIntMax, std::nullopt},
    {SaveKeys::PhotoboothTimesEntered, 0, kIntMax, std::nullopt},
    // Past the list, every sticker would unlock: refused.
    {SaveKeys::PhotoboothHatsUnlocked, 0, Stickers(CosmeticType::Hat), 0},
    {SaveKeys::PhotoboothGlassesUnlocked, 0, Stickers(CosmeticType::Glasses), 0},
    {SaveKeys::PhotoboothRibbonsUnlocked, 0, Stickers(CosmeticType::Ribbon), 0},
    {SaveKeys::PhotoboothMiscUnlocked, 0, Stickers(CosmeticType::Misc), 0},
    {SaveKeys::PhotoboothBackgroundsUnlocked, 0, Stickers(CosmeticType::Background), 0},
    // Outside, a claim pays nothing and still starts the cooldown.
    {SaveKeys::CurrentLeftFreebie, 0, 4, 0},
    {SaveKeys::CurrentRightFreebie, 0, 4, 0},
    {MissionRank::Key, 1, MissionRank::Highest, std::nullopt},
};

// The hunt's masks hold no node past the ones this week's tokens reach (a mask of -1 would make every
// node claimable with no tokens); bits outside are dropped.
int HuntReach() { return HuntTrack::ReachedMask(SaveData::LadybirdTokensThisWeek()); }
struct MaskReadRule {
    std::string_view key;
    int (*allowed)();
};
constexpr MaskReadRule kMaskReadRules[] = {
    {SaveKeys::LadybirdRewardsEarned, HuntReach},
    {SaveKeys::LadybirdRewardsCollected, HuntReach},
};

int ApplyReadRule(std::string_view key, int value) {
    for (const MaskReadRule& rule : kMaskReadRules) {
        if (rule.key != key) continue;
        const int held = value & rule.allowed();
        if (held != value) WarnValue(key, "holds the nodes " + std::to_string(value) + ", past the ones reached, held to " + std::to_string(held));
        return held;
    }
    for (const IntReadRule& rule : kIntReadRules) {
        if (rule.key != key || (value >= rule.lowest && value <= rule.highest)) continue;
        const std::string range = std::to_string(rule.lowest) + ".." + std::to_string(rule.highest);
        if (rule.refusedAs) {
            WarnValue(key, "holds " + std::to_string(value) + ", outside " + range + ", read as " + std::to_string(*rule.refusedAs));
            return *rule.refusedAs;
        }
        WarnValue(key, "holds " + std::to_string(value) + ", outside " + range + ", held to it");
        return std::clamp(value, rule.lowest, rule.highest);
    }
    return value;
}

float ConvertFloat(std::string_view key, const CloudValue& value, float defaultValue) {
    double d = 0;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        d = static_cast<double>(*i);
    } else if (const auto* f = std::get_if<double>(&value)) {
        d = *f;
    } else if (auto parsed = ParseNumber(std::get<std::string>(value))) {
        d = *parsed;
    } else {
        WarnValue(key, "holds a text that is not a number, using the default");
        return defaultValue;
    }
    if (!std::isfinite(d)) {
        WarnValue(key, "is not a finite number, using the default");
        return defaultValue;
    }
    constexpr double limit = std::numeric_limits<float>::max();
    if (d > limit || d < -limit) {
        WarnValue(key, "is outside the float range, clamped");
        d = std::clamp(d, -limit, limit);
    }
    return static_cast<float>(d);
}

std::string ConvertString(std::string_view key, const CloudValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    WarnValue(key, "holds a number where a text belongs, read as its digits");
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", std::get<double>(value));
    return buffer;
}

// The preference store keeps one type per key and answers the default for another type; a value
// stored under another kind by an older version is found and converted rather than lost.
CloudValue PrefValue(std::string_view key, const CloudValue& fallback) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    if (int a = PlayerPrefs::GetInt(key, 0); a == PlayerPrefs::GetInt(key, 1)) return std::int64_t{a};
    if (float a = PlayerPrefs::GetFloat(key, 0.0f); a == PlayerPrefs::GetFloat(key, 1.0f)) return double{a};
    return PlayerPrefs::GetString(key, "");
}

// Dates: whole UTC seconds since 1970 as decimal text.
Clock::Instant ReadDate(std::string_view key) {
    const std::string text = SaveData::GetString(key, "0");
    auto seconds = ParseWhole(text);
    if (!seconds) {
        WarnValue(key, "holds a date that is not whole seconds, read as 1970");
        seconds = 0;
    }
    // Held to the clock's years before any sum; the "never" date stays as it is.
    const Clock::Instant never = TempData::MinDateTime();
    if (*seconds != never.time_since_epoch().count() && !Clock::FromUnixSeconds(*seconds)) {
        WarnValue(key, "holds the date " + text + ", outside the years " + Clock::RangeText() + ", read as 1970");
        seconds = 0;
    }
    return Clock::Instant{std::chrono::seconds{*seconds}};
}

void WriteDate(std::string_view key, Clock::Instant value) {
    SaveData::SetString(key, std::to_string(value.time_since_epoch().count()));
}

int ReadInt(std::string_view key, int def) { return SaveData::GetInt(key, def); }
void WriteInt(std::string_view key, int value) { SaveData::SetInt(key, value); }
bool ReadBool(std::string_view key, bool def) { return SaveData::GetBool(key, def); }
void WriteBool(std::string_view key, bool value) { SaveData::SetBool(key, value); }
float ReadFloat(std::string_view key, float def) { return SaveData::GetFloat(key, def); }
void WriteFloat(std::string_view key, float value) { SaveData::SetFloat(key, value); }
// Start dates of the pinata timers, as date text: a date outside the clock's years (a start in 9999
// would lock the free pinata) reads as never started, as before the first write. Text that is no date
// is left to the timers' own fallback.
constexpr std::string_view kTimerDateKeys[] = {SaveKeys::FreePinataStart, SaveKeys::RegularPinataStart,
                                               SaveKeys::RegularPinataSkipWaitStart};
std::string ReadText(std::string_view key, const char* def) {
    std::string text = SaveData::GetString(key, def);
    if (text.empty() || std::find(std::begin(kTimerDateKeys), std::end(kTimerDateKeys), key) == std::end(kTimerDateKeys)) return text;
    const auto parsed = DateText::Parse(text);
    if (parsed && !Clock::FromUnixSeconds(parsed->time_since_epoch().count())) {
        WarnValue(key, "holds the date " + text + ", outside the years " + Clock::RangeText() + ", read as never started");
        return {};
    }
    return text;
}
void WriteText(std::string_view key, const std::string& value) { SaveData::SetString(key, value); }
Clock::Instant ReadDate(std::string_view key, int) { return ReadDate(key); }

long long Difference(int now, int before) { return static_cast<long long>(now) - before; }

// "dd/MM/yyyy HH:mm:ss" of the instant's UTC wall-clock time.
std::string FormatEnGb(Clock::Instant instant) {
    using namespace std::chrono;
    const sys_days day = floor<days>(instant);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{instant - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<Clock::Instant> ParseEnGb(std::string_view text) {
    using namespace std::chrono;
    int d = 0, mo = 0, y = 0, h = 0, mi = 0, s = 0, used = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &d, &mo, &y, &h, &mi, &s, &used) != 6 ||
        used != static_cast<int>(copy.size())) {
        return std::nullopt;
    }
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || y < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}
}  // namespace

// ---- Primitives ----

namespace {
// Device-only: set by a write that changed a value, cleared once an upload holding every such write is
// confirmed or a cloud record replaced the device's data. Flushed with the data it guards.
constexpr std::string_view kUnsentChangesKey = "hl_UnsentChanges";
// Device-only: the mark (RecordMark) of the cloud bytes this device last read or uploaded in whole;
// a cloud saved game holding other bytes was written by another device since. Played times do not
// tell: an upload over an unchanged cloud keeps the cloud's played time.
constexpr std::string_view kSyncedRecordKey = "hl_SyncedRecord";
// Device-only: the mark of the bytes of the upload in flight, stored before the commit is asked for,
// so a launch after a kill between the commit and its answer knows the cloud's bytes as its own.
constexpr std::string_view kPendingUploadKey = "hl_PendingUpload";

std::optional<bool>& UnsentCache() {
    static std::optional<bool> cache;
    return cache;
}

void MarkUnsent() {
    if (UnsentCache() == true) return;
    UnsentCache() = true;
    PlayerPrefs::SetInt(kUnsentChangesKey, 1);
}

bool SameValue(std::string_view key, const CloudValue& value) {
    auto it = Dict().find(key);
    return it != Dict().end() && it->second == value;
}

void Written(std::string_view key, CloudValue value) {
    if (!SameValue(key, value)) MarkUnsent();
    // A key already held is assigned in place: no key string is built for it.
    if (auto it = Dict().find(key); it != Dict().end()) it->second = std::move(value);
    else Dict().emplace(std::string(key), std::move(value));
    ++WriteCounter();
    TempData::saveDataHasChanged = true;
}
}  // namespace

int SaveData::GetInt(std::string_view key, int defaultValue) {
    if (auto it = Dict().find(key); it != Dict().end()) return ApplyReadRule(key, ConvertInt(key, it->second, defaultValue));
    const int value = ApplyReadRule(key, ConvertInt(key, PrefValue(key, std::int64_t{defaultValue}), defaultValue));
    Dict().emplace(std::string(key), std::int64_t{value});
    return value;
}

namespace {
void GrantWritten();

// Stock granted besides the currencies (whose setters tell their grants apart themselves).
constexpr std::string_view kStockKeys[] = {SaveKeys::Shields, SaveKeys::SuperBoost, SaveKeys::Pinatas, SaveKeys::UnopenedBoxes,
                                           SaveKeys::UnopenedMegaBoxes};
bool StockRaised(std::string_view key, int value) {
    if (std::find(std::begin(kStockKeys), std::end(kStockKeys), key) == std::end(kStockKeys)) return false;
    auto it = Dict().find(key);
    if (it == Dict().end()) return true;
    const auto* held = std::get_if<std::int64_t>(&it->second);
    return !held || value > *held;
}
}  // namespace

void SaveData::SetInt(std::string_view key, int value) {
    const bool granted = StockRaised(key, value);
    Written(key, std::int64_t{value});
    PlayerPrefs::SetInt(key, value);
    if (granted) GrantWritten();
}

bool SaveData::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void SaveData::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float SaveData::GetFloat(std::string_view key, float defaultValue) {
    if (auto it = Dict().find(key); it != Dict().end()) return ConvertFloat(key, it->second, defaultValue);
    const float value = ConvertFloat(key, PrefValue(key, double{defaultValue}), defaultValue);
    Dict().emplace(std::string(key), double{value});
    return value;
}

void SaveData::SetFloat(std::string_view key, float value) {
    Written(key, double{value});
    PlayerPrefs::SetFloat(key, value);
}

std::string SaveData::GetString(std::string_view key, std::string_view defaultValue) {
    if (auto it = Dict().find(key); it != Dict().end()) return ConvertString(key, it->second);
    std::string value = ConvertString(key, PrefValue(key, std::string(defaultValue)));
    Dict().emplace(std::string(key), value);
    return value;
}

void SaveData::SetString(std::string_view key, std::string_view value) {
    Written(key, std::string(value));
    PlayerPrefs::SetString(key, value);
}

bool SaveData::HasKey(std::string_view key) { return Dict().contains(key) || PlayerPrefs::HasKey(key); }

bool SaveData::SaveAll() {
    if (PlayerPrefs::Save()) return true;
    // The store keeps the writes pending for the next flush; the data stays marked as unsaved.
    Log::Error("save store: the device store could not be saved, the changes stay unsaved");
    TempData::saveDataHasChanged = true;
    return false;
}

bool SaveData::HasUnsentChanges() {
    if (!UnsentCache()) UnsentCache() = PlayerPrefs::GetInt(kUnsentChangesKey, 0) == 1;
    return *UnsentCache();
}

std::string SaveData::RecordMark(const std::vector<std::uint8_t>& bytes) {
    // FNV-1a, 64 bits, with the length: equal marks are equal bytes for any record two devices write.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%016llx-%zu", static_cast<unsigned long long>(hash), bytes.size());
    return buffer;
}

bool SaveData::CloudBytesAreThisDevices(const std::vector<std::uint8_t>& bytes) {
    const std::string mark = RecordMark(bytes);
    return mark == PlayerPrefs::GetString(kSyncedRecordKey, "") || mark == PlayerPrefs::GetString(kPendingUploadKey, "");
}

namespace {
void FlushDeviceFlags(const char* what) {
    if (!PlayerPrefs::Save()) Log::Error(std::string("save store: ") + what + " could not be saved to the device");
}

// The same flush on the engine's workers, so no frame waits for the disk; `then` runs on the main
// thread once it is done. A later Save still lands after it.
void FlushDeviceFlagsInBackground(const char* what, std::function<void()> then = nullptr) {
    Engine* engine = Engine::Current();
    if (!engine) {
        FlushDeviceFlags(what);
        if (then) then();
        return;
    }
    PlayerPrefs::SaveInBackground(engine->Workers(), [what, then = std::move(then)](bool saved) {
        if (!saved) Log::Error(std::string("save store: ") + what + " could not be saved to the device");
        if (then) then();
    });
}

bool HasSavedGames() {
    GamesService* service = GamesService::Current();
    return service && service->SavedGames();
}

// Without a games service the device store is the only copy: it is written, off the frame, at the
// moments a cloud save would be made and at every grant, so a kill loses none of them. The flush
// starts at the next frame, so it takes every write of the frame that asked (a grant and the mark
// that it was claimed together); one runs at a time, and writes made while it runs go in one more.
struct SessionFlush {
    bool queued = false;
    bool running = false;
    bool again = false;
};
SessionFlush& Flush() {
    static SessionFlush flush;
    return flush;
}
void FlushSession();
void StartSessionFlush() {
    if (Flush().running) {
        Flush().again = true;
        return;
    }
    Flush().running = true;
    FlushDeviceFlagsInBackground("the session", [] {
        Flush().running = false;
        if (std::exchange(Flush().again, false)) FlushSession();
    });
}
void FlushSession() {
    if (Flush().queued) return;
    if (!Engine::Current()) {
        StartSessionFlush();
        return;
    }
    Flush().queued = true;
    Engine::PostToMainThread([] {
        Flush().queued = false;
        StartSessionFlush();
    });
}

// A currency or stock raised outside a run is a grant; a run's pickups are written at its end.
void GrantWritten() {
    if (!HasSavedGames() && TempData::gameState != GameState::Playing) FlushSession();
}

// The cloud saved game holding the bytes of that mark now holds everything this device has.
void MarkSynced(const std::string& mark, bool clearUnsent) {
    PlayerPrefs::SetString(kSyncedRecordKey, mark);
    if (clearUnsent) {
        UnsentCache() = false;
        PlayerPrefs::SetInt(kUnsentChangesKey, 0);
    }
    FlushDeviceFlagsInBackground("the cloud sync state");
}
}  // namespace

void SaveData::DequeueCoinsAndGems() {
    const int gems = tempGems, coins = tempCoins, tokens = tempTokens;
    tempGems = tempCoins = tempTokens = 0;
    SetGems(SaturatingInt::Add(Gems(), gems));
    SetCoins(SaturatingInt::Add(Coins(), coins));
    SetSeasonalEventTokensCollected(SaturatingInt::Add(SeasonalEventTokensCollected(), tokens));
}

Clock::Instant SaveData::GetPlayPassTimerSave(std::string_view key) {
    const std::string text = GetString(key, FormatEnGb(TempData::MinDateTime()));
    if (auto parsed = ParseEnGb(text)) return *parsed;
    return TempData::cachedNow;
}

std::string SaveData::DateText(Clock::Instant instant) { return FormatEnGb(instant); }

void SaveData::SetPlayPassTimerSave(std::string_view key, Clock::Instant value) { SetString(key, FormatEnGb(value)); }

std::uint64_t SaveData::WriteCount() { return WriteCounter(); }

std::unique_ptr<PreferenceStore> SaveData::SwapStore(std::unique_ptr<PreferenceStore> replacement) {
    std::unique_ptr<PreferenceStore> taken = PlayerPrefs::SwapStore(std::move(replacement));
    ResetCaches();
    return taken;
}

void SaveData::ResetCaches() {
    Cache() = Caches{};
    WarnedKeys().clear();
}

// ---- Properties that follow the family rules ----

#define HL_SAVE_DEFINE_Cached(name, kind, key, def)                                      \
    HL_SAVE_TYPE_##kind SaveData::name() {                                               \
        if (!Cache().name) Cache().name = Read##kind(key, def);                          \
        return *Cache().name;                                                            \
    }                                                                                    \
    void SaveData::Set##name(const HL_SAVE_TYPE_##kind& value) {                         \
        Cache().name = value;                                                            \
        Write##kind(key, value);                                                         \
    }
#define HL_SAVE_DEFINE_Uncached(name, kind, key, def)                                    \
    HL_SAVE_TYPE_##kind SaveData::name() { return Read##kind(key, def); }                \
    void SaveData::Set##name(const HL_SAVE_TYPE_##kind& value) { Write##kind(key, value); }
#define HL_SAVE_DEFINE_Custom(name, kind, key, def)
#define HL_SAVE_DEFINE_Device(name, kind, key, def)
#define HL_SAVE_DEFINE_P(name, kind, key, def, mode) HL_SAVE_DEFINE_##mode(name, kind, SaveKeys::name, def)
#define HL_SAVE_DEFINE_O(name, kind, def, mode) HL_SAVE_DEFINE_##mode(name, kind, SaveKeys::name, def)
HL_SAVE_PROPERTIES(HL_SAVE_DEFINE_P, HL_SAVE_DEFINE_O)
#undef HL_SAVE_DEFINE_P
#undef HL_SAVE_DEFINE_O

// ---- Properties with rules of their own ----

namespace {
// Coins, gems and event tokens: pending until the cloud record is loaded; a raising write sends the
// earn event with the difference, then stores, then refreshes the top bar.
int ReadPendingCurrency(std::optional<int>& cache, std::string_view key, int def) {
    if (!TempData::loadedCloudSave) return 0;
    if (!cache) cache = SaveData::GetInt(key, def);
    return *cache;
}

void WriteCurrency(std::optional<int>& cache, std::string_view key, int def, int value, const char* currency,
                   SaveDataHost::TopBarText text) {
    if (!cache) cache = SaveData::GetInt(key, def);
    const int before = *cache;
    if (value > before) SaveDataHost::Current().SendEarnEvent(Difference(value, before), currency);
    cache = value;
    SaveData::SetInt(key, value);
    SaveDataHost::Current().RefreshTopBar(text);
    if (value > before) GrantWritten();
}

void AddPending(int& pending, int value) { pending = SaturatingInt::Add(pending, value); }

// Pet tokens: every write sends the earn event with the difference, whatever its sign.
void WriteToken(std::optional<int>& cache, std::string_view key, int value, const char* currency) {
    if (!cache) cache = SaveData::GetInt(key, 0);
    const int before = *cache;
    SaveDataHost::Current().SendEarnEvent(Difference(value, before), currency);
    cache = value;
    SaveData::SetInt(key, value);
    if (value > before) GrantWritten();
}

int ReadCachedInt(std::optional<int>& cache, std::string_view key, int def) {
    if (!cache) cache = SaveData::GetInt(key, def);
    return *cache;
}

// Milestone counters: an analytics event when the value written is exactly one of the milestones.
void WriteMilestones(std::optional<int>& cache, std::string_view key, int value,
                     std::initializer_list<std::pair<int, const char*>> milestones) {
    cache = value;
    for (const auto& [at, event] : milestones) {
        if (value == at) SaveDataHost::Current().SendEvent(event);
    }
    SaveData::SetInt(key, value);
}
}  // namespace

int SaveData::Coins() { return ReadPendingCurrency(Cache().Coins, SaveKeys::Coins, 0); }
void SaveData::SetCoins(const int& value) {
    if (!TempData::loadedCloudSave) return AddPending(tempCoins, value);
    WriteCurrency(Cache().Coins, SaveKeys::Coins, 0, value, "Coins", SaveDataHost::TopBarText::Coins);
}

int SaveData::Gems() { return ReadPendingCurrency(Cache().Gems, SaveKeys::Gems, 5); }
void SaveData::SetGems(const int& value) {
    if (!TempData::loadedCloudSave) return AddPending(tempGems, value);
    WriteCurrency(Cache().Gems, SaveKeys::Gems, 5, value, "Gems", SaveDataHost::TopBarText::Gems);
}

int SaveData::SeasonalEventTokensCollected() {
    return ReadPendingCurrency(Cache().SeasonalEventTokensCollected, SaveKeys::SeasonalEventTokensCollected, 0);
}
void SaveData::SetSeasonalEventTokensCollected(const int& value) {
    if (!TempData::loadedCloudSave) return AddPending(tempTokens, value);
    WriteCurrency(Cache().SeasonalEventTokensCollected, SaveKeys::SeasonalEventTokensCollected, 0, value, "EventTokens",
                  SaveDataHost::TopBarText::EventTokens);
}

int SaveData::Hammers() { return ReadCachedInt(Cache().Hammers, SaveKeys::Hammers, 0); }
void SaveData::SetHammers(const int& value) {
    WriteCurrency(Cache().Hammers, SaveKeys::Hammers, 0, value, "Hammers", SaveDataHost::TopBarText::Hammers);
}

int SaveData::Carrots() { return ReadCachedInt(Cache().Carrots, SaveKeys::Carrots, 0); }
void SaveData::SetCarrots(const int& value) { WriteToken(Cache().Carrots, SaveKeys::Carrots, value, "petTokensCarrots"); }
int SaveData::Fish() { return ReadCachedInt(Cache().Fish, SaveKeys::Fish, 0); }
void SaveData::SetFish(const int& value) { WriteToken(Cache().Fish, SaveKeys::Fish, value, "petTokensFish"); }
int SaveData::Bones() { return ReadCachedInt(Cache().Bones, SaveKeys::Bones, 0); }
void SaveData::SetBones(const int& value) { WriteToken(Cache().Bones, SaveKeys::Bones, value, "petTokensBones"); }

// At most 4 crates wait; a negative count would let the vault open crates that were never won.
int SaveData::Pinatas() { return ReadCachedInt(Cache().Pinatas, SaveKeys::Pinatas, 0); }
void SaveData::SetPinatas(const int& value) {
    const int stored = std::clamp(value, 0, 4);
    Cache().Pinatas = stored;
    SetInt(SaveKeys::Pinatas, stored);
}

int SaveData::TotalTreasureHuntTokensCollected() {
    return ReadCachedInt(Cache().TotalTreasureHuntTokensCollected, SaveKeys::TotalTreasureHuntTokensCollected, 0);
}
void SaveData::SetTotalTreasureHuntTokensCollected(const int& value) {
    const int before = TotalTreasureHuntTokensCollected();
    SaveDataHost::Current().SendEarnEvent(Difference(value, before), "LadyBirdTokens");
    Cache().TotalTreasureHuntTokensCollected = value;
    SetInt(SaveKeys::TotalTreasureHuntTokensCollected, value);
}

int SaveData::TotalRuns() { return ReadCachedInt(Cache().TotalRuns, SaveKeys::TotalRuns, 0); }
void SaveData::SetTotalRuns(const int& value) {
    WriteMilestones(Cache().TotalRuns, SaveKeys::TotalRuns, value, {{10, "ConvRan10Times"}, {20, "ConvRan20Times"}});
}
int SaveData::TotalTimesInteracted() { return ReadCachedInt(Cache().TotalTimesInteracted, SaveKeys::TotalTimesInteracted, 0); }
void SaveData::SetTotalTimesInteracted(const int& value) {
    WriteMilestones(Cache().TotalTimesInteracted, SaveKeys::TotalTimesInteracted, value,
                    {{10, "ConvPetInteract10"}, {20, "ConvPetInteract20"}});
}
int SaveData::TotalVideosWatched() { return ReadCachedInt(Cache().TotalVideosWatched, SaveKeys::TotalVideosWatched, 0); }
void SaveData::SetTotalVideosWatched(const int& value) {
    WriteMilestones(Cache().TotalVideosWatched, SaveKeys::TotalVideosWatched, value, {{10, "ConvWatched10VideoAds"}});
}

int SaveData::CurrentPointsPetIndex() { return ReadCachedInt(Cache().CurrentPointsPetIndex, SaveKeys::CurrentPointsPetIndex, 0); }
void SaveData::SetCurrentPointsPetIndex(const int& value) {
    // Kept a valid index into the points-pet table: the remainder is taken as non-negative.
    const int entries = static_cast<int>(RemoteConfigData::GetPetDeathData().size());
    const int stored = entries > 0 ? ((value % entries) + entries) % entries : value;
    Cache().CurrentPointsPetIndex = stored;
    SetInt(SaveKeys::CurrentPointsPetIndex, stored);
}

// The cache keeps the float; the store keeps its whole part (towards zero) as an integer.
float SaveData::BestScore() {
    if (!Cache().BestScore) Cache().BestScore = static_cast<float>(GetInt(SaveKeys::BestScore, 150));
    return *Cache().BestScore;
}
void SaveData::SetBestScore(const float& value) {
    Cache().BestScore = std::isfinite(value) ? value : 0.0f;
    const double whole = std::isfinite(value) ? std::trunc(static_cast<double>(value)) : 0.0;
    SetInt(SaveKeys::BestScore, ClampToInt(static_cast<long long>(std::clamp(whole, -3.0e9, 3.0e9))));
}

float SaveData::PetsDirtiness() {
    if (!Cache().PetsDirtiness) {
        // Held as its writes hold it; a stored NaN reads as clean, as a write of one stores.
        const float stored = GetFloat(SaveKeys::PetsDirtiness, 1.0f);
        const float held = std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f);
        if (held != stored) WarnValue(SaveKeys::PetsDirtiness, "holds " + std::to_string(stored) + ", outside 0..1, held to it");
        Cache().PetsDirtiness = held;
    }
    return *Cache().PetsDirtiness;
}
void SaveData::SetPetsDirtiness(const float& value) {
    const float stored = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    Cache().PetsDirtiness = stored;
    SetFloat(SaveKeys::PetsDirtiness, stored);
}

// Exactly CustomNameCount names, each followed by a comma; commas inside a name would shift every
// later pet's name, so they are dropped.
std::vector<std::string> SaveData::CustomNames() {
    if (!Cache().CustomNames) {
        const std::string text = GetString(SaveKeys::CustomNames, std::string(CustomNameCount, ','));
        std::vector<std::string> names;
        std::size_t start = 0;
        while (static_cast<int>(names.size()) < CustomNameCount && start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            names.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
        names.resize(CustomNameCount);
        Cache().CustomNames = std::move(names);
    }
    return *Cache().CustomNames;
}
void SaveData::SetCustomNames(const std::vector<std::string>& value) {
    std::vector<std::string> names = value;
    names.resize(CustomNameCount);
    std::string text;
    for (auto& name : names) {
        std::erase(name, ',');
        text += name;
        text += ',';
    }
    Cache().CustomNames = names;
    SetString(SaveKeys::CustomNames, text);
}

bool SaveData::HasRequestedATT() { return true; }
void SaveData::SetHasRequestedATT(const bool& value) { SetBool(SaveKeys::HasRequestedATT, value); }

// Device-only flags: the preference store alone, never the dictionary, never saveDataHasChanged.
// Each write is flushed at once: an unanswered cloud dialog must survive the game being closed.
bool SaveData::FirstOpen() { return PlayerPrefs::GetInt(SaveKeys::FirstOpen, 1) == 1; }
void SaveData::SetFirstOpen(const bool& value) {
    PlayerPrefs::SetInt(SaveKeys::FirstOpen, value ? 1 : 0);
    FlushDeviceFlags("the first-open flag");
}
bool SaveData::ConnectedToCloudOnce() {
    if (!Cache().ConnectedToCloudOnce) Cache().ConnectedToCloudOnce = PlayerPrefs::GetInt(SaveKeys::ConnectedToCloudOnce, 0) == 1;
    return *Cache().ConnectedToCloudOnce;
}
void SaveData::SetConnectedToCloudOnce(const bool& value) {
    Cache().ConnectedToCloudOnce = value;
    PlayerPrefs::SetInt(SaveKeys::ConnectedToCloudOnce, value ? 1 : 0);
    FlushDeviceFlags("the cloud connection flag");
}
bool SaveData::OpenedButDidntChoose() {
    if (!Cache().OpenedButDidntChoose) Cache().OpenedButDidntChoose = PlayerPrefs::GetInt(SaveKeys::OpenedButDidntChoose, 0) == 1;
    return *Cache().OpenedButDidntChoose;
}
void SaveData::SetOpenedButDidntChoose(const bool& value) {
    Cache().OpenedButDidntChoose = value;
    PlayerPrefs::SetInt(SaveKeys::OpenedButDidntChoose, value ? 1 : 0);
    FlushDeviceFlags("the open cloud question");
}

// A pinata whose cards are owed is this device's: another phone of the account must not finish it. Each
// write is flushed (on the workers) with the prizes written before it in the same frame.
std::string SaveData::OpenedPinata() { return PlayerPrefs::GetString(SaveKeys::OpenedPinata, ""); }
void SaveData::SetOpenedPinata(const std::string& value) {
    PlayerPrefs::SetString(SaveKeys::OpenedPinata, value);
    FlushDeviceFlagsInBackground("the opened pinata");
}

int SaveData::PremiumPinataPrice() {
    if (TempData::HasPlayPassOrSub) return 10;
    return SaveDataHost::Current().IsSecondStoreBuild() ? 30 : 20;
}
int SaveData::RegularPinataPrice() { return TempData::HasPlayPassOrSub ? 500 : 1000; }

void SaveData::ReadAllProperties() {
#define HL_SAVE_READ(name, mode) \
    if constexpr (SaveMode::mode != SaveMode::Device) (void)name();
#define HL_SAVE_READ_P(name, kind, key, def, mode) HL_SAVE_READ(name, mode)
#define HL_SAVE_READ_O(name, kind, def, mode) HL_SAVE_READ(name, mode)
    HL_SAVE_PROPERTIES(HL_SAVE_READ_P, HL_SAVE_READ_O)
#undef HL_SAVE_READ_P
#undef HL_SAVE_READ_O
#undef HL_SAVE_READ
    // Before the cloud load the currency properties read 0 without touching the dictionary.
    (void)GetInt(SaveKeys::Coins, 0);
    (void)GetInt(SaveKeys::Gems, 5);
    (void)GetInt(SaveKeys::SeasonalEventTokensCollected, 0);
}

void SaveData::ResetForTests() {
    Flush() = SessionFlush{};
    cloudSaveData = CloudSaveData{};
    tempCloudSaveData.reset();
    saving = false;
    currentPlayTime = std::chrono::milliseconds{0};
    savedGameClient.reset();
    savedGameMetadata = SavedGameMetadata{};
    savedImage.clear();
    tempStoredData.clear();
    tempCoins = tempGems = tempTokens = 0;
    WriteCounter() = 0;
    UnsentCache().reset();
    ResetCaches();
    CloudStateReset();
}

// ---- Purchases, pet unlocks and rewards ----

namespace {
using UnlockGetter = bool (*)();
using UnlockSetter = void (*)(const bool&);
struct PetUnlock {
    UnlockGetter get;
    UnlockSetter set;
};
// In the order of Characters.
constexpr PetUnlock kPetUnlocks[CharacterCount] = {
    {SaveData::LabradorUnlocked, SaveData::SetLabradorUnlocked},
    {SaveData::WhiteKittenUnlocked, SaveData::SetWhiteKittenUnlocked},
    {SaveData::BlackKittenUnlocked, SaveData::SetBlackKittenUnlocked},
    {SaveData::GingerKittenUnlocked, SaveData::SetGingerKittenUnlocked},
    {SaveData::HuskyUnlocked, SaveData::SetHuskyUnlocked},
    {SaveData::PugUnlocked, SaveData::SetPugUnlocked},
    {SaveData::RabbitUnlocked, SaveData::SetRabbitUnlocked},
    {SaveData::DachsundUnlocked, SaveData::SetDachsundUnlocked},
    {SaveData::ReindeerUnlocked, SaveData::SetReindeerUnlocked},
    {SaveData::UnicornUnlocked, SaveData::SetUnicornUnlocked},
    {SaveData::DonkeyUnlocked, SaveData::SetDonkeyUnlocked},
    {SaveData::PigletUnlocked, SaveData::SetPigletUnlocked},
    {SaveData::DucklingUnlocked, SaveData::SetDucklingUnlocked},
    {SaveData::LambUnlocked, SaveData::SetLambUnlocked},
    {SaveData::LionUnlocked, SaveData::SetLionUnlocked},
    {SaveData::XmasCatUnlocked, SaveData::SetXmasCatUnlocked},
    {SaveData::ElfCatUnlocked, SaveData::SetElfCatUnlocked},
    {SaveData::LionessUnlocked, SaveData::SetLionessUnlocked},
    {SaveData::LoveHeartCatUnlocked, SaveData::SetLoveHeartCatUnlocked},
    {SaveData::EasterDucklingUnlocked, SaveData::SetEasterDucklingUnlocked},
    {SaveData::EasterRabbitUnlocked, SaveData::SetEasterRabbitUnlocked},
    {SaveData::DalmatianUnlocked, SaveData::SetDalmatianUnlocked},
    {SaveData::SpottedPigUnlocked, SaveData::SetSpottedPigUnlocked},
    {SaveData::YellowLambUnlocked, SaveData::SetYellowLambUnlocked},
    {SaveData::ZebraUnlocked, SaveData::SetZebraUnlocked},
};

using ScoreGetter = int (*)();
using ScoreSetter = void (*)(const int&);
constexpr std::pair<ScoreGetter, ScoreSetter> kGallowinScores[] = {
    {SaveData::GallowinLevel1BestScore, SaveData::SetGallowinLevel1BestScore},
    {SaveData::GallowinLevel2BestScore, SaveData::SetGallowinLevel2BestScore},
    {SaveData::GallowinLevel3BestScore, SaveData::SetGallowinLevel3BestScore},
    {SaveData::GallowinLevel4BestScore, SaveData::SetGallowinLevel4BestScore},
    {SaveData::GallowinLevel5BestScore, SaveData::SetGallowinLevel5BestScore},
};

// The pets that adverts and run points unlock, with the name the analytics events carry.
struct AdvertPet {
    Characters pet;
    const char* name;
};
constexpr AdvertPet kAdvertPets[] = {
    {Characters::Reindeer, "Reindeer"}, {Characters::Donkey, "Donkey"}, {Characters::Piglet, "Piglet"},
    {Characters::Duckling, "Duckling"}, {Characters::Lamb, "Lamb"},     {Characters::Lion, "Lion"},
};
}  // namespace

bool SaveData::AttemptToPurchase(int cost, const std::string& spendReason, PurchaseType currency,
                                 bool showPopUpOnFailure) {
    if (cost < 0) {
        Log::Warning("save store: refused a purchase of '" + spendReason + "' with a negative cost");
        return false;
    }
    int held = 0;
    const char* currencyName = nullptr;
    if (currency == PurchaseType::Gems) {
        held = Gems();
        currencyName = "Gems";
    } else if (currency == PurchaseType::Coins) {
        held = Coins();
        currencyName = "Coins";
    } else {
        return false;
    }
    if (held < cost) {
        if (showPopUpOnFailure) {
            SaveDataHost::Current().ShowNotEnoughCurrency(cost - held, currency);
        } else {
            SaveDataHost::Current().OpenShopAt(currency);
        }
        return false;
    }
    if (currency == PurchaseType::Gems) {
        SetGems(held - cost);
    } else {
        SetCoins(held - cost);
    }
    SaveDataHost::Current().SendSpendEvent(spendReason, cost, currencyName);
    return true;
}

bool SaveData::CanPurchase(int cost, PurchaseType currency) {
    if (cost < 0) return false;
    if (currency == PurchaseType::Gems) return Gems() >= cost;
    if (currency == PurchaseType::Coins) return Coins() >= cost;
    return false;
}

bool SaveData::IsPetUnlocked(int petId) {
    if (petId < 0 || petId >= CharacterCount) return false;
    return kPetUnlocks[petId].get();
}

void SaveData::UnlockPetById(int petId) {
    if (petId < 0 || petId >= CharacterCount) {
        Log::Warning("save store: no pet with id " + std::to_string(petId) + " to unlock");
        return;
    }
    if (kPetUnlocks[petId].get()) return;
    kPetUnlocks[petId].set(true);
    SetTotalPetsUnlocked(SaturatingInt::Add(TotalPetsUnlocked(), 1));
}

void SaveData::CheckPetToUnlock(Characters pet, const std::string& unlockMethod) {
    const AdvertPet* entry = nullptr;
    for (const auto& candidate : kAdvertPets) {
        if (candidate.pet == pet) entry = &candidate;
    }
    if (!entry) {
        KVDebug::Log("Unknown Currently selected Pet ID " + std::to_string(SaveDataHost::Current().CarouselPetId()));
        return;
    }
    const int id = static_cast<int>(pet);
    if (IsPetUnlocked(id)) return;
    UnlockPetById(id);
    SetCurrentCharacter(id);
    SaveDataHost::Current().RefreshCarouselPetDetails(CurrentCharacter());
    if (!TempData::HasPlayPassOrSub) SaveDataHost::Current().SendEvent("Rewarded_Ads", "Character", entry->name);
    SaveDataHost::Current().SendCharacterUnlockEvent(entry->name, unlockMethod, false);
}

void SaveData::ApplyRewardGain(GiftBoxRewardType kind, int amount, TokenType token) {
    auto raised = [amount](int value) { return SaturatingInt::Add(value, amount); };
    switch (kind) {
        case GiftBoxRewardType::Token:
            if (token == TokenType::Carrot) SetCarrots(raised(Carrots()));
            else if (token == TokenType::Fish) SetFish(raised(Fish()));
            else if (token == TokenType::Bone) SetBones(raised(Bones()));
            break;
        case GiftBoxRewardType::Coins:
            SetCoins(raised(Coins()));
            SaveDataHost::Current().GiftBoxCoinsGained(amount);
            break;
        case GiftBoxRewardType::Shield: SetShields(raised(Shields())); break;
        case GiftBoxRewardType::Gems: SetGems(raised(Gems())); break;
        case GiftBoxRewardType::Boost: SetSuperBoost(raised(SuperBoost())); break;
        default: break;
    }
}

int SaveData::GetGallowinScores(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(std::size(kGallowinScores))) return 0;
    return kGallowinScores[levelIndex].first();
}

int SaveData::SetGallowinScores(int levelIndex, int score) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(std::size(kGallowinScores))) return 0;
    kGallowinScores[levelIndex].second(score);
    return score;
}

// ---- The cloud saved game ----

namespace {
std::deque<std::string>& CloudLines() {
    static std::deque<std::string> lines;
    return lines;
}

// A line of the cloud saved game's progress: to the debug log, and kept for RecentCloudLog.
void CloudLine(const std::string& text) {
    KVDebug::Log(text);
    CloudLines().push_back(text);
    if (CloudLines().size() > 16) CloudLines().pop_front();
}

struct CloudState {
    bool uploadQueued = false;       // a save asked for while an upload ran: one more upload follows it
    std::uint64_t uploadSnapshot = 0;  // WriteCount() when the running upload copied the dictionary
    bool openIsForUpload = false;    // the open being answered was asked for by a save
    // Id of the load (open or read) whose answer is awaited; 0 when none is. A wait that gave up
    // clears it, so its late answers find another id and are disowned.
    std::uint64_t loadRequest = 0;
    std::uint64_t nextRequest = 0;
    bool uploadIsSync = false;       // the running upload replaces a read: its played time is the cloud's
    bool readFromCloud = false;      // the read being answered came from the service
    bool syncCheck = false;          // that read only decides whether unsent changes go up
    std::string uploadMark;          // RecordMark of the running upload's bytes
};
CloudState& Cloud() {
    static CloudState state;
    return state;
}
void CloudStateReset() {
    Cloud() = CloudState{};
    CloudLines().clear();
}

// A value the property's kind cannot read counts as absent, so the read goes through to the device
// store; a negative currency reads as 0. One warning per key.
void SanitiseCloudRecord(CloudSaveData& record) {
    auto readsAsNumber = [](const CloudValue& value, bool whole) {
        if (const auto* d = std::get_if<double>(&value)) return std::isfinite(*d);
        if (const auto* text = std::get_if<std::string>(&value)) {
            return whole ? ParseWhole(*text).has_value() : ParseNumber(*text).has_value();
        }
        return true;
    };
    for (const SaveKeys::Entry& entry : SaveKeys::All()) {
        auto it = record.Data.find(entry.key);
        if (it == record.Data.end()) continue;
        bool readable = true;
        switch (entry.kind) {
            case SaveKind::Int:
            case SaveKind::Bool: readable = readsAsNumber(it->second, true); break;
            case SaveKind::Float: readable = readsAsNumber(it->second, false); break;
            case SaveKind::Date:
                // Whole seconds: a whole number or its digits.
                if (std::holds_alternative<double>(it->second)) {
                    readable = false;
                } else if (const auto* text = std::get_if<std::string>(&it->second)) {
                    readable = ParseWhole(*text).has_value();
                }
                break;
            case SaveKind::Text:
            case SaveKind::TextList: break;
        }
        if (!readable) {
            Log::Warning("cloud saved game: " + std::string(entry.key) + " holds a value of the wrong kind, using this device's value");
            record.Data.erase(it);
        }
    }
    for (std::string_view key : {SaveKeys::Coins, SaveKeys::Gems, SaveKeys::SeasonalEventTokensCollected, SaveKeys::Hammers}) {
        auto it = record.Data.find(key);
        if (it == record.Data.end()) continue;
        const CloudValue& value = it->second;
        const bool negative = std::holds_alternative<std::int64_t>(value)  ? std::get<std::int64_t>(value) < 0
                              : std::holds_alternative<double>(value)      ? std::get<double>(value) < 0.0
                                                                           : ParseWhole(std::get<std::string>(value)).value_or(0) < 0;
        if (negative) {
            Log::Warning("cloud saved game: " + std::string(key) + " is negative, read as 0");
            it->second = std::int64_t{0};
        }
    }
}

// The device store gets the applied record too, so a later launch that uploads the device's data
// instead of reading carries what the cloud held.
void MirrorToDevice(const CloudSaveData& record) {
    for (const auto& [key, value] : record.Data) {
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            PlayerPrefs::SetInt(key, ClampToInt(*i));
        } else if (const auto* d = std::get_if<double>(&value)) {
            constexpr double limit = std::numeric_limits<float>::max();
            if (std::isfinite(*d)) PlayerPrefs::SetFloat(key, static_cast<float>(std::clamp(*d, -limit, limit)));
        } else {
            PlayerPrefs::SetString(key, std::get<std::string>(value));
        }
    }
}

SavedGameClient* Client() {
    GamesService* service = SaveData::savedGameClient.get();
    return service ? service->SavedGames() : nullptr;
}

Tasks* Workers() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Workers() : nullptr;
}

std::chrono::milliseconds PlayedTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return std::chrono::milliseconds{0};
    // Held below the 64-bit top before the cast (a cloud played time near it reads back as a float
    // that rounds up past it): the largest double under 2^63.
    constexpr double limit = 9223372036854774784.0;
    return std::chrono::milliseconds{static_cast<long long>(std::min(static_cast<double>(seconds) * 1000.0, limit))};
}
}  // namespace

void SaveData::OpenCloudSave(const std::string& name) {
    GamesService* service = GamesService::Current();
    if (!service || !service->SavedGames()) {
        // The save asked for goes to the device store instead.
        if (std::exchange(saving, false)) FlushSession();
        TempData::loadedCloudSave = true;
        return;
    }
    TempData::timeSinceLastSave = 0.0f;
    CloudLine("Open Cloud Save");
    savedGameClient = GamesService::CurrentShared();
    const bool forUpload = saving;
    const std::uint64_t request = forUpload ? 0 : (Cloud().loadRequest = ++Cloud().nextRequest);
    service->SavedGames()->OpenWithLongestPlayedTime(name, [forUpload, request](GamesServiceStatus status, SavedGameMetadata game) {
        if (!forUpload && request != Cloud().loadRequest) {
            CloudLine("Late Cloud Save Open answer disowned");
            Log::Warning("cloud saved game: the open answered after its wait gave up, ignored");
            return;
        }
        if (!forUpload) Cloud().loadRequest = 0;
        Cloud().openIsForUpload = forUpload;
        OnSavedGameOpened(status, std::move(game));
        Cloud().openIsForUpload = false;
    });
}

void SaveData::AbandonCloudLoad() {
    if (Cloud().loadRequest != 0) {
        CloudLine("Cloud Save wait gave up");
        Cloud().loadRequest = 0;
    }
    Cloud().syncCheck = false;
    TempData::loadedCloudSave = true;
}

bool SaveData::SyncUnsentChanges(const SavedGameMetadata& game) {
    if (!HasUnsentChanges()) return false;
    // Which device wrote the cloud last is told by its bytes: read them first, then upload or ask.
    CloudLine("Unsent changes: reading the cloud to compare");
    Cloud().syncCheck = true;
    LoadCloudSaveData(game);
    return true;
}

void SaveData::UploadOrAskAfterRead(const std::vector<std::uint8_t>& bytes) {
    if (CloudBytesAreThisDevices(bytes)) {
        // Nobody wrote the cloud since this device last did: its unsent changes go up, nothing is read.
        CloudLine("Unsent changes, cloud unchanged since this device: uploading this device's data");
        ReadAllProperties();
        currentPlayTime = std::chrono::milliseconds{savedGameMetadata.playedTimeMs};
        TempData::oneSaveActive = true;
        Cloud().uploadIsSync = true;
        AsyncCloudSave();
        return;
    }
    // Another device wrote since: the player chooses, as at a first connection.
    CloudLine("Unsent changes, cloud written by another device since: asking");
    if (CloudSyncMenu* menu = CloudSyncMenu::instance.Get()) {
        menu->Show();
    } else {
        Log::Warning("cloud saved game: no cloud-sync dialog to ask which data to keep, keeping this device's data");
        TempData::loadedCloudSave = true;
    }
}

void SaveData::OnSavedGameOpened(GamesServiceStatus status, SavedGameMetadata game) {
    const bool forUpload = saving || Cloud().openIsForUpload;
    if (status != GamesServiceStatus::Success) {
        // A save that could not open keeps saveDataHasChanged, so the next autosave tries again.
        TempData::loadedCloudSave = true;
        CloudLine(std::string("Failed Cloud Save Open : ") + GamesServiceStatusName(status));
    } else {
        savedGameMetadata = std::move(game);
        if (!ConnectedToCloudOnce() || OpenedButDidntChoose()) {
            CloudLine("Attempting Back Up");
            if (TempData::firstOpen) {
                OverwriteLocalWithCloud();
                SetConnectedToCloudOnce(true);
            } else {
                BackUpPastDataToCloud();
            }
        } else if (forUpload) {
            if (TempData::oneSaveActive) {
                // Never read here: that would replace the dictionary while its newest changes are
                // unsent. One more upload runs when the current one ends.
                Cloud().uploadQueued = true;
            } else {
                TempData::oneSaveActive = true;
                currentPlayTime = PlayedTime(TempData::totalPlayTime);
                AsyncCloudSave();
            }
        } else if (!SyncUnsentChanges(savedGameMetadata)) {
            LoadCloudSaveData(savedGameMetadata);
        }
    }
    saving = false;
}

void SaveData::LoadCloudSaveData(const SavedGameMetadata& game) {
    TempData::totalPlayTime = static_cast<float>(static_cast<double>(game.playedTimeMs) / 1000.0);
    SavedGameClient* client = Client();
    if (!client) {
        OnSavedGameDataRead(GamesServiceStatus::NotAuthenticated, {});
        return;
    }
    const std::uint64_t request = Cloud().loadRequest = ++Cloud().nextRequest;
    client->ReadBinaryData(game, [request](GamesServiceStatus status, std::vector<std::uint8_t> bytes) {
        if (request != Cloud().loadRequest) {
            CloudLine("Late Cloud Save Load answer disowned");
            Log::Warning("cloud saved game: the read answered after its wait gave up, ignored");
            return;
        }
        Cloud().loadRequest = 0;
        Cloud().readFromCloud = true;
        OnSavedGameDataRead(status, bytes);
    });
}

void SaveData::OnSavedGameDataRead(GamesServiceStatus status, const std::vector<std::uint8_t>& bytes) {
    const bool syncCheck = std::exchange(Cloud().syncCheck, false);
    if (syncCheck && status == GamesServiceStatus::Success) {
        Cloud().readFromCloud = false;
        UploadOrAskAfterRead(bytes);
        return;
    }
    if (status == GamesServiceStatus::Success) {
        CloudSaveData record;
        std::string error;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        switch (CloudSaveData::Parse(text, record, error)) {
            case CloudSaveData::ParseResult::Ok:
            {
                SanitiseCloudRecord(record);
                // The record brings the store grants of other devices; this device's own stay.
                const std::optional<std::string> ledger = SaveDataHost::Current().MergedGrantedTransactions(record);
                cloudSaveData = std::move(record);
                ResetCaches();
                MirrorToDevice(cloudSaveData);
                if (Cloud().readFromCloud) MarkSynced(RecordMark(bytes), true);
                // Grants the cloud lacks go up with the next upload.
                if (ledger) SetGrantedTransactions(*ledger);
                break;
            }
            case CloudSaveData::ParseResult::Empty:
                CloudLine("data corrupted");
                cloudSaveData = CloudSaveData{};
                ResetCaches();
                // Nobody has written the cloud: the device's changes stay unsent, to go up next time.
                if (Cloud().readFromCloud) MarkSynced(RecordMark(bytes), false);
                break;
            case CloudSaveData::ParseResult::Invalid:
                // A damaged record is a failed read: this device's data stays.
                CloudLine("data corrupted");
                Log::Warning(std::string("cloud saved game ") + CloudSaveName + ": " + error + ", keeping this device's data");
                break;
        }
    } else {
        CloudLine(std::string("Failed Cloud Save Load ") + GamesServiceStatusName(status));
    }
    Cloud().readFromCloud = false;
    TempData::loadedCloudSave = true;
}

void SaveData::AsyncCloudSave() {
    // One snapshot of the record, shared with the worker, so nothing it reads can change under it.
    tempCloudSaveData = std::make_shared<const CloudSaveData>(cloudSaveData);
    Cloud().uploadSnapshot = WriteCount();
    Tasks* workers = Workers();
    if (!workers) {
        Log::Error("cloud upload: no worker tasks, the upload is dropped");
        OnSavedGameWritten(GamesServiceStatus::InternalError, savedGameMetadata);
        return;
    }
    workers->Run<std::string>([snapshot = tempCloudSaveData] { return snapshot->Serialise(); },
                              [](TaskResult<std::string> result) {
                                  if (!result.ok()) {
                                      Log::Error("cloud upload: serialising the record failed: " + result.error);
                                      OnSavedGameWritten(GamesServiceStatus::InternalError, savedGameMetadata);
                                      return;
                                  }
                                  tempStoredData.assign(result.value->begin(), result.value->end());
                                  SaveCloudSave(savedGameMetadata, tempStoredData, savedImage, currentPlayTime);
                              });
}

void SaveData::SaveCloudSave(SavedGameMetadata game, std::vector<std::uint8_t> bytes, std::vector<std::uint8_t> cover,
                             std::chrono::milliseconds playedTime) {
    SavedGameClient* client = Client();
    Tasks* workers = Workers();
    if (!client || !workers) {
        OnSavedGameWritten(GamesServiceStatus::NotAuthenticated, game);
        return;
    }
    // Stored before the commit: a kill after the commit landed leaves a mark the next launch knows.
    Cloud().uploadMark = RecordMark(bytes);
    PlayerPrefs::SetString(kPendingUploadKey, Cloud().uploadMark);
    SavedGameUpdate update;
    update.playedTimeMs = playedTime.count();
    update.description = "Saved game at " + FormatEnGb(TempData::cachedNow);
    update.coverPng = std::move(cover);
    // The commit starts once the mark is on the disk, a frame or more later.
    auto commit = [game, update = std::move(update), bytes = std::move(bytes)]() mutable {
        SavedGameClient* client = Client();
        Tasks* workers = Workers();
        if (!client || !workers) {
            OnSavedGameWritten(GamesServiceStatus::NotAuthenticated, game);
            return;
        }
        // The service object is kept alive by the capture while the worker calls it.
        workers->Run<bool>(
            [service = savedGameClient, client, game, update = std::move(update), bytes = std::move(bytes)]() mutable {
                client->CommitUpdate(game, update, std::move(bytes), [](GamesServiceStatus status, SavedGameMetadata written) {
                    OnSavedGameWritten(status, std::move(written));
                });
                return true;
            },
            [game](TaskResult<bool> result) {
                if (!result.ok()) {
                    Log::Error("cloud upload: the commit failed: " + result.error);
                    OnSavedGameWritten(GamesServiceStatus::InternalError, game);
                }
            });
    };
    FlushDeviceFlagsInBackground("the upload's mark", std::move(commit));
}

void SaveData::OnSavedGameWritten(GamesServiceStatus status, SavedGameMetadata game) {
    if (status == GamesServiceStatus::Success) {
        tempStoredData.clear();
        savedGameMetadata = std::move(game);
        // Writes made while the upload ran are not in the cloud yet: the flags stay for the autosave.
        const bool complete = WriteCount() == Cloud().uploadSnapshot;
        if (complete) TempData::saveDataHasChanged = false;
        MarkSynced(Cloud().uploadMark, complete);
        if (Cloud().uploadIsSync) CloudLine("Unsent changes uploaded");
        if (!TempData::loadedCloudSave) OpenCloudSave(CloudSaveName);
    } else {
        CloudLine("Save failed to write");
        TempData::loadedCloudSave = true;
    }
    TempData::oneSaveActive = false;
    Cloud().uploadIsSync = false;
    if (Cloud().uploadQueued) {
        Cloud().uploadQueued = false;
        saving = true;
        OpenCloudSave(CloudSaveName);
    }
}

void SaveData::OverwriteLocalWithCloud() {
    CloudLine("Overwriting local save with cloud");
    LoadCloudSaveData(savedGameMetadata);
}

void SaveData::OverwriteCloudWithLocal() {
    CloudLine("Overwriting cloud save with local");
    ReadAllProperties();
    TempData::totalPlayTime = 1.0f;
    currentPlayTime = std::chrono::seconds{1};
    TempData::oneSaveActive = true;
    AsyncCloudSave();
}

void SaveData::BackUpPastDataToCloud() {
    if (savedGameMetadata.playedTimeMs <= 0) {
        OverwriteCloudWithLocal();
    } else if (CloudSyncMenu* menu = CloudSyncMenu::instance.Get()) {
        menu->Show();
    } else {
        // Nobody to ask: go on with this device's data and ask at the next launch.
        Log::Warning("cloud saved game: no cloud-sync dialog to ask which data to keep");
        TempData::loadedCloudSave = true;
        return;
    }
    SetConnectedToCloudOnce(true);
}

void SaveData::DeleteCloudSave(const std::string& name) {
    GamesService* service = GamesService::Current();
    if (!service || !service->SavedGames()) return;
    CloudLine("Delete Cloud Save");
    savedGameClient = GamesService::CurrentShared();
    service->SavedGames()->OpenWithLongestPlayedTime(name, DeleteSavedGame);
}

void SaveData::DeleteSavedGame(GamesServiceStatus status, SavedGameMetadata game) {
    SavedGameClient* client = Client();
    if (status != GamesServiceStatus::Success || !client) {
        CloudLine("Delete Failed");
        return;
    }
    CloudLine("Deleting Cloud Save");
    // Done only when the service says so; until then the device keeps everything.
    client->Delete(game, [](GamesServiceStatus deleted) {
        if (deleted != GamesServiceStatus::Success) {
            CloudLine(std::string("Delete Failed ") + GamesServiceStatusName(deleted));
            return;
        }
        CloudLine("Delete Succesful");
        PlayerPrefs::DeleteAll();
        SaveAll();
        UnsentCache().reset();
        cloudSaveData = CloudSaveData{};
        ResetCaches();
        Device::Quit();
    });
}

std::vector<std::string> SaveData::RecentCloudLog() { return {CloudLines().begin(), CloudLines().end()}; }
