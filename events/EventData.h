#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "core/TempData.h"
#include "engine/TestResets.h"
#include "services/SeasonalEvent.h"

class ExclamationShaker;
class Image;
class Label;

// One yearly boundary of a fixed-date event, in local wall-clock time.
struct ChangeDate {
    int month = 1, day = 1, hour = 0;
};

// One event definition; the list's order decides which of two overlapping events wins.
struct EventDefinition {
    SeasonalEvent key = SeasonalEvent::None;
    // A fixed-date event (yearly between start and end); false for a hunt.
    bool specificTimedEvent = false;
    ChangeDate startDate, endDate;
    std::string petName1, breedName1, petName2;
    // Asset address of the event's token model.
    std::string path;
};

// The live-event manager of the persistent scene. Main thread.
class EventData : public Component {
public:
    // Set while the manager exists; it exists before the start-up step that starts it.
    static inline Ref<EventData> Instance;
    // A live event is running; event tokens are placed and kept on the course only then.
    static inline bool EventActive = false;

    EventData() { Instance = this; }
    ~EventData() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // Once per process (later calls do nothing): keeps the manager across scene loads.
    void OnStart();
    // Refreshes TempData::cachedNow, the one "now" of every timer, each frame.
    void Update() override;
    // A live event runs or its token spend window is open.
    bool EventActiveOrSpend() const { return EventActive || spendWindowOpen; }
    // Asset address of the current event's token model: none without an event, empty when the
    // list has no entry for it.
    std::optional<std::string> TokenModelAddress() const;
    // Skin setters: each puts the current event's picture from its table on the image and keeps the
    // image (once, dropped when it is destroyed), so that ApplyEventIcons re-skins it for a new event.
    // Nothing changes while no event is set or the table has no picture for it.
    void SetEventIcon(Image* image);
    void SetHeaderIcon(Image* image);
    void SetBigCollectableIcon(Image* image);
    void SetSmallCollectableIcon(Image* image);
    void SetGradient(Image* image);
    // The best or second pet's icon; the pet's id also goes to the event shop (bestCharacterId or
    // secondCharacterId), with or without an image.
    void SetCharacterIcon(Image* image, bool isBestCharacter);
    // Runs every kept skin request again (a new event was adopted).
    void ApplyEventIcons();
    // Kept skin requests, for checks.
    std::size_t SkinRequests() const { return skinRequests.size(); }
    // The current event's best or second pet (characterIcons), -1 when it has none.
    int EventPetId(bool best) const;
    // The loading screen's picture for the current event (start-up only).
    void SetSplashScreen();
    // The event a pet belongs to (None for a pet of no event).
    SeasonalEvent GetCharacterEvent(int petId) const;
    // The pet's price in event tokens from the remote lists; 1250 for a pet of no event, the default
    // entry for one the lists lack.
    static int GetCurrentEventPetCost(int petId);
    // The price as decimal text, or the localised unlock word without a network connection.
    static std::string GetCurrentEventPetCostText(int petId);

    // One entry of the event calendar: when the event runs and whether it runs on fixed dates.
    struct EventEntry {
        SeasonalEvent event = SeasonalEvent::None;
        Clock::Instant start{};
        Clock::Instant end{};
        bool specificTimed = false;
    };
    // Entries a script put in place of the calendar (the notification checks); empty in play.
    std::vector<EventEntry> eventEntries;
    // The calendar in its order, from the definitions' stored dates (undated ones left out), or the
    // scripted entries when there are any.
    std::vector<EventEntry> CalendarEntries();
    // The localisation key of the current event's title (set with the current event).
    std::string eventTitleKey;
    const std::string& GetEventTitle() const { return eventTitleKey; }
    // Title keys by event, from the definitions.
    std::map<SeasonalEvent, std::string> eventNames;

    // ---- The shop's prices and amounts (remote item lists; a missing entry takes its default) ----
    // Tokens unless said otherwise.
    static int EventPinataCost();
    static int EventSuperBoostCost();
    static int EventStackOfCoinsCost();
    static int EventSmallCoinsCost();
    // Gems.
    static int EventStackOfCollectablesCost();
    // Gems.
    static int EventSmallCollectablesCost();
    static int EventPose1Cost();
    static int EventPose2Cost();
    // Coins.
    static int EventStackOfCoinsEarned();
    // Coins.
    static int EventSmallCoinsEarned();
    static int EventStackOfCollectablesEarned();
    static int EventSmallCollectablesEarned();

