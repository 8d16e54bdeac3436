/*
 * Decides which seasonal event runs now and supplies its pictures, countdowns, prices and token
 * ownership. Definitions come from JSON, while dates and flags live in the save data behind a
 * small cache. Fixed-date events get their dates from the calendar year; hunts are dated one after
 * another when nothing else runs. Each check first looks for a two-day spend window after an ended
 * event, then for a running event, and adopting one resets tokens, skins and the shop. Times are
 * compared with one cached now, so definitions and dates must be settled before the first check.
 */
#include "events/EventData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Characters.h"
#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/KVDebug.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LocalTimeZone.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "events/EventParticleEffectData.h"
#include "events/MenuSeasonalEvent.h"
#include "frontend/ExclamationShaker.h"
#include "frontend/IMenu.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuPause.h"
#include "screens/MenuPlay.h"
#include "screens/MenuResurrection.h"

// Once per process: keeps the manager across scene loads, reads the definitions (unless a caller gave
// them) and settles the current event, its spend window and the token owner for the cached now.
void EventData::OnStart() {
    if (onStartRan) return;
    onStartRan = true;
    SceneManager::DontDestroyOnLoad(&gameObject());
    if (eventPrefabs.empty()) {
        if (const std::optional<std::string> text = TextResources::Load("events.json")) LoadDefinitions(*text);
        else Log::Warning("EventData: no events.json; no event runs");
    }
    // The order matters: SetEvent judges events by their dates, so fixed-date ones are dated
    // first, and the splash screen and tokens depend on the current event that SetEvent settles.
    SetSeasonalEventDates();
    SetEvent();
    spendWindowOpen = IsInbetweenEvents();
    SetSplashScreen();
    ResetCollectables();
}

// While a run screen shows, the calendar stands still: an event ending in a run keeps its tokens
// coming until the run's screens close.
void EventData::Update() {
    // Refreshed before the early returns, so the cached time moves on even while the calendar
    // itself stands still.
    TempData::cachedNow = Clock::UtcNow();
    if (!onStartRan) return;
    NMenuManager* menus = NMenuManager::Manager.Get();
    if (!menus) return;
    for (IMenu* runScreen : {static_cast<IMenu*>(menus->menuPlay.Get()), static_cast<IMenu*>(menus->menuPause.Get()),
                             static_cast<IMenu*>(menus->menuResurrection.Get())})
        if (runScreen && runScreen->IsPanelShowing()) return;
    // With no active event this polls the spend window and adopts nothing; a new event is taken up
    // when something calls SetEvent, as TimeText and EventOverSpendText do.
    if (EventActive) UpdateTimeRemaining();
    else spendWindowOpen = IsInbetweenEvents();
}

// Two kinds of absence: no value means that no event is current, while an empty string means that
// the current event has no model path of its own.
std::optional<std::string> EventData::TokenModelAddress() const {
    if (currentEvent == SeasonalEvent::None) return std::nullopt;
    auto it = eventModels.find(currentEvent);
    return it == eventModels.end() ? std::string() : it->second;
}

void EventData::SetEventIcon(Image* image) { RequestSkin(image, Skin::EventIcon); }
void EventData::SetHeaderIcon(Image* image) { RequestSkin(image, Skin::HeaderIcon); }
void EventData::SetBigCollectableIcon(Image* image) { RequestSkin(image, Skin::BigCollectableIcon); }
void EventData::SetSmallCollectableIcon(Image* image) { RequestSkin(image, Skin::SmallCollectableIcon); }
void EventData::SetGradient(Image* image) { RequestSkin(image, Skin::Gradient); }

void EventData::SetCharacterIcon(Image* image, bool isBestCharacter) {
    RequestSkin(image, isBestCharacter ? Skin::BestCharacter : Skin::SecondCharacter);
    // The shop's character id is recorded even when the image is null. Without a matching icon the
    // id keeps its former value.
    if (const EventListSpriteOrder* icon = CharacterIcon(isBestCharacter))
        (isBestCharacter ? MenuSeasonalEvent::bestCharacterId : MenuSeasonalEvent::secondCharacterId) = icon->characterId;
}

// One request per image and skin: a screen asking again on every refresh keeps one entry. While the
// requests are being run again (an adoption) none is added, so the list is not changed under the walk.
void EventData::RequestSkin(Image* image, Skin skin) {
    if (!image) return;
    if (!isResetting) {
        bool known = false;
        for (const SkinRequest& kept : skinRequests) known = known || (kept.image.Get() == image && kept.skin == skin);
        if (!known) {
            // Screens are built anew on scene loads: the destroyed ones' requests go as new ones come.
            std::erase_if(skinRequests, [](const SkinRequest& request) { return !request.image; });
            skinRequests.push_back({Ref<Image>(image), skin});
        }
    }
    // The picture is put at once as well as remembered. If the current event has none, the image
    // stays as it is until ApplyEventIcons runs the request again at an adoption.
    PutSkin(image, skin);
}

void EventData::ApplyEventIcons() {
    std::erase_if(skinRequests, [](const SkinRequest& request) { return !request.image; });
    for (const SkinRequest& request : skinRequests) PutSkin(request.image.Get(), request.skin);
}

