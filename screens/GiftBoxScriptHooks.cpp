/*
 * Lets scripts read and steer the gift-box screens through three hooks registered under the word
 * "giftbox". The print and expect hooks both work from Fields, which takes a fresh snapshot of the
 * showing screen as name and text pairs, so they cannot disagree about a value. The call hook
 * checks its words and then queues a reward in GiftBoxDraw, whose remaining count appears in the
 * snapshot as "scripted".
 */
#include "screens/GiftBoxScriptHooks.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "core/RemoteConfigParser.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "screens/GiftBoxDraw.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"

namespace {
// Tests the whole parent chain, so an object switched on under a hidden panel counts as not shown.
// Null counts as hidden too.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

template <typename T>
bool Shown(const Ref<T>& component) {
    const T* c = component.Get();
    return c && Shown(&c->gameObject());
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// Null when there is no menu manager, no such screen or its panel is closed, so callers need a
// single test.
MenuGiftBox* GiftScreen() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuGiftBox* screen = menus ? menus->menuGiftBox.Get() : nullptr;
    return screen && screen->IsPanelShowing() ? screen : nullptr;
}

MenuMegaGiftBox* MegaScreen() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    MenuMegaGiftBox* screen = menus ? menus->menuMegaGiftBox.Get() : nullptr;
    return screen && screen->IsPanelShowing() ? screen : nullptr;
}

// Names the buttons a player could press now, joined by commas in the order of the list: a visible
// but non-interactable button is left out. An expectation has to name them in that same order,
// such as "tap,close".
std::string Buttons(std::initializer_list<std::pair<const char*, const Ref<Button>*>> buttons) {
    std::string out;
    for (const auto& [name, button] : buttons) {
        const Button* b = button->Get();
        if (!b || !Shown(&b->gameObject()) || !b->interactable) continue;
        out += (out.empty() ? "" : ",") + std::string(name);
    }
    return out.empty() ? "none" : out;
}

// The entries "scripted" and "screen" are set on each path, which is why callers may use at() for
// them. Other entries exist only while a screen shows, and "amount" only on the single-reward one.
// If both panels showed, the single-reward screen would win.
std::map<std::string, std::string> Fields() {
    std::map<std::string, std::string> f;
    f["scripted"] = std::to_string(GiftBoxDraw::ScriptedLeft());
    if (MenuGiftBox* box = GiftScreen()) {
        f["screen"] = "gift";
        f["opened"] = YesNo(box->doOnce);
        // The reward content is described only once doOnce is set; before that the answer is
        // "none".
        f["reward"] = box->doOnce ? GiftBoxDraw::Describe(box->rewardContent) : "none";
        f["amount"] = std::to_string(box->rewardNameAmount);
        f["label"] = box->rewardNameEvent ? box->rewardNameEvent->text : "";
        f["buttons"] = Buttons({{"tap", &box->tapToOpenButton}, {"close", &box->closeButton}, {"double-up", &box->doubleUpButton}});
        f["can-exit"] = YesNo(box->canExit);
        f["pass-text"] = Shown(box->playPassText) ? box->playPassText->text : "hidden";
        f["double-prize"] = Shown(box->doublePrizeText.Get()) ? "shown" : "hidden";
        f["jackpot"] = Shown(box->jackpotText.Get()) ? "shown" : "hidden";
    } else if (MenuMegaGiftBox* mega = MegaScreen()) {
        f["screen"] = "mega";
        f["opened"] = YesNo(mega->doOnce);
        f["reward"] = mega->doOnce ? GiftBoxDraw::Describe(mega->rewardContent1) + ", " + GiftBoxDraw::Describe(mega->rewardContent2) +
                                         ", " + GiftBoxDraw::Describe(mega->rewardContent3)
                                   : "none";
        f["label"] = Shown(mega->prizeDescription) ? mega->prizeDescription->text : "";
        // Line breaks become bars so that the label stays on one line: "A\nB" is read as "A|B".
        for (char& c : f["label"])
            if (c == '\n') c = '|';
        f["buttons"] = Buttons({{"tap", &mega->tapBtn}, {"continue", &mega->continueBtn}, {"double-up", &mega->doubleUpButton}});
        f["can-exit"] = YesNo(mega->canExit);
        f["pass-text"] = "hidden";
        f["double-prize"] = Shown(mega->doublePrizeText.Get()) ? "shown" : "hidden";
        f["jackpot"] = "hidden";
    } else {
        f["screen"] = "none";
    }
    return f;
}