    // ---- The calendar ----
    // Reads the definitions (`events.json`); a bad entry is skipped with a log line. False when the file
    // is unreadable, leaving no definitions.
    bool LoadDefinitions(const std::string& jsonText);
    // Dates the fixed-date events for the cached now (start-up only).
    void SetSeasonalEventDates();
    // Picks the current event: the spend window first, then a running event, else dates the next hunt.
    void SetEvent();
    bool IsInbetweenEvents();
    // end - now for the current event, then SetEvent.
    void UpdateTimeRemaining();
    // The countdown of the running event ("3D 4H", "2H 5M", "5M 10S", "30S"); empty to keep the text.
    std::string TimeText();
    // The spend window's countdown ("1D 23H", "1H 5M", "59s"); runs SetEvent and answers empty outside it.
    std::string EventOverSpendText();
    // The event countdown into the text (kept when empty); under a day the shaker is switched on.
    void SetTime(Label* text, ExclamationShaker* shaker);
    // Inside the spend window: shows the text with the window's countdown; outside it runs SetEvent.
    void EventOverSpend(Label* text);
    // "{d}D {h}H" ("J" for French) of a span of at least a day, the calendar's and the hunt's timers.
    static std::string DaysHoursText(std::chrono::seconds span, bool french);
    // The stored start or end of an event's definition (the smallest date-time when unset or unreadable).
    Clock::Instant StartDate(SeasonalEvent event);
    Clock::Instant EndDate(SeasonalEvent event);
    void SetEventDate(Clock::Instant start, Clock::Instant end, SeasonalEvent event);
    // The remote hunt length in days by position (Pig 0 ... Zebra 4), at least one.
    static int HuntDays(int position);
    static const char* EventName(SeasonalEvent event);
    static bool IsHunt(SeasonalEvent event);
    // The definition of the event, or none.
    const EventDefinition* Definition(SeasonalEvent event) const;
    // start <= cached now <= end.
    static bool EventDate(Clock::Instant start, Clock::Instant end);

    std::vector<EventDefinition> eventPrefabs;
    SeasonalEvent currentEvent = SeasonalEvent::None;
    bool spendWindowOpen = false;
    // Set when a new event is adopted: the event shop renders its pet poses again.
    bool shouldResetPoses = false;
    Clock::Instant eventStartDate = TempData::MinDateTime(), eventEndDate = TempData::MinDateTime();
    Clock::Instant eventSpendStartDate = TempData::MinDateTime(), eventSpendEndDate = TempData::MinDateTime();
    std::chrono::seconds timeRemaining = std::chrono::seconds::max();
    std::string PetName1, BreedName1, PetName2;
    // Adoptions so far in this process (a test aid against double adoption).
    int adoptions = 0;
    std::map<SeasonalEvent, std::string> eventModels;
    // Skin tables (sprite ids by event, from the definitions): token icons, loading-screen pictures,
    // shop headers, the token packs' big and small pictures, shop backgrounds.
    std::map<SeasonalEvent, std::string> eventIcons, splashScreens, headerIcons, bigCollectableIcons, smallCollectableIcons,
        gradients;
    // One pet icon of an event's shop: the event's best pet or its second.
    struct EventListSpriteOrder {
        std::string sprite;
        SeasonalEvent key = SeasonalEvent::None;
        bool bestCharacter = false;
        int characterId = -1;
    };
    std::vector<EventListSpriteOrder> characterIcons;
    // The loading screen's picture, set by the scene.
    Ref<Image> splashScreenImage;

    bool Started() const { return onStartRan; }

    static void ResetForTests() { EventActive = false; }

private:
    enum class Skin { EventIcon, HeaderIcon, BigCollectableIcon, SmallCollectableIcon, Gradient, BestCharacter, SecondCharacter };
    struct SkinRequest {
        Ref<Image> image;
        Skin skin;
    };
    void RequestSkin(Image* image, Skin skin);
    void PutSkin(Image* image, Skin skin) const;
    const std::map<SeasonalEvent, std::string>* SkinTable(Skin skin) const;
    const EventListSpriteOrder* CharacterIcon(bool best) const;
    // Makes the event current with its definition's names and title.
    void TakeNames(const EventDefinition& definition);
    void SetSpecificTimedEvent(const EventDefinition& definition);
    void CheckEvents();
    bool OwnerHoldsItsPlace();
    void MarkEnded(const EventDefinition& definition);
    bool OccurrenceEnded(const EventDefinition& definition);
    bool CheckSeasonalEvents();
    void Adopt(const EventDefinition& definition);
    void ResetNormalEvents();
    void ResetEvent();
    void ResetCollectables();
    Clock::Instant& CachedDate(SeasonalEvent event, bool end);
    void WriteDate(SeasonalEvent event, bool end, Clock::Instant value);

    bool isResetting = false;
    // Dates read from the store once, by event (index) and start (0) or end (1).
    std::array<std::array<std::optional<Clock::Instant>, 2>, 9> dates{};
    // The stored end of each fixed-date event's last occurrence seen ended, read once (the smallest
    // date-time for none).
    std::array<std::optional<Clock::Instant>, 9> endedMarks{};

    bool onStartRan = false;
    std::vector<SkinRequest> skinRequests;
};
HOPLARK_TEST_RESET(Game, EventData, &EventData::ResetForTests);
