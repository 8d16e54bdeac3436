#include "services/FirebaseManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "services/AnalyticsEvents.h"
#include "core/SaveData.h"
#include "platform/LocalCrashReportService.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

// An event as "name(param=value,...)".
std::string Described(const std::string& name, const std::vector<AnalyticsServiceParameter>& parameters) {
    // The value's type goes into the text as well: the integer 3 prints as "3L", the double 1.5 as
    // "1.500000D" and a string bare, so an event sent with the wrong type fails the comparison.
    // get_if gives null for the alternatives not held, so one of the three branches appends. A
    // comma follows each parameter, the last one too, which is why expected texts end in ",)".
    std::string line = name + "(";
    for (const auto& p : parameters) {
        line += p.name + "=";
        if (auto* s = std::get_if<std::string>(&p.value)) line += *s;
        if (auto* l = std::get_if<std::int64_t>(&p.value)) line += std::to_string(*l) + "L";
        if (auto* d = std::get_if<double>(&p.value)) line += std::to_string(*d) + "D";
        line += ",";
    }
    return line + ")";
}

// Every event the stand-in received, described.
std::vector<std::string> Sent(const LocalAnalyticsService& analytics) {
    std::vector<std::string> out;
    for (const auto& e : analytics.Events()) out.push_back(Described(e.name, e.parameters));
    return out;
}

// Builds the two-section services profile; a test passes an empty object for a section it wants
// left at its defaults.
nlohmann::json Profile(nlohmann::json analytics, nlohmann::json remote) {
    return {{"analytics", std::move(analytics)}, {"remoteConfig", std::move(remote)}};
}
}  // namespace

TEST(FirebaseManagerTest, NameRulesOfTheTwoForms) {
    RemoteConfigWorld world;
    world.StartUp();
    ASSERT_TRUE(world.manager->setUp());
    // The list has one parameter of each type, with a space and a hyphen in both the name and the
    // value of the first, to show that numbers pass through with their type while texts are
    // rewritten.
    std::vector<AnalyticsParameter> params = {AnalyticsParameter("my param-name", "a b-c"), AnalyticsParameter("Count", 3),
                                              AnalyticsParameter("Seconds", 1.5)};
    // The list form turns spaces and hyphens into underscores in the event name, the parameter
    // names and the text values. The single-parameter form below replaces only spaces, so "My
    // Event-Name" becomes "My_Event-Name" there. The page view replaces both in the screen name
    // but keeps the parentheses.
    world.manager->LogEvent("My Event-Name", params);
    world.manager->LogEvent("My Event-Name", "my param-name", "a b-c");
    world.manager->LogPageView("Pinata Menu-(MiniGame)");

    EXPECT_EQ(Sent(world.Analytics()), (std::vector<std::string>{
                                           "My_Event_Name(my_param_name=a_b_c,Count=3L,Seconds=1.500000D,)",
                                           "My_Event-Name(my_param-name=a_b-c,)",
                                           "screen_view(screen_name=Pinata_Menu_(MiniGame),screen_class=HoplarkActivity,)",
                                       }));
    // The list form writes its replacements back into the caller's parameters.
    EXPECT_EQ(params[0].parameterName, "my_param_name");
    EXPECT_EQ(params[0].parameterValue, "a_b_c");
}

