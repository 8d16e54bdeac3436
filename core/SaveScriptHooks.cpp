/*
 * Gives scripts a view of the save store and a way to change it. Register installs a printer, two
 * expectations and a call handler, whose functions run later, when a script uses them. An
 * expectation returns nullopt when it holds and otherwise a text saying what was found. The "save"
 * hooks look a property up by name in a table generated from the save property list and share one
 * conversion of its value, so setting and checking accept the same spellings. The "cloud" hooks
 * read the live state of TempData, SaveData and the cloud menu.
 */
#include "core/SaveScriptHooks.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <optional>
#include <string>

#include "core/CloudSyncMenu.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "core/records/GiftBoxRewardType.h"

namespace {
// The whole-number and yes/no properties of the save table, by property name, for `call save set` and
// `expect save`.
struct Field {
    const char* name;
    bool flag;
    // Both kinds travel as long long, a flag as 1 or 0, so the code that uses the table needs no
    // case per type.
    long long (*get)();
    // Narrows a number to int, so the value must already be in the int range; FieldValue sees to
    // that.
    void (*set)(long long);
};
// The trailing comma belongs to the entry, so kinds that expand to nothing leave no stray comma in
// the table.
#define HL_FIELD_Int(name) {#name, false, [] { return static_cast<long long>(SaveData::name()); }, [](long long v) { SaveData::Set##name(static_cast<int>(v)); }},
#define HL_FIELD_Bool(name) {#name, true, [] { return SaveData::name() ? 1LL : 0LL; }, [](long long v) { SaveData::Set##name(v != 0); }},
// Kinds with an empty expansion stay out of the table, and scripts cannot reach them by name. A
// new kind in the property list needs a macro here too, or kFields does not compile.
#define HL_FIELD_Float(name)
#define HL_FIELD_Text(name)
#define HL_FIELD_Date(name)
#define HL_FIELD_TextList(name)
#define HL_FIELD_O(name, kind, def, mode) HL_FIELD_##kind(name)
#define HL_FIELD_P(name, kind, key, def, mode) HL_FIELD_##kind(name)
const Field kFields[] = {HL_SAVE_PROPERTIES(HL_FIELD_P, HL_FIELD_O)};
#undef HL_FIELD_P
#undef HL_FIELD_O
#undef HL_FIELD_TextList
#undef HL_FIELD_Date
#undef HL_FIELD_Text
#undef HL_FIELD_Float
#undef HL_FIELD_Bool
#undef HL_FIELD_Int

const Field* FindField(const std::string& name) {
    for (const Field& field : kFields) {
        // Equal length lets the loop index both strings, and keeps "Gem" from matching "Gems".
        if (name.size() != std::char_traits<char>::length(field.name)) continue;
        bool same = true;
        // Case is ignored, so "gems" finds "Gems". The casts are needed because tolower is
        // undefined for negative char values.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(field.name[i]));
        if (same) return &field;
    }
    return nullptr;
}

// A flag's value is yes/no (or true/false, 1/0); a number's a whole number in the int range.
std::optional<long long> FieldValue(const Field& field, const std::string& text) {
    if (field.flag) {
        // Unlike property names, these words are case-sensitive: "Yes" is refused.
        if (text == "yes" || text == "true" || text == "1") return 1;
        if (text == "no" || text == "false" || text == "0") return 0;
        return std::nullopt;
    }
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops at the x and fails the end check, and empty text fails with an error code.
    // Parsing in 64 bits lets 3000000000 be read and then refused by range, not cut down by the
    // setter.
    if (ec != std::errc() || ptr != end || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return value;
}

// Reads through the getter, so after a set it reports what the store holds, not what was asked
// for.
std::string FieldText(const Field& field) {
    const long long value = field.get();
    return field.flag ? (value ? "yes" : "no") : std::to_string(value);
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

bool Asking() {
    // With no menu in existence, nothing is being asked.
    CloudSyncMenu* menu = CloudSyncMenu::instance.Get();
    return menu && menu->IsShowing();
}

std::string Describe() {
    std::string text = std::string("loaded ") + YesNo(TempData::loadedCloudSave) + ", asking " + YesNo(Asking()) +
                       ", connected once " + YesNo(SaveData::ConnectedToCloudOnce()) + ", uploading " +
                       YesNo(TempData::oneSaveActive) + ", unsaved changes " + YesNo(TempData::saveDataHasChanged) +
                       "\ncoins " + std::to_string(SaveData::Coins()) + ", gems " + std::to_string(SaveData::Gems());
    for (const std::string& line : SaveData::RecentCloudLog()) text += "\ncloud log: " + line;
    return text;
}
}  // namespace

void SaveScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("cloud", Describe, true);
    ScriptHooks::RegisterExpectation("cloud", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        const std::string want = args.empty() ? "" : args[0];
        if (want == "coins" && args.size() == 2) {
            // Compared as text, so "0100" does not match 100 coins.
            if (std::to_string(SaveData::Coins()) == args[1]) return std::nullopt;
            return Describe();
        }
        if (want == "log" && args.size() >= 2) {
            // A line of the cloud log, as printed after "cloud log: ".
            std::string line;
            // The words after "log" are rejoined with single spaces, and the result must equal a
            // whole logged line, not part of one.
            for (std::size_t i = 1; i < args.size(); ++i) line += (i > 1 ? " " : "") + args[i];
            for (const std::string& logged : SaveData::RecentCloudLog()) {
                if (logged == line) return std::nullopt;
            }
            return Describe();
        }
        if (want == "holding") {
            // The dialog asks and start-up waits on it: no cloud load counted, "Main" not loaded.
            if (Asking() && !TempData::loadedCloudSave && !SceneManager::GetSceneByName("Main")) return std::nullopt;
            // Describe does not mention scenes, so a loaded "Main" is added here as a possible
            // reason for the failure.
            return Describe() + (SceneManager::GetSceneByName("Main") ? "\n\"Main\" is loaded" : "");
        }
        // SaveData::saving counts as well, because `call save upload` raises it before opening the
        // cloud save.
        const bool idle = TempData::loadedCloudSave && !TempData::oneSaveActive && !SaveData::saving;
        const bool holds = want == "loaded" ? TempData::loadedCloudSave : want == "asking" ? Asking() : want == "idle" ? idle : false;
        if (holds) return std::nullopt;
        // "coins" or "log" with the wrong number of words also ends up here, and the message shows
        // the accepted forms.
        if (want != "loaded" && want != "asking" && want != "idle") {
            return "an unknown state '" + want + "' (loaded, asking, holding, idle, coins N, log LINE)";
        }
        return Describe();
    });
    // `expect save FIELD VALUE`: a whole-number or yes/no property of the save table by its name.
    ScriptHooks::RegisterExpectation("save", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 2) return std::string("a save property and its value");
        const Field* field = FindField(args[0]);
        if (!field) return "no whole-number or yes/no save property '" + args[0] + "'";
        std::optional<long long> want = FieldValue(*field, args[1]);
        if (!want) return "'" + args[1] + "' is not a value of " + field->name;
        // Compared after conversion, so "007" matches 7 and "true" matches a flag printed as
        // "yes".
        if (field->get() == *want) return std::nullopt;
        return std::string(field->name) + " " + FieldText(*field);
    });
    // `call save earn-coins N`: coins won as at a run's end, flushed to the device. `call save upload`:
    // the autosave's upload of the live record.
    ScriptHooks::RegisterCall("save", [](const std::vector<std::string>& words) -> ScriptHooks::CallReply {
        if (words.size() == 2 && words[0] == "earn-coins") {
            int amount = 0;
            const char* end = words[1].data() + words[1].size();
            auto [ptr, ec] = std::from_chars(words[1].data(), end, amount);
            // Parsed straight into an int, so a number too large for one is reported by ec.
            if (ec != std::errc() || ptr != end || amount <= 0) return ScriptHooks::CallReply::Rejected("save: '" + words[1] + "' is not a positive whole number");
            SaveData::ApplyRewardGain(GiftBoxRewardType::Coins, amount, TokenType::Carrot);
            if (!SaveData::SaveAll()) return ScriptHooks::CallReply::Rejected("save: the device save failed");
            return {"save: earned " + words[1] + " coins, now " + std::to_string(SaveData::Coins())};
        }
        if (words.size() == 1 && words[0] == "upload") {
            SaveData::saving = true;
            SaveData::OpenCloudSave(SaveData::CloudSaveName);
            // Confirms the request only, not its outcome; `expect cloud idle` checks for the end.
            return {"save: upload asked"};
        }
        if (words.size() == 3 && words[0] == "set") {
            const Field* field = FindField(words[1]);
            if (!field) return ScriptHooks::CallReply::Rejected("save: no whole-number or yes/no property '" + words[1] + "'");
            std::optional<long long> value = FieldValue(*field, words[2]);
            if (!value) return ScriptHooks::CallReply::Rejected("save: '" + words[2] + "' is not a value of " + field->name);
            field->set(*value);
            if (!SaveData::SaveAll()) return ScriptHooks::CallReply::Rejected("save: the device save failed");
            return {std::string("save: ") + field->name + " set to " + FieldText(*field)};
        }
        return ScriptHooks::CallReply::Rejected("save: unknown call (earn-coins N, upload, set FIELD VALUE)");
    });
}