// The two character skins have no table and give null; PutSkin must deal with them before it
// dereferences the result.
const std::map<SeasonalEvent, std::string>* EventData::SkinTable(Skin skin) const {
    switch (skin) {
        case Skin::EventIcon: return &eventIcons;
        case Skin::HeaderIcon: return &headerIcons;
        case Skin::BigCollectableIcon: return &bigCollectableIcons;
        case Skin::SmallCollectableIcon: return &smallCollectableIcons;
        case Skin::Gradient: return &gradients;
        default: return nullptr;
    }
}

const EventData::EventListSpriteOrder* EventData::CharacterIcon(bool best) const {
    if (currentEvent == SeasonalEvent::None) return nullptr;
    for (const EventListSpriteOrder& icon : characterIcons)
        if (icon.key == currentEvent && icon.bestCharacter == best) return &icon;
    return nullptr;
}

// Gives -1 when no event is current or the event lists no such character; 0 is a valid id, so test
// for negative values.
int EventData::EventPetId(bool best) const {
    const EventListSpriteOrder* icon = CharacterIcon(best);
    return icon ? icon->characterId : -1;
}

// An image keeps its present sprite when there is no event or no picture for it, so a missing
// entry in the definitions never blanks a screen.
void EventData::PutSkin(Image* image, Skin skin) const {
    if (!image || currentEvent == SeasonalEvent::None) return;
    if (skin == Skin::BestCharacter || skin == Skin::SecondCharacter) {
        const EventListSpriteOrder* icon = CharacterIcon(skin == Skin::BestCharacter);
        if (icon && !icon->sprite.empty()) image->sprite = icon->sprite;
        return;
    }
    const std::map<SeasonalEvent, std::string>& table = *SkinTable(skin);
    if (auto it = table.find(currentEvent); it != table.end()) image->sprite = it->second;
}

// The loading screen keeps the picture for every later scene change of this process.
void EventData::SetSplashScreen() {
    if (currentEvent == SeasonalEvent::None) return;
    auto it = splashScreens.find(currentEvent);
    if (it == splashScreens.end()) return;
    GameLoadingScreen::loadingImage = it->second;
    if (Image* image = splashScreenImage.Get()) image->sprite = it->second;
}

// ---- The calendar ----