TEST(FirebaseManagerTest, EventsBeforeSetUpAreQueuedInOrderPageViewsDropped) {
    // Three answer frames hold set-up back, so the calls between Create and Run(3) all meet a
    // manager that is not yet set up.
    RemoteConfigWorld world(Profile({{"answerFrames", 3}}, nlohmann::json::object()));
    FirebaseManager& m = *world.manager;
    m.Create();
    m.LogEvent("First", "Method", "Video");
    m.LogPageView("PetCare");
    m.LogEvent("Second", std::vector<AnalyticsParameter>{});
    m.LogRewardedAdEvent("FreeGiftBox");
    m.LogPaidEvent(1000, 0.001, "GBP", 1, "unit", "net");  // dropped before set-up
    m.LogSpendVirtualCurrency("GiftBox", 500, "Coins");     // straight to the service
    // Three of the six calls wait in the queue: First, Second and the rewarded ad. The page view
    // and the paid event are gone for good, and the spend event has already reached the service,
    // ahead of events that were logged earlier.
    EXPECT_EQ(m.QueuedEvents(), 3u);
    EXPECT_EQ(Sent(world.Analytics()), (std::vector<std::string>{"spend_virtual_currency(item_name=GiftBox,value=500L,virtual_currency_name=Coins,)"}));

    world.engine->Run(3);
    ASSERT_TRUE(m.setUp());
    // A second rewarded ad after set-up shows that the count runs on across the queue: the queued
    // event carries Count=1 and this one Count=2.
    m.LogRewardedAdEvent("FreeGiftBox");
    EXPECT_EQ(m.QueuedEvents(), 0u);
    EXPECT_EQ(Sent(world.Analytics()), (std::vector<std::string>{
                                           "spend_virtual_currency(item_name=GiftBox,value=500L,virtual_currency_name=Coins,)",
                                           "First(Method=Video,)",
                                           "Second()",
                                           "RewardedVideo(Method=FreeGiftBox,Count=1L,)",
                                           "RewardedVideo(Method=FreeGiftBox,Count=2L,)",
                                       }));
    EXPECT_TRUE(world.Analytics().CollectionEnabled());
}

TEST(FirebaseManagerTest, QueueBeforeSetUpIsCappedDroppingTheOldest) {
    RemoteConfigWorld world;
    FirebaseManager& m = *world.manager;
    LogCapture capture;
    const std::size_t extra = 10;
    // Neither Create nor StartUp has run yet, so all of these go to the queue. Ten more events
    // than it holds push out E0 to E9, which leaves E10 at the front and the last one logged at
    // the back.
    for (std::size_t i = 0; i < FirebaseManager::MaxQueuedEvents + extra; ++i) m.LogEvent("E" + std::to_string(i), "n", "v");
    EXPECT_EQ(m.QueuedEvents(), FirebaseManager::MaxQueuedEvents);
    // Ten events were dropped but the warning appears once, so a long wait for set-up does not
    // flood the log.
    EXPECT_EQ(capture.Count("dropping the oldest"), 1u);
    world.StartUp();
    const auto& events = world.Analytics().Events();
    ASSERT_EQ(events.size(), FirebaseManager::MaxQueuedEvents);
    EXPECT_EQ(events.front().name, "E" + std::to_string(extra));
    EXPECT_EQ(events.back().name, "E" + std::to_string(FirebaseManager::MaxQueuedEvents + extra - 1));
}

TEST(FirebaseManagerTest, OnboardingStepsAreSentOnceAndInOrder) {
    RemoteConfigWorld world;
    world.StartUp();
    // A step is sent only when it equals the saved tutorial stage, and sending it moves the stage
    // on by one. The first call matches 5 and saves 6; the repeat of 5 is then behind the stage
    // and 7 is ahead of it, so both are ignored and the stage stays at 6.
    SaveData::SetTutorialStage(5);
    world.manager->LogOnboardingEvent("JumpOff", 5);
    world.manager->LogOnboardingEvent("JumpOff", 5);
    world.manager->LogOnboardingEvent("Begin", 7);
    EXPECT_EQ(SaveData::TutorialStage(), 6);
    EXPECT_EQ(Sent(world.Analytics()), (std::vector<std::string>{"Onboarding(Stage=JumpOff,)"}));
    // The vocabulary: steps ascend without gaps, two stages share step 8.
    int expected = 0;
    for (std::size_t i = 0; i < AnalyticsEvents::OnboardingSteps.size(); ++i) {
        // Steps expected back by one for the stage that shares its predecessor's number: after
        // step 8 expected is 9, the decrement makes it 8 again, and the stage after this one is
        // checked against 9.
        if (AnalyticsEvents::OnboardingSteps[i].stage == "SentToPinataDeath") --expected;
        EXPECT_EQ(AnalyticsEvents::OnboardingSteps[i].step, expected++);
    }
}