std::optional<GiftBoxRewardType> RewardTypeNamed(const std::string& name) {
    return RemoteConfigParser::GetGiftBoxRewardTypeFromName(name);
}

std::optional<TokenType> KindNamed(const std::string& name) {
    if (name == "Carrot") return TokenType::Carrot;
    if (name == "Fish") return TokenType::Fish;
    if (name == "Bone") return TokenType::Bone;
    return std::nullopt;
}

// The words come without the hook's own name, so four words are the plain form and five add the
// token kind. Nothing is queued until each word has passed, so a rejected call leaves the draws as
// they were.
ScriptHooks::CallReply CallGiftBox(const std::vector<std::string>& words) {
    const char* usage = "giftbox: next RARITY TYPE AMOUNT [Carrot|Fish|Bone]";
    if (words.size() < 4 || words.size() > 5 || words[0] != "next") return ScriptHooks::CallReply::Rejected(usage);
    std::optional<GiftBoxRarityType> rarity = RemoteConfigParser::GetGiftBoxRarityTypeFromName(words[1]);
    std::optional<GiftBoxRewardType> type = RewardTypeNamed(words[2]);
    int amount = 0;
    const std::string& number = words[3];
    // The end check makes the whole word count: "5x" stops early and is rejected, as are an empty
    // word and a number too large for int. Zero is accepted.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), amount);
    if (error != std::errc() || end != number.data() + number.size() || amount < 0) return ScriptHooks::CallReply::Rejected(usage);
    std::optional<TokenType> kind;
    if (words.size() == 5) {
        kind = KindNamed(words[4]);
        // An unknown reward type is an empty optional, which also differs from Token, so it is
        // rejected here before anything reads its value.
        if (!kind || type != GiftBoxRewardType::Token) return ScriptHooks::CallReply::Rejected(usage);
    }
    if (!rarity || !type) return ScriptHooks::CallReply::Rejected(usage);
    GiftBoxDraw::ScriptNext({*rarity, *type, amount, kind});
    return ScriptHooks::CallReply{"giftbox: next draw " + words[1] + " " + words[2] + " " + words[3] +
                                  (kind ? " " + words[4] : std::string()) + " (" + std::to_string(GiftBoxDraw::ScriptedLeft()) +
                                  " scripted)"};
}
}  // namespace

std::string GiftBoxScriptHooks::Describe() {
    const auto f = Fields();
    std::string out = "gift box: screen " + f.at("screen");
    // The fixed list sets the printed order, where the map would give an alphabetical one. Fields
    // the current screen lacks are skipped, and an empty value prints as a pair of quotes.
    for (const char* name : {"opened", "reward", "amount", "label", "buttons", "can-exit", "pass-text", "double-prize", "jackpot"}) {
        auto it = f.find(name);
        if (it != f.end()) out += std::string(", ") + name + " " + (it->second.empty() ? "\"\"" : it->second);
    }
    return out + ", scripted " + f.at("scripted");
}

void GiftBoxScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("giftbox", &Describe);
    ScriptHooks::RegisterCall("giftbox", &CallGiftBox);
    // An expectation answers with nothing when it holds and otherwise with the value found, so the
    // script can report what it saw.
    ScriptHooks::RegisterExpectation("giftbox", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() < 2) return ScriptHooks::BadWords("expect giftbox FIELD VALUE");
        std::string wanted;
        // The script's words are joined again with single spaces, so {"label", "10", "Coins"}
        // looks for the label "10 Coins".
        for (std::size_t i = 1; i < args.size(); ++i) wanted += (i > 1 ? " " : "") + args[i];
        const auto f = Fields();
        auto it = f.find(args[0]);
        if (it == f.end()) {
            // With no screen showing, a missing field is answered as an unmet expectation; with
            // one showing, it is answered as a wrong word in the script.
            if (f.at("screen") == "none" && args[0] != "screen") return "no gift-box screen shows (" + args[0] + ")";
            return ScriptHooks::BadWords("expect giftbox: no field '" + args[0] + "'");
        }
        if (it->second == wanted) return std::nullopt;
        return args[0] + " " + (it->second.empty() ? "\"\"" : it->second);
    });
}