namespace {
using namespace std::chrono;
using Ev = SeasonalEvent;

// Indexed by the enumeration's value, so the order must match it. The names are also the keys in
// events.json and the start of the save keys for dates; renaming one would lose the dates already
// stored under it.
constexpr std::array<const char*, 9> Names = {"None", "Christmas", "Valentine", "Easter", "Dog", "Lamb", "Lioness", "Pig", "Zebra"};
// The order in which hunts are dated, which differs from the enumeration's. A hunt's position here
// also selects its length, both in DefaultHuntDays and in the remote list, so the three must be
// changed together.
constexpr std::array<Ev, 5> HuntOrder = {Ev::Pig, Ev::Dog, Ev::Lamb, Ev::Lioness, Ev::Zebra};
constexpr std::array<int, 5> DefaultHuntDays = {4, 6, 7, 8, 9};
constexpr seconds SpendWindow = days{2};
// The end of the spend window of the event that took the tokens last.
constexpr std::string_view TokensUntilKey = "SeasonalEventTokensUntil";

// Gives one hunt's save flags a common shape so that loops can treat the hunts alike. Token
// ownership has no setter here because SetOwnerFlags writes it for all events at once.
struct HuntFlags {
    bool (*active)();
    void (*setActive)(bool);
    bool (*finished)();
    void (*setFinished)(bool);
    bool (*tokens)();
};
#define HL_HUNT_FLAGS(N)                                                                                       \
    HuntFlags {                                                                                                \
        [] { return SaveData::N##EventActive(); }, [](bool v) { SaveData::Set##N##EventActive(v); },          \
            [] { return SaveData::N##EventFinished(); }, [](bool v) { SaveData::Set##N##EventFinished(v); },  \
            [] { return SaveData::Is##N##Event(); }                                                            \
    }
// Anything but the first four hunts ends up with Zebra's flags, so callers must make sure they
// hold a hunt, by IsHunt or by walking HuntOrder.
HuntFlags FlagsOf(Ev hunt) {
    switch (hunt) {
        case Ev::Pig: return HL_HUNT_FLAGS(Pig);
        case Ev::Dog: return HL_HUNT_FLAGS(Dog);
        case Ev::Lamb: return HL_HUNT_FLAGS(Lamb);
        case Ev::Lioness: return HL_HUNT_FLAGS(Lioness);
        default: return HL_HUNT_FLAGS(Zebra);
    }
}
#undef HL_HUNT_FLAGS

// The token-ownership flag of each event, by enumeration value (None has none).
void SetOwnerFlags(Ev owner) {
    // Writing all eight flags in one go leaves a single owner, or none for None: the former owner
    // loses its claim in the same call that names the new one.
    SaveData::SetIsChristmasEvent(owner == Ev::Christmas);
    SaveData::SetIsValentinesEvent(owner == Ev::Valentine);
    SaveData::SetIsEasterEvent(owner == Ev::Easter);
    SaveData::SetIsDogEvent(owner == Ev::Dog);
    SaveData::SetIsLambEvent(owner == Ev::Lamb);
    SaveData::SetIsLionessEvent(owner == Ev::Lioness);
    SaveData::SetIsPigEvent(owner == Ev::Pig);
    SaveData::SetIsZebraEvent(owner == Ev::Zebra);
}
bool OwnsTokens(Ev event) {
    switch (event) {
        case Ev::Christmas: return SaveData::IsChristmasEvent();
        case Ev::Valentine: return SaveData::IsValentinesEvent();
        case Ev::Easter: return SaveData::IsEasterEvent();
        case Ev::None: return false;
        default: return FlagsOf(event).tokens();
    }
}
bool AnyHuntOwnsTokens() {
    for (Ev hunt : HuntOrder)
        if (FlagsOf(hunt).tokens()) return true;
    return false;
}

// Strict en-GB first; then six numbers separated by any of "/", " " and ":", range-checked. Unset
// (the smallest date-time) otherwise. `rewrite` is set when the text was readable but not en-GB.
Clock::Instant GetParse(const std::string& key, const std::string& text, bool& rewrite) {
    rewrite = false;
    long long v[6] = {};
    int count = 0;
    std::size_t i = 0;
    bool bad = false;
    while (i < text.size() && !bad) {
        if (text[i] == '/' || text[i] == ' ' || text[i] == ':') {
            ++i;
            continue;
        }
        // A seventh number is refused here just as a stray character is, since v has room for six.
        if (text[i] < '0' || text[i] > '9' || count == 6) {
            bad = true;
            break;
        }
        long long n = 0;
        // Stopping at nine digits keeps the sum far from overflow; a tenth digit still waiting
        // afterwards marks the text as bad.
        int digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9) n = n * 10 + (text[i++] - '0'), ++digits;
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') bad = true;
        v[count++] = n;
    }
    // The numbers are in the order day, month, year. They are clamped before the conversion
    // because the chrono types hold small values: a day of 257 might otherwise wrap to a valid
    // one, while 32 is sure to fail ok().
    const year_month_day ymd{year{static_cast<int>(std::min(v[2], 9999LL))}, month{static_cast<unsigned>(std::min(v[1], 13LL))},
                             day{static_cast<unsigned>(std::min(v[0], 32LL))}};
    if (bad || count != 6 || v[2] < 1 || !ymd.ok() || v[3] > 23 || v[4] > 59 || v[5] > 59) {
        Log::Warning("EventData: stored date " + key + " '" + text + "' is not a date; it reads as unset");
        return TempData::MinDateTime();
    }
    const Clock::Instant at = sys_days{ymd} + hours{v[3]} + minutes{v[4]} + seconds{v[5]};
    // Comparing with the text DateText would write finds readable dates in another form;
    // CachedDate then stores them again in the standard one.
    rewrite = SaveData::DateText(at) != text;
    return at;
}

// Local wall-clock y-m-d h:00 as an instant; a day past the month's end takes its last day.
Clock::Instant LocalDate(int y, int m, int d, int h) {
    // The month's real last day depends on the year, so a 29 February becomes the 28th in a common
    // year, and a 31 April becomes the 30th.
    const year_month_day_last last{year{y} / month{static_cast<unsigned>(m)} / std::chrono::last};
    const unsigned dayOf = std::min(static_cast<unsigned>(std::max(d, 1)), static_cast<unsigned>(last.day()));
    return LocalTimeZone::FromLocalDate(local_days{year{y} / month{static_cast<unsigned>(m)} / day{dayOf}} + hours{h});
}

// Pictures of an entry, in the order of the tables LoadDefinitions fills.
constexpr std::array<const char*, 7> SkinFields = {"icon", "title", "splash", "header", "bigCollectable", "smallCollectable", "gradient"};

// "characterIcons": [{"sprite": TEXT, "best": BOOL, "characterId": 0-24}]; absent reads as none, any
// bad record refuses the whole list.
std::optional<std::vector<EventData::EventListSpriteOrder>> ReadCharacterIcons(const nlohmann::json& entry, SeasonalEvent key) {
    std::vector<EventData::EventListSpriteOrder> icons;
    // An empty list leaves the event valid without character pictures, whereas no value makes
    // LoadDefinitions skip the whole event.
    if (!entry.contains("characterIcons")) return icons;
    const nlohmann::json& list = entry["characterIcons"];
    if (!list.is_array()) return std::nullopt;
    for (const nlohmann::json& j : list) {
        if (!j.is_object() || !j.contains("sprite") || !j["sprite"].is_string() || !j.contains("best") || !j["best"].is_boolean() ||
            !j.contains("characterId") || !j["characterId"].is_number_integer())
            return std::nullopt;
        // Read into a wide type and checked before the cast, so an id too large for int is refused
        // instead of being cut down to a valid one.
        const long long id = j["characterId"].get<long long>();
        if (id < 0 || id >= CharacterCount) return std::nullopt;
        icons.push_back({j["sprite"].get<std::string>(), key, j["best"].get<bool>(), static_cast<int>(id)});
    }
    return icons;
}

// All three numbers are required. Day 31 passes for every month, because LocalDate later shortens
// it to the month's length.
std::optional<ChangeDate> ReadChange(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    for (const char* field : {"month", "day", "hour"})
        if (!j.contains(field) || !j[field].is_number_integer()) return std::nullopt;
    ChangeDate c{j["month"].get<int>(), j["day"].get<int>(), j["hour"].get<int>()};
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour < 0 || c.hour > 23) return std::nullopt;
    return c;
}
}  // namespace

namespace {
// "{Name}endedDate": the end of a fixed-date event's last occurrence seen ended.
std::string EndedKey(Ev event) { return std::string(EventData::EventName(event)) + "endedDate"; }
}  // namespace

const char* EventData::EventName(SeasonalEvent event) {
    const auto k = static_cast<std::size_t>(event);
    return k < Names.size() ? Names[k] : "None";
}

// A range test: the hunts must stay next to each other in the enumeration, from Dog to Zebra, with
// no fixed-date event placed among them.
bool EventData::IsHunt(SeasonalEvent event) { return event >= Ev::Dog && event <= Ev::Zebra; }

// Each position falls back on its own, so a remote list of just {3} gives Pig 3 days and leaves
// Dog at the default 6. Zero or negative lengths become one day, and so does a position outside
// the table.
int EventData::HuntDays(int position) {
    if (position < 0 || position >= static_cast<int>(DefaultHuntDays.size())) return 1;
    const std::vector<int>& remote = RemoteConfigData::EventDuration();
    const int days = static_cast<std::size_t>(position) < remote.size() ? remote[static_cast<std::size_t>(position)]
                                                                          : DefaultHuntDays[static_cast<std::size_t>(position)];
    return std::max(days, 1);
}

bool EventData::LoadDefinitions(const std::string& jsonText) {
    eventPrefabs.clear();
    characterIcons.clear();
    // With exceptions turned off, broken text gives a discarded value that fails is_object below,
    // so it ends in the same warning as a missing list.
    const nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        Log::Warning("EventData: events.json has no list of events; no event runs");
        return false;
    }
    for (const nlohmann::json& entry : root["events"]) {
        EventDefinition d;
        const std::string key = entry.is_object() && entry.contains("key") && entry["key"].is_string() ? entry["key"].get<std::string>() : "";
        for (std::size_t k = 1; k < Names.size(); ++k)
            if (key == Names[k]) d.key = static_cast<Ev>(k);
        auto text = [&](const char* field, std::string& out) {
            if (!entry.contains(field)) return true;
            if (!entry[field].is_string()) return false;
            out = entry[field].get<std::string>();
            return true;
        };
        // The key is tested first: a record that is not an object has an empty key, so none of its
        // fields are read. The last test refuses a second entry for the same event, which means
        // that the first valid one wins.
        bool ok = d.key != Ev::None && text("petName1", d.petName1) && text("breedName1", d.breedName1) &&
                  text("petName2", d.petName2) && text("path", d.path) && !Definition(d.key);
        if (ok && entry.contains("start")) {
            const std::optional<ChangeDate> start = ReadChange(entry["start"]);
            const std::optional<ChangeDate> end = entry.contains("end") ? ReadChange(entry["end"]) : std::nullopt;
            // A start date needs a valid end beside it; either one being missing or out of range
            // refuses the entry.
            ok = start && end;
            if (ok) {
                d.specificTimedEvent = true;
                d.startDate = *start;
                d.endDate = *end;
            }
        }
        // Fixed-date events must bring dates and hunts must not, since SetEvent dates the hunts
        // itself. A Christmas without a start is refused, and so is a Pig with one.
        ok = ok && d.specificTimedEvent != IsHunt(d.key);
        std::optional<std::vector<EventListSpriteOrder>> pets = ok ? ReadCharacterIcons(entry, d.key) : std::nullopt;
        std::array<std::string, SkinFields.size()> skins;
        for (std::size_t k = 0; ok && k < SkinFields.size(); ++k) ok = text(SkinFields[k], skins[k]);
        if (!ok || !pets) {
            Log::Warning("EventData: events.json entry '" + key + "' is not a valid event; skipped");
            continue;
        }
        // The tables are filled after every check has passed, so a skipped entry leaves nothing
        // behind in them.
        if (!d.path.empty()) eventModels[d.key] = d.path;
        std::map<SeasonalEvent, std::string>* tables[] = {&eventIcons, &eventNames, &splashScreens, &headerIcons,
                                                          &bigCollectableIcons, &smallCollectableIcons, &gradients};
        for (std::size_t k = 0; k < SkinFields.size(); ++k)
            if (!skins[k].empty()) (*tables[k])[d.key] = skins[k];
        characterIcons.insert(characterIcons.end(), pets->begin(), pets->end());
        eventPrefabs.push_back(std::move(d));
    }
    return true;
}