TEST(FirebaseManagerTest, ReferenceIdIsStableAndNeverLogged) {
    // Declared outside the block so that it records the log of both starts; the id is searched for
    // once they are over.
    LogCapture capture;
    std::string id;
    {
        RemoteConfigWorld world;
        KVDebug::isDevBuild = true;  // the developer lines are on where the build allows them
        world.StartUp();
        id = world.Analytics().UserProperties().at("Reference");
        EXPECT_EQ(static_cast<LocalCrashReportService&>(*world.manager->Services().crashReport).Keys().at("Reference"), id);
        // A second start (same install, the save store kept) keeps the id.
        world.engine.reset();
        // The old engine was reset on its own line first, because assigning directly would build
        // the new engine while the old one still existed. The manager is then fetched again, so
        // the pointer used from here on belongs to the second start.
        world.engine = std::make_unique<Engine>();
        world.manager = FirebaseManager::FirebaseInstance();
        world.StartUp();
        EXPECT_EQ(world.Analytics().UserProperties().at("Reference"), id);
    }
    // The length is asserted before the search below, since an empty id would be found at position
    // 0 of any message.
    ASSERT_EQ(id.size(), 32u);
    for (char c : id) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
    for (const auto& entry : capture.Entries()) EXPECT_EQ(entry.message.find(id), std::string::npos) << entry.message;
}

// Installs with the same game seed get different ids; an injected source gives a fixed one.
TEST(FirebaseManagerTest, ReferenceIdComesFromOutsideTheSeededRandomSource) {
    // A set keeps equal ids once, so a size of 2 after two installs means that they differ.
    std::set<std::string> ids;
    for (int install = 0; install < 2; ++install) {
        RemoteConfigWorld world;
        // The same seed for both installs: an id drawn from Random would come out identical and
        // leave one entry in the set.
        Random::Seed(1);
        world.StartUp();
        ids.insert(world.Analytics().UserProperties().at("Reference"));
    }
    EXPECT_EQ(ids.size(), 2u);
    RemoteConfigWorld world;
    // 0xff bytes are skipped, 0x00 and 0x25 (37) read 'a' and 'b'.
    FirebaseManager::SetReferenceIdSourceForTests([] { return 0x25ff00ff25ff00ffull; });
    world.StartUp();
    // The value is read from its lowest byte up: ff, 00, ff, 25, ff, 00, ff, 25. Without the
    // skipped ff bytes that is 00, 25, 00, 25, or "abab", where 37 wraps round the 36 letters and
    // digits to index 1. One value gives four characters, so eight draws fill the 32.
    std::string expected;
    while (expected.size() < 32) expected += "ab";
    EXPECT_EQ(world.Analytics().UserProperties().at("Reference"), expected);
}

