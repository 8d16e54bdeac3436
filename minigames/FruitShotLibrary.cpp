/*
 * Turns the shot pattern file into checked patterns that the controller can use without further
 * tests. Load reads the text and passes it to Parse, which reads two single patterns and two lists
 * through ReadPattern. Failures are handled at the smallest level that works: a bad list entry is
 * dropped, a bad single pattern or an empty list is replaced from BuiltIn, and an unreadable or
 * unparsable file gives the whole built-in library. Each fallback leaves a text in `problems` and
 * a warning in the log, so callers get a library, not an error.
 */
#include "minigames/FruitShotLibrary.h"

#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"

namespace {
using Json = nlohmann::json;
// The expected file nests five containers: root, list, pattern, shotData and record.
constexpr int MaxDepth = 8;

// The position of a name is its enum value, for example "Bomb" at index 3, and both conversions
// below rely on it. Keep the order in step with the enum; the spelling must match the data file
// exactly.
constexpr std::array<std::string_view, 13> TypeNames = {
    "AnyFruit", "FruitOrNothing", "FruitBombOrNothing", "Bomb", "BombOrNothing", "Apple", "Lemon",
    "Mango",    "Pear",           "Orange",             "Pomelo", "Strawberry", "Perssimon"};

// A missing key gives the fallback, while a present but wrong value gives nothing, so the caller
// can tell the two apart. Both limits are allowed values: for a delay of 0 to 10, 10 passes and
// 10.5 does not.
std::optional<float> Number(const Json& object, const char* key, float low, float high, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Checked as a double, before narrowing to float can round the value.
    if (!std::isfinite(v) || v < low || v > high) return std::nullopt;
    return static_cast<float>(v);
}

// One bad record rejects the whole pattern, since leaving a record out would change its rhythm.
// `where` labels the problem text and also names a pattern that has no name.
std::optional<FruitGameShot> ReadPattern(const Json& value, const std::string& where, std::vector<std::string>& problems) {
    auto fail = [&](const std::string& why) {
        problems.push_back(where + ": " + why);
        return std::nullopt;
    };
    if (!value.is_object()) return fail("not an object");
    FruitGameShot shot;
    // A name that is not a string is treated as missing, whereas a wrong closeTogether below
    // rejects the pattern.
    if (auto it = value.find("name"); it != value.end() && it->is_string()) shot.name = it->get<std::string>();
    if (shot.name.empty()) shot.name = where;
    if (auto it = value.find("closeTogether"); it != value.end()) {
        if (!it->is_boolean()) return fail("closeTogether is not true or false");
        shot.closeTogether = it->get<bool>();
    }
    auto records = value.find("shotData");
    // Empty lists are refused too, so an accepted pattern has at least one record to launch.
    if (records == value.end() || !records->is_array() || records->empty()) return fail("no shotData records");
    if (records->size() > FruitShotLibrary::MaxRecords) return fail("too many records");
    for (std::size_t i = 0; i < records->size(); ++i) {
        const Json& r = (*records)[i];
        const std::string at = "record " + std::to_string(i);
        if (!r.is_object()) return fail(at + " is not an object");
        ShotData d;
        // Missing numbers count as 0, so a record may consist of objectsToShoot alone.
        auto delay = Number(r, "delay", 0.0f, 10.0f, 0.0f);
        auto x = Number(r, "xOffset", -5.0f, 5.0f, 0.0f);
        auto y = Number(r, "yOffset", -5.0f, 5.0f, 0.0f);
        if (!delay || !x || !y) return fail(at + " has a number out of range");
        d.delay = *delay;
        d.xOffset = *x;
        d.yOffset = *y;
        auto kind = r.find("objectsToShoot");
        if (kind == r.end() || !kind->is_string()) return fail(at + " names no objectsToShoot");
        auto type = FruitShotTypeFromName(kind->get<std::string>());
        if (!type) return fail(at + " throws an unknown kind");
        d.objectsToShoot = *type;
        shot.shotData.push_back(d);
    }
    return shot;
}

std::vector<FruitGameShot> ReadList(const Json& root, const char* key, std::vector<std::string>& problems) {
    std::vector<FruitGameShot> list;
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        problems.push_back(std::string(key) + ": missing or not a list");
        return list;
    }
    // Labels use the index in the file, such as easyShotObjects[2] for the third entry, even when
    // earlier entries were dropped. Entries from MaxPatterns on are not read.
    for (std::size_t i = 0; i < it->size() && i < FruitShotLibrary::MaxPatterns; ++i)
        if (auto shot = ReadPattern((*it)[i], std::string(key) + "[" + std::to_string(i) + "]", problems))
            list.push_back(std::move(*shot));
    return list;
}

// Takes the flag ahead of the records, which keeps the tables in BuiltIn readable; the struct
// itself has them the other way round.
FruitGameShot Pattern(std::string name, bool close, std::vector<ShotData> data) {
    return FruitGameShot{std::move(name), std::move(data), close};
}
}  // namespace