const EventDefinition* EventData::Definition(SeasonalEvent event) const {
    for (const EventDefinition& d : eventPrefabs)
        if (d.key == event) return &d;
    return nullptr;
}

// Each date is read from the save data on first use and then served from its slot. The smallest
// date-time stands for unset, whether the key is missing or its text could not be read, and
// callers compare against it.
Clock::Instant& EventData::CachedDate(SeasonalEvent event, bool end) {
    std::optional<Clock::Instant>& slot = dates[static_cast<std::size_t>(event)][end ? 1 : 0];
    if (!slot) {
        const std::string key = std::string(EventName(event)) + (end ? "endDate" : "startDate");
        if (!SaveData::HasKey(key)) {
            slot = TempData::MinDateTime();
        } else {
            bool rewrite = false;
            const std::string stored = SaveData::GetString(key, "");
            slot = GetParse(key, stored, rewrite);
            if (rewrite) SaveData::SetString(key, SaveData::DateText(*slot));
        }
    }
    return *slot;
}

Clock::Instant EventData::StartDate(SeasonalEvent event) { return CachedDate(event, false); }
Clock::Instant EventData::EndDate(SeasonalEvent event) { return CachedDate(event, true); }

// Writes the slot and the save together; changing one alone would let this process and the next
// start disagree about the date.
void EventData::WriteDate(SeasonalEvent event, bool end, Clock::Instant value) {
    dates[static_cast<std::size_t>(event)][end ? 1 : 0] = value;
    SaveData::SetString(std::string(EventName(event)) + (end ? "endDate" : "startDate"), SaveData::DateText(value));
}