// Every fetch outcome ends the start-up wait; only success activates the served values.
TEST(FirebaseManagerTest, FetchOutcomes) {
    struct Case {
        const char* what;
        nlohmann::json profile;
        // The end of the wait and the activation are checked apart, because a failed fetch must
        // let start-up go on without putting its values into use.
        bool fetchComplete;
        bool activated;
        bool challenges;  // the served "UseChallenges" is true
    };
    const nlohmann::json values = {{"UseChallenges", true}};
    auto remote = [&values](const char* fetch) { return nlohmann::json{{"fetch", fetch}, {"values", values}}; };
    // All rows but one serve UseChallenges as true in a profile that differs only in the fetch
    // outcome, so a true reading can only come from an activation. The last row has a fetch that
    // would succeed, but the missing dependencies end the wait before it counts. With "never"
    // nothing comes back and fetchComplete stays false.
    const Case cases[] = {
        {"success", Profile(nlohmann::json::object(), remote("success")), true, true, true},
        {"failure", Profile(nlohmann::json::object(), remote("failure")), true, false, false},
        {"cancelled", Profile(nlohmann::json::object(), remote("cancelled")), true, false, false},
        {"throttled", Profile(nlohmann::json::object(), remote("throttled")), true, false, false},
        {"pending", Profile(nlohmann::json::object(), remote("pending")), true, false, false},
        {"never answers", Profile(nlohmann::json::object(), remote("never")), false, false, false},
        {"dependencies missing", Profile({{"dependencies", "missing"}}, remote("success")), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteConfigWorld world(c.profile);
        EXPECT_FALSE(RemoteConfigData::UseChallenges());  // read before the fetch: the default
        world.StartUp(100);
        EXPECT_EQ(world.manager->RemoteConfig.fetchComplete(), c.fetchComplete);
        EXPECT_EQ(world.manager->RemoteConfig.activationComplete(), c.activated);
        EXPECT_EQ(RemoteConfigData::UseChallenges(), c.challenges);
    }
}

TEST(FirebaseManagerTest, AnswersArriveFramesLaterOnTheMainThread) {
    // Timeline in frames: the dependency check answers at 2, the defaults are handed over at 5,
    // the fetch answers at 8 and the activation at 11. The Run calls below stop just before or
    // exactly on these frames, so a changed delay or an extra step in the chain breaks an
    // expectation.
    RemoteConfigWorld world(Profile({{"answerFrames", 2}}, {{"answerFrames", 3}, {"values", {{"PortalTimer", 45}}}}));
    FirebaseManager& m = *world.manager;
    m.Create();
    world.engine->Run(1);
    EXPECT_FALSE(m.setUp());
    world.engine->Run(1);  // dependency check answered
    EXPECT_TRUE(m.setUp());
    world.engine->Run(5);  // defaults handed over (3) and the fetch under way (2 of 3)
    EXPECT_FALSE(m.RemoteConfig.fetchComplete());
    world.engine->Run(1);
    EXPECT_TRUE(m.RemoteConfig.fetchComplete());
    EXPECT_FALSE(m.RemoteConfig.activationComplete());
    // The served 45 has been fetched by now, but readers keep getting the built-in 90 until the
    // activation is answered three frames later.
    EXPECT_EQ(m.RemoteConfig.GetValue(RemoteConfigType::PortalTimer).LongValue, 90);  // not yet activated
    world.engine->Run(3);
    EXPECT_TRUE(m.RemoteConfig.activationComplete());
    EXPECT_EQ(m.RemoteConfig.GetValue(RemoteConfigType::PortalTimer).LongValue, 45);
}

TEST(FirebaseManagerTest, GetValueBeforeSetUpIsTheBuiltInDefault) {
    RemoteConfigWorld world(ServerValues({{"PortalTimer", 45}}));
    RemoteConfigDataFile value = world.manager->RemoteConfig.GetValue(RemoteConfigType::SpeedIncrease);
    // std::get throws if the default is held as another type, so this line also requires
    // SpeedIncrease to have a text default. fromService tells a built-in value from a served one.
    EXPECT_EQ(value.StringValue, std::get<std::string>(RemoteConfigData::ConfigDefaults().at("SpeedIncrease")));
    EXPECT_FALSE(value.fromService);
}

// The stand-in keeps its last fetch on the device: a fetch within 12 hours is served from the cache.
TEST(LocalRemoteConfigServiceTest, FetchCacheOfTwelveHours) {
    namespace fs = std::filesystem;
    fs::path folder = TestFolder::NewPath("rc-cache");
    fs::remove_all(folder);
    ResetRemoteConfigWorld();
    Engine engine;
    // Fetches and then activates from inside the fetch callback, whatever the outcome was, and
    // runs the engine until the activation has answered. The returned text is therefore what a
    // reader sees after a complete round.
    auto fetchAndActivate = [&](LocalRemoteConfigService& service) {
        bool done = false;
        service.Fetch(FirebaseManager::FetchCacheAge, [&](FetchTaskOutcome) { service.Activate([&](bool) { done = true; }); });
        EXPECT_TRUE(engine.RunUntil([&] { return done; }, 20));
        return service.GetValue("PortalTimer").data;
    };
    ServicesProfile::Set(ServerValues({{"PortalTimer", 45}}));
    {
        LocalRemoteConfigService first;
        first.SetPersistentDataFolder(folder.string());
        EXPECT_EQ(fetchAndActivate(first), "45");
        // The counter belongs to the service object, so the restarted one below begins at 0 and
        // shows only its own requests.
        EXPECT_EQ(first.ServerFetches(), 1);
    }
    ServicesProfile::Set(ServerValues({{"PortalTimer", 30}}));
    // The server now offers 30, but 11 hours are within the 12-hour cache age, so the restarted
    // service must still give 45 without a request.
    Clock::Advance(std::chrono::hours(11));
    {
        LocalRemoteConfigService restarted;
        restarted.SetPersistentDataFolder(folder.string());
        EXPECT_EQ(restarted.GetValue("PortalTimer").data, "45");  // the last activation serves at once
        EXPECT_EQ(fetchAndActivate(restarted), "45");
        EXPECT_EQ(restarted.ServerFetches(), 0);
    }
    // This makes 13 hours since the only real fetch. The round served from the cache at 11 hours
    // must not have renewed the fetch time, or the cache would look two hours old here and 45
    // would come back instead of 30.
    Clock::Advance(std::chrono::hours(2));
    {
        LocalRemoteConfigService later;
        later.SetPersistentDataFolder(folder.string());
        EXPECT_EQ(fetchAndActivate(later), "30");
    }
    fs::remove_all(folder);
    ResetRemoteConfigWorld();
}

TEST(LocalAnalyticsServiceTest, RecordsTypedEventsOneJsonObjectALine) {
    namespace fs = std::filesystem;
    fs::path folder = TestFolder::NewPath("analytics");
    fs::remove_all(folder);
    {
        RemoteConfigWorld world;
        // The folder is given before start-up and before the first event, so the whole session
        // goes into this log.
        world.Analytics().SetPersistentDataFolder(folder.string());
        world.StartUp();
        world.manager->LogEvent("Photobooth", std::vector<AnalyticsParameter>{AnalyticsParameter("Count", 2), AnalyticsParameter("Distance", 1.5),
                                                                              AnalyticsParameter("Character", "Pug")});
        world.manager->LogPageView("Shop");
    }
    // The file is opened only after the world above has been destroyed; there is no Flush call
    // here, so the service has to have written its queued events by then.
    std::ifstream in(folder / LocalAnalyticsService::LogFileName);
    std::vector<nlohmann::json> lines;
    // parse throws on a line that is not one complete JSON value, so a record split over lines or
    // a half-written one fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Photobooth");
    // The key beside "name" gives the value's type: "long", "double" or "string". The order of the
    // parameters in the array counts, while the order of keys within an object does not matter to
    // the comparison.
    EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"([{"name":"Count","long":2},{"name":"Distance","double":1.5},{"name":"Character","string":"Pug"}])"));
    EXPECT_EQ(lines[1]["event"], "screen_view");
    EXPECT_EQ(lines[1]["params"][0], nlohmann::json::parse(R"({"name":"screen_name","string":"Shop"})"));
    EXPECT_TRUE(lines[1]["frame"].is_number_integer());
    fs::remove_all(folder);
}

