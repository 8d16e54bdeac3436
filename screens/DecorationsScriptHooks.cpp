/*
 * Lets scripts print and check the state of the decorations screen. Fields turns the live screen
 * into a map of names and texts, which both the printed description and the plain field checks
 * read, so the two use the same words. Saved values and material textures are checked by separate
 * branches, since they need extra arguments. The screen is looked up anew on each use, and its
 * absence is reported as text.
 */
#include "screens/DecorationsScriptHooks.h"

#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "core/SaveData.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuDecorations.h"

namespace {
using Type = MenuDecorations::DecorationType;

// Null when there is no menu manager yet or the manager has no decorations screen; both callers
// test for it before reading fields.
MenuDecorations* Screen() {
    NMenuManager* menus = NMenuManager::Manager.Get();
    return menus ? menus->menuDecorations.Get() : nullptr;
}

// Asks for visibility through all parents, so a button whose own flag is on still counts as hidden
// while its panel is off. An empty reference counts as hidden too.
template <typename T>
bool Shown(const Ref<T>& component) {
    const T* c = component.Get();
    return c && c->gameObject().activeInHierarchy();
}

// The match is exact and case-sensitive: Rug is found, rug is not.
std::optional<Type> TypeNamed(const std::string& name) {
    for (int t = 0; t < MenuDecorations::TypeCount; ++t)
        if (name == MenuDecorations::TypeName(static_cast<Type>(t))) return static_cast<Type>(t);
    return std::nullopt;
}

// Room and type are used as indices without a check, so callers must pass them in range. A missing
// material and one without a texture both give "none".
std::string Texture(const MenuDecorations& screen, int room, Type type) {
    const Material* material = screen.rooms[static_cast<std::size_t>(room)].decorationMaterials[static_cast<std::size_t>(type)];
    return material && !material->mainTexture.empty() ? material->mainTexture : "none";
}

std::map<std::string, std::string> Fields(const MenuDecorations& screen) {
    std::map<std::string, std::string> f;
    f["screen"] = screen.IsPanelShowing() ? "shown" : "hidden";
    f["room"] = std::to_string(screen.currentRoom);
    f["type"] = MenuDecorations::TypeName(screen.currentType);
    f["looking"] = MenuDecorations::StyleName(screen.currentStylePos);
    f["equipped"] = MenuDecorations::StyleName(MenuDecorations::GetCurrentDeco(screen.currentRoom, screen.currentType));
    const GameObject* browser = screen.decorationSelectPanel.Get();
    // Reads the browser's own flag only, so it can say open while the whole screen is hidden,
    // unlike the button list below.
    f["browser"] = browser && browser->activeSelf() ? "open" : "closed";
    std::string unlocked;
    // Joined by commas without spaces so that the list remains one argument. The order is by style
    // number, and an expected list has to follow it.
    for (int style = 0; style < MenuDecorations::TotalStyles; ++style)
        if (MenuDecorations::GetDecoUnlocked(screen.currentRoom, style, screen.currentType))
            unlocked += (unlocked.empty() ? "" : ",") + std::string(MenuDecorations::StyleName(style));
    f["unlocked"] = unlocked.empty() ? "none" : unlocked;
    std::string buttons;
    // Button names are listed in this order whatever their place on screen, so expected lists must
    // use it as well.
    const std::pair<const char*, const Ref<Button>*> named[] = {
        {"rug", &screen.chooseDecorationButtons[0]}, {"floor", &screen.chooseDecorationButtons[1]},
        {"walls", &screen.chooseDecorationButtons[2]}, {"curtains", &screen.chooseDecorationButtons[3]},
        {"buy", &screen.buyCoinsButton}, {"ad", &screen.buyAdsButton}, {"equip", &screen.equipButton},
        {"christmas", &screen.christmasButton}};
    for (const auto& [name, button] : named)
        if (Shown(*button)) buttons += (buttons.empty() ? "" : ",") + std::string(name);
    f["buttons"] = buttons.empty() ? "none" : buttons;
    f["price"] = Shown(screen.priceText) ? screen.priceText->text : "hidden";
    return f;
}
}  // namespace

std::string DecorationsScriptHooks::Describe() {
    const MenuDecorations* screen = Screen();
    if (!screen) return "decorations: no screen";
    // The names listed below must all be keys set by Fields, because at throws for an unknown one.
    const auto f = Fields(*screen);
    std::string out = "decorations: screen " + f.at("screen");
    for (const char* name : {"room", "type", "looking", "equipped", "browser", "unlocked", "buttons", "price"})
        out += std::string(", ") + name + " " + f.at(name);
    for (int room = 0; room < MenuDecorations::RoomCount; ++room) {
        out += "\n  room " + std::to_string(room) + ":";
        for (int t = 0; t < MenuDecorations::TypeCount; ++t) {
            const auto type = static_cast<Type>(t);
            out += std::string(" ") + MenuDecorations::TypeName(type) + " " +
                   MenuDecorations::StyleName(MenuDecorations::GetCurrentDeco(room, type)) + " (" + Texture(*screen, room, type) + ")";
        }
    }
    return out;
}

void DecorationsScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("decorations", &Describe);
    // An empty result means the expectation holds; otherwise the text tells what was seen or how
    // the words should read.
    ScriptHooks::RegisterExpectation("decorations", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        const MenuDecorations* screen = Screen();
        // Comes first because the branches below read args[0] and args[1] without testing again.
        if (args.size() < 2) return ScriptHooks::BadWords("expect decorations FIELD VALUE");
        if (!screen) return std::string("no decorations screen");
        if (args[0] == "saved") {
            if (args.size() != 3) return ScriptHooks::BadWords("expect decorations saved KEY N");
            // A key that was never saved reads as 0 and so matches an expected 0. The comparison
            // is on text: 01 does not match 1.
            const std::string seen = std::to_string(SaveData::GetInt(args[1], 0));
            return seen == args[2] ? std::nullopt : std::optional<std::string>(args[1] + " " + seen);
        }
        if (args[0] == "texture") {
            int room = -1;
            // The type stays empty unless there are exactly four words, so the later test of type
            // also guards the use of args[3].
            std::optional<Type> type = args.size() == 4 ? TypeNamed(args[2]) : std::nullopt;
            // The whole word must be a number: 1x stops at the x and is refused, an empty word
            // gives an error, and -1 parses but fails the range test.
            const auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), room);
            if (!type || error != std::errc() || end != args[1].data() + args[1].size() || room < 0 ||
                room >= MenuDecorations::RoomCount)
                return ScriptHooks::BadWords("expect decorations texture ROOM(0-2) Rug|Floor|Walls|Curtains NAME");
            const std::string seen = Texture(*screen, room, *type);
            return seen == args[3] ? std::nullopt : std::optional<std::string>("texture " + seen);
        }
        const auto f = Fields(*screen);
        auto it = f.find(args[0]);
        // An unknown field and surplus words give the same message.
        if (it == f.end() || args.size() != 2) return ScriptHooks::BadWords("expect decorations: no field '" + args[0] + "'");
        return it->second == args[1] ? std::nullopt : std::optional<std::string>(args[0] + " " + it->second);
    });
}