void EventData::SetEventDate(Clock::Instant start, Clock::Instant end, SeasonalEvent event) {
    WriteDate(event, false, start);
    WriteDate(event, true, end);
}

void EventData::SetSeasonalEventDates() {
    for (const EventDefinition& d : eventPrefabs)
        if (d.specificTimedEvent) SetSpecificTimedEvent(d);
}

void EventData::SetSpecificTimedEvent(const EventDefinition& d) {
    const Clock::Instant now = TempData::cachedNow;
    const Clock::Instant storedEnd = EndDate(d.key);
    // The spend window is measured from the stored end, so the stored dates must not be replaced
    // while it is open.
    if (storedEnd != TempData::MinDateTime() && now >= storedEnd && now <= storedEnd + SpendWindow) return;
    // Must come before SetEventDate below, as the mark is taken from the stored end that is about
    // to be overwritten.
    MarkEnded(d);
    const int y = static_cast<int>(year_month_day{floor<days>(Clock::ToLocal(now))}.year());
    // An event that ends in an earlier month than it starts runs into the next year. With 20
    // December to 5 January, a start on 3 January finds last year's occurrence still running and
    // keeps it. On 10 January that one and its window, open until the 7th, are over, so the coming
    // December is stored.
    const int wraps = d.endDate.month < d.startDate.month ? 1 : 0;
    // The occurrence begun last year first, while it or its spend window still runs (a New-Year event).
    for (int startYear : {y - 1, y}) {
        const Clock::Instant start = LocalDate(startYear, d.startDate.month, d.startDate.day, d.startDate.hour);
        const Clock::Instant end = LocalDate(startYear + wraps, d.endDate.month, d.endDate.day, d.endDate.hour);
        // The second pass, for the present year, is accepted without a test, so one occurrence is
        // stored in any case.
        if (startYear == y || now <= end + SpendWindow) {
            SetEventDate(start, end, d.key);
            return;
        }
    }
}

// More than a question: on success it makes the ended event the current one and fills in its names
// and dates. In a spend window currentEvent is therefore set while EventActive is false, and the
// shop texts rely on that.
bool EventData::IsInbetweenEvents() {
    const Clock::Instant now = TempData::cachedNow;
    const bool huntOwns = AnyHuntOwnsTokens();
    for (const EventDefinition& d : eventPrefabs) {
        // While a hunt holds the tokens, fixed-date events get no spend window, because there
        // would be nothing of theirs to spend.
        if (d.specificTimedEvent && huntOwns) continue;
        // A hunt's tokens are spent in its own window: one whose tokens went to a later event has none.
        if (IsHunt(d.key) && !OwnsTokens(d.key)) continue;
        const Clock::Instant end = EndDate(d.key);
        if (end == TempData::MinDateTime()) continue;
        const Clock::Instant spendEnd = end + SpendWindow;
        // Both ends count. In the very second an event ends it would also still pass as running,
        // and SetEvent asks for the window first, so the window wins.
        if (now >= end && now <= spendEnd) {
            TakeNames(d);
            eventStartDate = StartDate(d.key);
            eventEndDate = end;
            eventSpendStartDate = end;
            eventSpendEndDate = spendEnd;
            return true;
        }
    }
    return false;
}

void EventData::SetEvent() {
    if (isResetting) return;  // an adoption in progress: its own SetEvent finishes the work
    // An open spend window holds everything else back: no event is adopted and no hunt is dated
    // until it closes, so the tokens are not taken away while they can still be spent.
    if (IsInbetweenEvents()) {
        EventActive = false;
        spendWindowOpen = true;
        return;
    }
    spendWindowOpen = false;
    CheckEvents();
    // Hunts fill the gaps: one is dated only if the first check found nothing running and no
    // earlier token owner still holds its place.
    if ((currentEvent == Ev::None || !EventActive) && !OwnerHoldsItsPlace()) {
        for (std::size_t position = 0; position < HuntOrder.size(); ++position) {
            const Ev hunt = HuntOrder[position];
            const HuntFlags f = FlagsOf(hunt);
            if (f.active() || f.finished()) continue;
            // A player who already has the lioness skips her hunt. The loop stops here without
            // dating another, so the next hunt in order gets its dates at a later call.
            if (hunt == Ev::Lioness && SaveData::LionessUnlocked()) {
                f.setFinished(true);
                break;
            }
            const Clock::Instant now = TempData::cachedNow;
            const local_days today = floor<days>(Clock::ToLocal(now));
            // Starts at local midnight today and ends at 20:00 after the hunt's days: a four-day
            // Pig hunt dated on a Monday runs until Friday 20:00. Each end is converted from local
            // time by itself, so a daylight saving change in between does not move the hour.
            SetEventDate(LocalTimeZone::FromLocalDate(today),
                         LocalTimeZone::FromLocalDate(today + hours{20} + days{HuntDays(static_cast<int>(position))}), hunt);
            break;
        }
        // The hunt just dated contains the present moment, and this second check is what adopts
        // it.
        CheckEvents();
    }
    EventActive = currentEvent != Ev::None && EventDate(eventStartDate, eventEndDate);
}

