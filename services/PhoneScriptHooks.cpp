/*
 * Lets the headless script read, check and drive the phone services through ScriptHooks. Printers
 * return a description, an expectation returns nothing when it holds and otherwise the text of
 * what it found, and a call changes state and replies, or is rejected with a reason. Each handler
 * looks up the live service or component when it runs and keeps none between commands, so Register
 * may run before they exist. Small helpers turn script words into phrases and numbers, and times
 * into the local form that the script compares with.
 */
#include "services/PhoneScriptHooks.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/TempData.h"
#include "engine/Clock.h"
#include "engine/DateText.h"
#include "engine/ScreenCapture.h"
#include "engine/ScriptHooks.h"
#include "events/EventData.h"
#include "frontend/NMenuManager.h"
#include "minigames/MenuPinata.h"
#include "services/AndroidShare.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "platform/LocalGamesService.h"
#include "platform/LocalNotifications.h"
#include "platform/LocalShareSheet.h"

namespace {
using Args = std::vector<std::string>;
using Saw = std::optional<std::string>;
using Reply = ScriptHooks::CallReply;

// Rebuilds a phrase the script split into words: {"7", "01/02/2025", "09:30"} from 1 gives
// "01/02/2025 09:30". A start past the end gives an empty text.
std::string Join(const Args& words, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + words[i];
    return s;
}

// The number must use up the whole text: "-3" passes, while "12h", "+5", an empty text and a value
// beyond long long give nothing.
std::optional<long long> Whole(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LocalText(Clock::Instant instant) { return DateText::Format(Clock::ToLocal(instant)); }

std::string DescribeNotifications() {
    const LocalNotifications& library = LocalNotifications::Current();
    std::ostringstream out;
    out << "notifications: permission " << (library.PermissionGranted() ? "granted" : "refused") << ", "
        << library.Scheduled().size() << " scheduled";
    for (const ScheduledNotification& n : library.Scheduled()) {
        out << "\n  " << n.id << " " << ScheduledNotification::KindName(n.kind) << " " << LocalText(n.due) << " \"" << n.title
            << "\" \"" << n.text << "\"";
        if (n.kind == ScheduledNotification::Kind::Countdown) out << " countdown " << n.countdownSeconds << " s";
    }
    return out.str();
}

Saw Notification(const Args& args) {
    auto id = args.size() >= 2 ? Whole(args[0]) : std::nullopt;
    if (!id) return ScriptHooks::BadWords("a notification id and its local time (dd/MM/yyyy HH:mm) or none to check");
    // Clamped before the narrowing to int, as 4294967297 would otherwise look up notification 1;
    // an id above 1000 is looked up as 1000.
    const ScheduledNotification* n = LocalNotifications::Current().Find(static_cast<int>(std::clamp<long long>(*id, -1, 1000)));
    const std::string want = Join(args, 1);
    if (want == "none") return n ? Saw("notification " + args[0] + " at " + LocalText(n->due)) : std::nullopt;
    if (!n) return "no notification " + args[0];
    const std::string have = LocalText(n->due);
    // The first 16 characters are "dd/MM/yyyy HH:mm", so "01/02/2025 09:30" matches a due time of
    // 09:30:45 that day, while a time given with seconds must match in full.
    if (have == want || have.substr(0, 16) == want) return std::nullopt;
    return "notification " + args[0] + " at " + have;
}

// Forms are told apart by first word and word count. One that fits none, such as fire with an
// extra word, drops to the usage text at the end.
Reply NotificationsCall(const Args& words) {
    if (words.size() == 1 && words[0] == "fire") {
        // Two due notifications 3 and 7 reply "notifications: 2 fired 3 7".
        std::vector<ScheduledNotification> fired = LocalNotifications::Current().FireDue();
        std::string text = "notifications: " + std::to_string(fired.size()) + " fired";
        for (const auto& n : fired) text += " " + std::to_string(n.id);
        return {text};
    }
    if (words.size() == 2 && words[0] == "pinata" && (words[1] == "openable" || words[1] == "closed")) {
        NMenuManager* menus = NMenuManager::Manager.Get();
        MenuPinata* vault = menus ? menus->menuPinata.Get() : nullptr;
        if (!vault) return Reply::Rejected("notifications: no pinata vault");
        vault->canOpenRegularPinata = words[1] == "openable";
        return {"notifications: regular pinata " + words[1]};
    }
    // Checked once for the three calendar commands, which use events below without a further
    // check.
    EventData* events = EventData::Instance.Get();
    if (!words.empty() && (words[0] == "event" || words[0] == "current-event" || words[0] == "clear-events") && !events)
        return Reply::Rejected("notifications: no event manager");
    if (words.size() == 5 && words[0] == "event") {
        auto event = Whole(words[1]);
        auto start = Whole(words[2]);
        auto end = Whole(words[3]);
        const bool fixed = words[4] == "fixed";
        // The event range is checked before the cast to SeasonalEvent, and the hours are held
        // within 87600, ten years of 365 days, on either side of now. A negative START is valid:
        // -2 48 is an event that began two hours ago and ends in two days.
        if (!event || *event < 0 || *event > 8 || !start || !end || std::abs(*start) > 24 * 3650 || std::abs(*end) > 24 * 3650 ||
            (!fixed && words[4] != "floating"))
            return Reply::Rejected("notifications: event EVENT(0-8) START END (hours from now) fixed|floating");
        // Counted from the cached time that PlayPassTimer also uses, not from a new clock reading.
        const Clock::Instant now = TempData::cachedNow;
        events->eventEntries.push_back({static_cast<SeasonalEvent>(*event), now + std::chrono::hours(*start),
                                        now + std::chrono::hours(*end), fixed});
        return {"notifications: calendar entry " + words[1]};
    }
    // The words after the event number are joined, so a title key may hold spaces.
    if (words.size() >= 3 && words[0] == "current-event") {
        auto event = Whole(words[1]);
        if (!event || *event < 0 || *event > 8) return Reply::Rejected("notifications: current-event EVENT(0-8) TITLE-KEY");
        events->currentEvent = static_cast<SeasonalEvent>(*event);
        events->eventTitleKey = Join(words, 2);
        return {"notifications: current event " + words[1]};
    }
    if (words.size() == 1 && words[0] == "clear-events") {
        events->eventEntries.clear();
        return {"notifications: calendar cleared"};
    }
    return Reply::Rejected(
        "notifications: unknown call (fire, pinata openable|closed, event EVENT START END fixed|floating, current-event EVENT "
        "TITLE, clear-events)");
}

std::string DescribeShare() {
    std::ostringstream out;
    const AndroidShare* share = AndroidShare::Instance.Get();
    out << "share: " << (share ? (share->isProcessing ? "processing" : "idle") : "none");
    if (share && !share->screenShotPath.empty()) out << ", written " << share->screenShotPath;
    for (const ShareIntent& i : LocalShareSheet::Current().Requests()) {
        out << "\n  " << i.action << " " << i.contentAddress << " " << i.type << " \"" << i.subject << "\" chooser \""
            << i.chooserTitle << "\"" << (i.grantsReadPermission ? " read-permission" : "");
    }
    return out.str();
}

// Address and subject look at the latest request only and read "none" before the first one, so a
// script can check that nothing was shared. A missing share component counts as not processing.
Saw Share(const Args& args) {
    if (args.size() < 2) return ScriptHooks::BadWords("a share field (processing, requests, address, subject) and its value");
    const AndroidShare* share = AndroidShare::Instance.Get();
    const auto& requests = LocalShareSheet::Current().Requests();
    const std::string want = Join(args, 1);
    std::string have;
    if (args[0] == "processing") {
        have = share && share->isProcessing ? "yes" : "no";
    } else if (args[0] == "requests") {
        have = std::to_string(requests.size());
    } else if (args[0] == "address") {
        have = requests.empty() ? "none" : requests.back().contentAddress;
    } else if (args[0] == "subject") {
        have = requests.empty() ? "none" : requests.back().subject;
    } else {
        return ScriptHooks::BadWords("share fields: processing, requests, address, subject");
    }
    if (have == want) return std::nullopt;
    return "share " + args[0] + " " + have;
}

Reply ShareCall(const Args& words) {
    AndroidShare* share = AndroidShare::Instance.Get();
    if (!share) return Reply::Rejected("share: no share component");
    if (words.size() < 3) return Reply::Rejected("share: PICTURE NAME SUBJECT");
    Texture2D picture;
    if (words[0] == "screen") {
        picture = ScreenCapture::Capture();
    } else if (words[0] != "empty") {
        // "640x480" splits at the first x into 640 and 480. Without an x both sides are missing,
        // and in "1x2x3" the height "2x3" fails in Whole, so both are rejected.
        const auto x = words[0].find('x');
        auto w = x == std::string::npos ? std::nullopt : Whole(words[0].substr(0, x));
        auto h = x == std::string::npos ? std::nullopt : Whole(words[0].substr(x + 1));
        if (!w || !h || *w < 1 || *h < 1 || *w > 4096 || *h > 4096) return Reply::Rejected("share: PICTURE is screen, WxH or empty");
        picture = Texture2D(static_cast<int>(*w), static_cast<int>(*h), Color::white());
    }
    share->OnShareButtonClick(std::move(picture), words[1], Join(words, 2));
    return {"share: " + words[1]};
}

Saw GamesScreen(const Args& args) {
    if (args.size() != 2 || args[0] != "screen" || (args[1] != "achievements" && args[1] != "leaderboards"))
        return ScriptHooks::BadWords("games screen achievements|leaderboards");
    // The cast gives null for another kind of service as well as for none, and both end in the
    // same report.
    const auto* local = dynamic_cast<const LocalGamesService*>(GamesService::Current());
    if (!local) return std::string("no local games service");
    const auto& shown = local->ScreensShown();
    // Passes when the screen is anywhere in the list, not just last.
    if (std::find(shown.begin(), shown.end(), args[1]) != shown.end()) return std::nullopt;
    std::string seen;
    for (const auto& s : shown) seen += (seen.empty() ? "" : ", ") + s;
    return "screens shown: " + (seen.empty() ? std::string("none") : seen);
}

// A double is printed with the stream's default six significant digits, so 3.0 reads "3" and
// 1234567.0 reads "1.23457e+06"; a script has to give the value in that form.
std::string ValueText(const AnalyticsServiceParameter& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* l = std::get_if<std::int64_t>(&p.value)) return std::to_string(*l);
    std::ostringstream out;
    out << std::get<double>(p.value);
    return out.str();
}

// One match among all recorded events of that name is enough. On failure the report lists the
// values seen for the parameter, in the order of the log, or none.
Saw Analytics(const Args& args) {
    if (args.size() < 3) return ScriptHooks::BadWords("an analytics event, a parameter and its value");
    FirebaseManager* firebase = FirebaseManager::FirebaseInstance();
    const auto* local = firebase ? dynamic_cast<const LocalAnalyticsService*>(firebase->Services().analytics.get()) : nullptr;
    if (!local) return std::string("no local analytics service");
    const std::string want = Join(args, 2);
    std::string seen;
    for (const RecordedAnalyticsEvent& e : local->Events()) {
        if (e.name != args[0]) continue;
        for (const auto& p : e.parameters) {
            if (p.name != args[1]) continue;
            if (ValueText(p) == want) return std::nullopt;
            seen += (seen.empty() ? "" : ", ") + ValueText(p);
        }
    }
    return "event " + args[0] + " " + args[1] + ": " + (seen.empty() ? std::string("none") : seen);
}
}  // namespace

// The expectation on notifications uses the singular word, while the printer and the call use the
// plural.
void PhoneScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("notifications", DescribeNotifications);
    ScriptHooks::RegisterPrinter("share", DescribeShare);
    ScriptHooks::RegisterExpectation("notification", Notification);
    ScriptHooks::RegisterExpectation("share", Share);
    ScriptHooks::RegisterExpectation("games", GamesScreen);
    ScriptHooks::RegisterExpectation("analytics", Analytics);
    ScriptHooks::RegisterCall("notifications", NotificationsCall);
    ScriptHooks::RegisterCall("share", ShareCall);
}