std::string_view FruitShotTypeName(FruitMinigameShotType type) {
    const int v = static_cast<int>(type);
    // A value outside the table, possible through a cast, gives "?" instead of reading past the
    // end.
    return v >= 0 && v < static_cast<int>(TypeNames.size()) ? TypeNames[static_cast<std::size_t>(v)] : "?";
}

std::optional<FruitMinigameShotType> FruitShotTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < TypeNames.size(); ++i)
        if (TypeNames[i] == name) return static_cast<FruitMinigameShotType>(i);
    return std::nullopt;
}

// Both lists hold two patterns, the fewest that can be drawn without an immediate repeat.
FruitShotLibrary FruitShotLibrary::BuiltIn() {
    using T = FruitMinigameShotType;
    FruitShotLibrary lib;
    lib.tutorialShot = Pattern("tutorial", true, {{1.0f, 0.0f, 0.0f, T::AnyFruit}, {1.0f, 0.5f, 0.0f, T::AnyFruit}});
    lib.firstShot = Pattern("first", true, {{0.3f, -0.6f, 0.0f, T::AnyFruit}, {0.3f, 0.0f, 0.0f, T::AnyFruit}, {0.3f, 0.6f, 0.0f, T::AnyFruit}});
    lib.easy = {Pattern("easy-pair", false, {{1.0f, 0.0f, 0.0f, T::AnyFruit}, {1.0f, 0.0f, 0.0f, T::AnyFruit}}),
                Pattern("easy-bomb", false, {{1.0f, 0.0f, 0.0f, T::AnyFruit}, {1.0f, 0.0f, 0.0f, T::FruitBombOrNothing}})};
    lib.medium = {Pattern("medium-row", true, {{0.2f, -1.0f, 0.0f, T::AnyFruit}, {0.2f, 0.0f, 0.0f, T::Bomb}, {0.2f, 1.0f, 0.0f, T::AnyFruit}}),
                  Pattern("medium-mix", false, {{0.5f, 0.0f, 0.0f, T::FruitOrNothing}, {0.5f, 0.0f, 0.0f, T::BombOrNothing}, {0.5f, 0.0f, 0.0f, T::AnyFruit}})};
    return lib;
}

FruitShotLibrary FruitShotLibrary::Parse(std::string_view text) {
    FruitShotLibrary lib;
    std::string reason;
    std::optional<Json> root = BoundedJson::Parse(text, MaxDepth, reason);
    if (!root || !root->is_object()) {
        FruitShotLibrary fallback = BuiltIn();
        // An empty reason here means that the text parsed but its root is not an object.
        fallback.problems.push_back("shot patterns do not parse (" + (reason.empty() ? "not an object" : reason) +
                                    "); the built-in patterns are used");
        for (const auto& p : fallback.problems) Log::Warning("fruit: " + p);
        return fallback;
    }
    FruitShotLibrary builtIn = BuiltIn();
    // Fills one pattern from its key, or from the built-in one when the key is missing or its
    // pattern is rejected. ReadPattern has already noted the cause in the second case.
    auto single = [&](const char* key, FruitGameShot& into, const FruitGameShot& fallback) {
        auto it = root->find(key);
        std::optional<FruitGameShot> shot;
        if (it == root->end()) lib.problems.push_back(std::string(key) + ": missing");
        else shot = ReadPattern(*it, key, lib.problems);
        into = shot ? std::move(*shot) : fallback;
    };
    single("tutorialShot", lib.tutorialShot, builtIn.tutorialShot);
    // The file's key is selectedShot, although the field it fills is firstShot.
    single("selectedShot", lib.firstShot, builtIn.firstShot);
    lib.easy = ReadList(*root, "easyShotObjects", lib.problems);
    lib.medium = ReadList(*root, "mediumShotObjects", lib.problems);
    // The tuples carry pointers, so the loop changes the lists inside lib and not copies of them.
    for (auto [list, name, fallback] : {std::tuple{&lib.easy, "easyShotObjects", &builtIn.easy},
                                        std::tuple{&lib.medium, "mediumShotObjects", &builtIn.medium}}) {
        if (list->empty()) {
            lib.problems.push_back(std::string(name) + ": no usable pattern; the built-in ones are used");
            *list = *fallback;
        } else if (list->size() < 2) {
            // A single usable pattern is kept rather than topped up with built-in ones. A file
            // with three entries of which two are bad ends here; with all three bad, the built-in
            // list takes over.
            lib.problems.push_back(std::string(name) + ": fewer than two patterns; the one pattern repeats");
        }
    }
    for (const auto& p : lib.problems) Log::Warning("fruit: " + p);
    return lib;
}

FruitShotLibrary FruitShotLibrary::Load(const std::string& path) {
    // MaxBytes bounds what is read, and a failed read leads to the built-in library, with the path
    // in the warning.
    std::optional<std::string> text = WholeFile::Read(path, MaxBytes);
    if (!text) {
        FruitShotLibrary lib = BuiltIn();
        lib.problems.push_back("cannot read " + path + "; the built-in patterns are used");
        Log::Warning("fruit: " + lib.problems.back());
        return lib;
    }
    return Parse(*text);
}