// A clock moved back before the end of the spend window of the event that holds the tokens (before
// a hunt's start, too): that event keeps its place and its tokens, and no later hunt is dated.
bool EventData::OwnerHoldsItsPlace() {
    const Clock::Instant now = TempData::cachedNow;
    if (SaveData::HasKey(TokensUntilKey) && now < SaveData::GetPlayPassTimerSave(TokensUntilKey)) return true;
    // A save from before the key: the hunts' own dates tell.
    for (Ev hunt : HuntOrder) {
        const HuntFlags f = FlagsOf(hunt);
        const Clock::Instant end = EndDate(hunt);
        // Hunts that are neither active nor hold tokens do not count. An active hunt ending on
        // Friday at 20:00 blocks new dates until Sunday at 20:00.
        if (end == TempData::MinDateTime() || (!f.active() && !f.tokens())) continue;
        if (now < end + SpendWindow) return true;
    }
    return false;
}

// Both ends belong to the event. Unset dates never match, as their end lies before any real now.
bool EventData::EventDate(Clock::Instant start, Clock::Instant end) { return start <= TempData::cachedNow && TempData::cachedNow <= end; }

// A hunt ends only once now is past its end (a clock moved back before its start leaves it active
// with its tokens), and an ended hunt is never adopted again.
void EventData::CheckEvents() {
    for (const EventDefinition& d : eventPrefabs) {
        const bool hunt = IsHunt(d.key);
        if (hunt && FlagsOf(d.key).finished()) continue;
        // Marked before the test on the next line, so an occurrence whose end has just passed is
        // already left out in this same walk.
        if (d.specificTimedEvent) MarkEnded(d);
        if (OccurrenceEnded(d)) continue;
        if (EventDate(StartDate(d.key), EndDate(d.key))) {
            // A hunt that owns the tokens goes on, while one that does not gives way to a running
            // fixed-date event. For a fixed-date entry the call finds at least the entry itself,
            // so the Adopt below is reached by hunts alone.
            if (!(hunt && OwnsTokens(d.key)) && CheckSeasonalEvents()) return;
            Adopt(d);
            return;
        }
        if (hunt && TempData::cachedNow > EndDate(d.key)) {
            const HuntFlags f = FlagsOf(d.key);
            // A hunt that is not active is not marked finished, even past its end, so it remains
            // available for new dates.
            if (f.active()) {
                f.setFinished(true);
                f.setActive(false);
            }
        }
    }
    currentEvent = Ev::None;
    EventActive = false;
}

bool EventData::CheckSeasonalEvents() {
    for (const EventDefinition& d : eventPrefabs) {
        if (!d.specificTimedEvent || OccurrenceEnded(d) || !EventDate(StartDate(d.key), EndDate(d.key))) continue;
        // Already current, so there is nothing to reset; returning true still tells CheckEvents
        // that the matter is settled.
        if (currentEvent == d.key) return true;
        // The active flags go first because ResetNormalEvents unsets the dates of hunts that are
        // neither active nor finished. An interrupted hunt therefore loses its dates and is dated
        // afresh once SetEvent finds nothing else running.
        for (Ev hunt : HuntOrder) FlagsOf(hunt).setActive(false);
        ResetNormalEvents();
        Adopt(d);
        return true;
    }
    return false;
}

// A fixed-date occurrence is over once now has been seen past its end (outside its spend window, in
// which the calendar does not look); a clock moved back into its dates does not bring it back.
void EventData::MarkEnded(const EventDefinition& d) {
    const Clock::Instant end = EndDate(d.key);
    if (!d.specificTimedEvent || end == TempData::MinDateTime() || TempData::cachedNow <= end || OccurrenceEnded(d)) return;
    endedMarks[static_cast<std::size_t>(d.key)] = end;
    SaveData::SetPlayPassTimerSave(EndedKey(d.key), end);
}

bool EventData::OccurrenceEnded(const EventDefinition& d) {
    if (!d.specificTimedEvent) return false;
    std::optional<Clock::Instant>& mark = endedMarks[static_cast<std::size_t>(d.key)];
    if (!mark) {
        const std::string key = EndedKey(d.key);
        mark = SaveData::HasKey(key) ? SaveData::GetPlayPassTimerSave(key) : TempData::MinDateTime();
    }
    // The mark is compared with the present end date, so it covers just the occurrence it was made
    // for: next year's dates end later than the mark, and the event can run again.
    return *mark != TempData::MinDateTime() && *mark >= EndDate(d.key);
}

void EventData::ResetNormalEvents() {
    for (Ev hunt : HuntOrder) {
        const HuntFlags f = FlagsOf(hunt);
        if (!f.active() && !f.finished()) SetEventDate(TempData::MinDateTime(), TempData::MinDateTime(), hunt);
    }
}

// Called every frame in a spend window: the texts are copied only when the event changes.
void EventData::TakeNames(const EventDefinition& d) {
    if (currentEvent == d.key && PetName1 == d.petName1) return;
    currentEvent = d.key;
    PetName1 = d.petName1;
    BreedName1 = d.breedName1;
    PetName2 = d.petName2;
    auto title = eventNames.find(d.key);
    // An event without a title gets an empty key, so the former event's title does not linger.
    eventTitleKey = title == eventNames.end() ? std::string() : title->second;
}