// The stand-in's queued records are reused from one event to the next: a record that carried a long
// list, long texts or other types must hand on exactly the next event's parameters.
TEST(LocalAnalyticsServiceTest, ReusedRecordsCarryEachEventAsItWas) {
    using P = AnalyticsServiceParameter;
    const std::string longText(300, 'y');
    // The names "a" and "b" change type between shapes: "a" is an integer, then a text, then a
    // double. The parameter count goes from eight to two, none, two and one. Anything left in a
    // reused record from a longer or differently typed event would show up in the description.
    const std::vector<std::pair<std::string, std::vector<P>>> shapes = {
        {"Many", {{"a", std::int64_t{1}}, {"b", 2.5}, {"c", longText}, {"d", std::string("x")}, {"e", std::int64_t{-7}},
                  {"f", 0.25}, {"g", std::string("seventh")}, {"h", std::int64_t{8}}}},
        {"Typed", {{"a", std::string("text")}, {"b", std::int64_t{3}}}},
        {"None", {}},
        {"Swapped", {{"a", 1.0}, {"b", std::string("was a number")}}},
        {"A name longer than the room a pooled record keeps for it", {{"c", std::int64_t{5}}}},
    };
    LocalAnalyticsService analytics;
    std::vector<std::string> expected;
    // Each of the five shapes is logged 40 times. Since 5 and 7 share no factor, the flushes fall
    // after a different shape each time (i = 0, 7, 14, 21, 28 gives shapes 0, 2, 4, 1, 3), so
    // records return to the pool after different mixes.
    for (int i = 0; i < 200; ++i) {
        const auto& [name, parameters] = shapes[static_cast<std::size_t>(i) % shapes.size()];
        analytics.LogEvent(name, parameters);
        expected.push_back(Described(name, parameters));
        // Now and then the writer catches up, so records go back to the pool and round again.
        if (i % 7 == 0) analytics.Flush();
    }
    EXPECT_EQ(Sent(analytics), expected);
}