// Entries set beforehand are returned as they are; otherwise the list is built from the
// definitions, leaving out events without dates, such as a hunt whose turn has not come.
std::vector<EventData::EventEntry> EventData::CalendarEntries() {
    if (!eventEntries.empty()) return eventEntries;
    std::vector<EventEntry> entries;
    for (const EventDefinition& d : eventPrefabs) {
        const Clock::Instant start = StartDate(d.key), end = EndDate(d.key);
        if (end == TempData::MinDateTime()) continue;
        entries.push_back({d.key, start, end, d.specificTimedEvent});
    }
    return entries;
}

void EventData::Adopt(const EventDefinition& d) {
    if (currentEvent == d.key && EventActive) return;
    // Must be read before TakeNames, which overwrites currentEvent and would hide the change.
    const bool changed = currentEvent != d.key;
    TakeNames(d);
    // The dates are set before ResetEvent runs, because ResetCollectables saves the end of the
    // spend window from eventEndDate.
    eventStartDate = StartDate(d.key);
    eventEndDate = EndDate(d.key);
    EventActive = true;
    if (IsHunt(d.key)) FlagsOf(d.key).setActive(true);
    if (changed || !OwnsTokens(d.key)) ResetEvent();
}

// While isResetting is up, SetEvent returns at once and RequestSkin adds nothing, so the shop and
// the menu listeners called from here can ask for either without starting a second adoption or
// changing the list being walked. Tokens and ownership are settled first, so those listeners see
// the new event's state.
void EventData::ResetEvent() {
    isResetting = true;
    ++adoptions;
    ResetCollectables();
    shouldResetPoses = true;
    ApplyEventIcons();
    if (NMenuManager* manager = NMenuManager::Manager.Get())
        if (MenuSeasonalEvent* shop = manager->menuSeasonalEvent.Get()) {
            shop->SetEvent();
            manager->onMenuChange.Raise();
        }
    isResetting = false;
    // Called after the flag is down, so a SetEvent or a skin request made from there is handled in
    // the normal way.
    if (EventParticleEffectData* counter = EventParticleEffectData::Instance.Get()) counter->EventSetUp();
}

void EventData::ResetCollectables() {
    if (currentEvent == Ev::None) return;
    // Ownership is tested before SetOwnerFlags changes it; the other way round, the new event
    // would look like the owner and inherit the old tokens. As the flags are saved, an event
    // adopted again by a later process keeps what was collected.
    if (!OwnsTokens(currentEvent) && SaveData::SeasonalEventTokensCollected() > 0) SaveData::SetSeasonalEventTokensCollected(0);
    SetOwnerFlags(currentEvent);
    if (eventEndDate != TempData::MinDateTime()) SaveData::SetPlayPassTimerSave(TokensUntilKey, eventEndDate + SpendWindow);
}

// Measured after SetEvent too, so that a countdown refreshed as a new event is adopted shows the new one.
void EventData::UpdateTimeRemaining() {
    // May turn zero or negative when the end has passed; TimeText then gives an empty text.
    if (currentEvent != Ev::None) timeRemaining = eventEndDate - TempData::cachedNow;
    const SeasonalEvent before = currentEvent;
    SetEvent();
    if (currentEvent != before && currentEvent != Ev::None) timeRemaining = eventEndDate - TempData::cachedNow;
}

// A span of 183600 seconds gives "2D 3H", or "2J 3H" in French. Negative spans count as zero.
std::string EventData::DaysHoursText(std::chrono::seconds span, bool french) {
    const long long total = std::max<long long>(span.count(), 0);
    return std::to_string(total / 86400) + (french ? "J " : "D ") + std::to_string(total % 86400 / 3600) + "H";
}

// Shows the two largest units, so 3725 seconds read "1H 2M" and the 5 seconds are dropped. Asking
// for the text also moves the calendar on, and may end or adopt an event, because
// UpdateTimeRemaining runs SetEvent.
std::string EventData::TimeText() {
    UpdateTimeRemaining();
    const long long total = timeRemaining.count();
    const long long d = total / 86400, h = total % 86400 / 3600, m = total % 3600 / 60, s = total % 60;
    const bool french = Localization::Culture().starts_with("fr");
    if (d >= 1) return DaysHoursText(timeRemaining, french);
    if (h >= 1) return std::to_string(h) + "H " + std::to_string(m) + "M";
    if (m >= 1) return std::to_string(m) + "M " + std::to_string(s) + "S";
    if (s >= 1) return std::to_string(s) + "S";
    return {};
}

std::string EventData::EventOverSpendText() {
    const Clock::Instant now = TempData::cachedNow;
    if (now < eventSpendStartDate || now > eventSpendEndDate) {
        // The window has passed or was never set, so the calendar is asked for what comes next and
        // the caller gets no text.
        SetEvent();
        return {};
    }
    const long long total = (eventSpendEndDate - now).count();
    const long long d = total / 86400, h = total % 86400 / 3600, m = total % 3600 / 60, s = total % 60;
    if (d > 0) return DaysHoursText(eventSpendEndDate - now, Localization::Culture().starts_with("fr"));
    if (h > 0) return std::to_string(h) + "H " + std::to_string(m) + "M";
    if (m > 0) return std::to_string(m) + "M " + std::to_string(s) + "S";
    if (s > 0) return std::to_string(s) + "s";
    return {};
}

void EventData::SetTime(Label* text, ExclamationShaker* shaker) {
    // Has to come first, as TimeText refreshes the timeRemaining tested below. An empty countdown
    // leaves the label's last text in place.
    const std::string countdown = TimeText();
    if (shaker && timeRemaining < days{1}) shaker->SetEnabled(true);
    if (text && !countdown.empty()) text->text = countdown;
}