// A cache from an earlier process is outside input: a fetch time outside the clock's range, a text
// that nests too deep or a file that is too large leaves a stale cache, so the next fetch asks the server.
TEST(LocalRemoteConfigServiceTest, CacheWithAnUnusableFetchTimeOrShapeIsStale) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() /
                      ("rc-bad-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The cached value is 45 while the server offers 30, so the final reading tells which of them
    // was used.
    const std::string values = R"("fetched": {"PortalTimer": "45"}, "activated": {"PortalTimer": "45"})";
    struct Case {
        std::string text;
        const char* logged;
    };
    // The first two times are the ends of the signed and unsigned 64-bit ranges. 32535216000 is
    // the first second after the year 3000, and the quoted time would be in range if it were a
    // number. The nested text has 5000 arrays inside one object, hence 5001 levels, and the last
    // file is one byte over 4 MiB.
    const Case cases[] = {
        {"{\"fetchTime\": -9223372036854775808, " + values + "}", "fetchTime -9223372036854775808 is not unix seconds"},
        {"{\"fetchTime\": 18446744073709551615, " + values + "}", "fetchTime 18446744073709551615 is not unix seconds"},
        {"{\"fetchTime\": 32535216000, " + values + "}", "is not unix seconds in the years 1970-3000"},
        {"{\"fetchTime\": \"1767225600\", " + values + "}", "is not unix seconds"},
        {"{\"fetchTime\": 1767225600, \"fetched\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
         "nesting of 5001 levels"},
        {std::string(4 * 1024 * 1024 + 1, ' '), "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Each case starts from an empty folder, because the fetch of the previous one has left a
        // good cache there.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the service looks at it.
        std::ofstream(folder / "remote-config.json", std::ios::binary) << c.text;
        ResetRemoteConfigWorld();
        ServicesProfile::Set(ServerValues({{"PortalTimer", 30}}));
        Engine engine;
        LogCapture log;
        LocalRemoteConfigService service;
        service.SetPersistentDataFolder(folder.string());
        // Checked before any fetch: the cache is already read and judged when the folder is set,
        // which is why the log capture is created first.
        EXPECT_TRUE(log.Contains(c.logged));
        bool done = false;
        service.Fetch(FirebaseManager::FetchCacheAge, [&](FetchTaskOutcome) { service.Activate([&](bool) { done = true; }); });
        EXPECT_TRUE(engine.RunUntil([&] { return done; }, 20));
        // One request to the server is the proof that the cache counted as stale; a cache still
        // accepted would give 0 requests and 45.
        EXPECT_EQ(service.ServerFetches(), 1);
        EXPECT_EQ(service.GetValue("PortalTimer").data, "30");
    }
    fs::remove_all(folder);
    ResetRemoteConfigWorld();
}

TEST(LocalAnalyticsServiceTest, AnUnwritableLogWarnsOnceAndAFullOneRotates) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("analytics-bound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(folder);
    {
        // A folder where the log file should be: no append can succeed.
        fs::create_directories(folder / LocalAnalyticsService::LogFileName);
        LocalAnalyticsService analytics;
        analytics.SetPersistentDataFolder(folder.string());
        LogCapture log;
        // Five failed appends must give one warning, and the events stay readable in memory
        // although none reached the disk.
        for (int i = 0; i < 5; ++i) analytics.LogEvent("Tap", {});
        analytics.Flush();
        EXPECT_EQ(log.Count("cannot append to"), 1u);
        EXPECT_EQ(analytics.Events().size(), 5u);
    }
    fs::remove_all(folder);
    {
        LocalAnalyticsService analytics;
        analytics.SetPersistentDataFolder(folder.string());
        const std::string filler(100 * 1024, 'x');
        // 25 events of 100 KiB come to about 2.4 MiB, enough to pass the size limit once and start
        // a second file.
        for (int i = 0; i < 25; ++i) analytics.LogEvent("Big", {AnalyticsServiceParameter{"Text", filler}});
        analytics.Flush();
        // Rotation happens after the limit is reached, not before, so a file may exceed it by one
        // record: the 100 KiB text plus up to 200 bytes for the JSON around it. For the same
        // reason the rotated file must be at least MaxLogBytes long.
        const std::uintmax_t limit = LocalAnalyticsService::MaxLogBytes + filler.size() + 200;
        EXPECT_LE(fs::file_size(folder / LocalAnalyticsService::LogFileName), limit);
        EXPECT_GE(fs::file_size(folder / LocalAnalyticsService::RotatedLogFileName), LocalAnalyticsService::MaxLogBytes);
        EXPECT_LE(fs::file_size(folder / LocalAnalyticsService::RotatedLogFileName), limit);
        // Counts the folder's entries: the current log and a single rotated one, with no further
        // files left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    }
    fs::remove_all(folder);
}