void EventData::EventOverSpend(Label* text) {
    const Clock::Instant now = TempData::cachedNow;
    // Taken before EventOverSpendText, which may call SetEvent and replace the window's dates.
    // That call is made even without a label, so the calendar moves on regardless.
    const bool inWindow = now >= eventSpendStartDate && now <= eventSpendEndDate;
    const std::string countdown = EventOverSpendText();
    if (!inWindow || !text) return;
    text->gameObject().SetActive(true);
    if (!countdown.empty()) text->text = countdown;
}

SeasonalEvent EventData::GetCharacterEvent(int petId) const {
    switch (static_cast<Characters>(petId)) {
        case Characters::XmasCat:
        case Characters::ElfCat: return SeasonalEvent::Christmas;
        // The lioness is shared: she counts as a Valentine pet while that event is current, and
        // belongs to her own hunt at any other time.
        case Characters::Lioness: return currentEvent == SeasonalEvent::Valentine ? SeasonalEvent::Valentine : SeasonalEvent::Lioness;
        case Characters::LoveHeartCat: return SeasonalEvent::Valentine;
        case Characters::EasterDuckling:
        case Characters::EasterRabbit: return SeasonalEvent::Easter;
        case Characters::Dalmatian: return SeasonalEvent::Dog;
        case Characters::SpottedPig: return SeasonalEvent::Pig;
        case Characters::YellowLamb: return SeasonalEvent::Lamb;
        case Characters::Zebra: return SeasonalEvent::Zebra;
        default: return SeasonalEvent::None;
    }
}

namespace {
// The entry at index, or the default list's entry when the remote list is shorter.
template <std::size_t N>
int Entry(const std::vector<int>& list, std::size_t index, const std::array<int, N>& defaults) {
    // A remote list of just {900} prices XmasCat at 900 and leaves ElfCat at its default 820. An
    // index beyond both lists gives 0.
    return index < list.size() ? list[index] : index < N ? defaults[index] : 0;
}
constexpr std::array<int, 6> DefaultCharacterPrices = {1050, 820, 875, 690, 875, 690};
constexpr std::array<int, 8> DefaultItemPrices = {300, 70, 30, 10, 40, 5, 250, 350};
constexpr std::array<int, 4> DefaultItemsEarned = {1000, 300, 500, 50};
int Price(std::size_t index) { return Entry(RemoteConfigData::EventItemsPrices(), index, DefaultItemPrices); }
int Earned(std::size_t index) { return Entry(RemoteConfigData::EventItemsEarned(), index, DefaultItemsEarned); }
}  // namespace

int EventData::GetCurrentEventPetCost(int petId) {
    const auto price = [](std::size_t index) { return Entry(RemoteConfigData::EventCharactersPrices(), index, DefaultCharacterPrices); };
    // A hunt pet costs 100 tokens for each day of its hunt.
    const auto hunt = [](int position) { return HuntDays(position) * 100; };
    switch (static_cast<Characters>(petId)) {
        case Characters::XmasCat: return price(0);
        case Characters::ElfCat: return price(1);
        // The number is the place in HuntOrder, not in the enumeration. Hunt prices follow the
        // remote durations: by default Pig costs 400 for 4 days and Zebra 900 for 9.
        case Characters::Lioness: return hunt(3);
        case Characters::LoveHeartCat: return price(3);
        case Characters::EasterDuckling: return price(4);
        case Characters::EasterRabbit: return price(5);
        case Characters::Dalmatian: return hunt(1);
        case Characters::SpottedPig: return hunt(0);
        case Characters::YellowLamb: return hunt(2);
        case Characters::Zebra: return hunt(4);
        default: return 1250;
    }
}

// These getters are tied to the lists by index, and the remote list shares the order of the
// defaults, so a new price belongs at the end; inserting one in the middle would shift those after
// it.
int EventData::EventPinataCost() { return Price(0); }
int EventData::EventSuperBoostCost() { return Price(1); }
int EventData::EventStackOfCoinsCost() { return Price(2); }
int EventData::EventSmallCoinsCost() { return Price(3); }
int EventData::EventStackOfCollectablesCost() { return Price(4); }
int EventData::EventSmallCollectablesCost() { return Price(5); }
int EventData::EventPose1Cost() { return Price(6); }
int EventData::EventPose2Cost() { return Price(7); }
int EventData::EventStackOfCoinsEarned() { return Earned(0); }
int EventData::EventSmallCoinsEarned() { return Earned(1); }
int EventData::EventStackOfCollectablesEarned() { return Earned(2); }
int EventData::EventSmallCollectablesEarned() { return Earned(3); }

std::string EventData::GetCurrentEventPetCostText(int petId) {
    // Without a connection the unlock text stands in for the price. This comes before the id
    // check, so a wrong pet is not logged while offline.
    if (Device::Reachability() == InternetReachability::NotReachable)
        return Localization::Get(GameConstants::LocalizationKeys::unlock);
    // The test covers just the outer range; an id inside it without a case of its own is priced at
    // the fallback of 1250.
    if (petId < static_cast<int>(Characters::XmasCat) || petId > static_cast<int>(Characters::Zebra)) {
        KVDebug::LogError("Pet Cost is being called on the wrong pet!");
        return "Unlock";
    }
    return std::to_string(GetCurrentEventPetCost(petId));
}
