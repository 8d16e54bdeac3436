#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/KVLevelDocument.h"
#include "engine/Vector3.h"
#include "core/records/LevelEnum.h"
#include "runner/LevelReadError.h"

// The runner's strict reader of level texts. It checks the size and nesting of a text before
// parsing it, and reads members as the level loaders need them: every scalar member is taken
// as text (a bare number or literal by its JSON spelling) and converted strictly or leniently.
// Numbers are read independently of the locale; NaN and infinity are refused.
// The first failure is kept (file, element, member, offending text); later reads return
// defaults, so a parse loop checks Failed() after each element. Safe on any thread: it holds
// no shared state.
class KVLevelReader {
public:
    static constexpr std::size_t MaxTextBytes = 16u * 1024u * 1024u;
    static constexpr int MaxDepth = 32;

    explicit KVLevelReader(std::string file);

    // Checks size and nesting, then parses. False (with the error kept) when the text is refused.
    bool ParseDocument(std::string_view text, nlohmann::json& document);
    // The same checks and errors; the text is read by the fast parser, the JSON library answering
    // only for the texts that parser refuses.
    bool ParseDocument(std::string_view text, KVLevelDocument& document);

    bool Failed() const { return error.has_value(); }
    const std::optional<LevelReadError>& Error() const { return error; }
    const std::string& File() const { return file; }
    // Keeps the first failure only.
    void Fail(std::string element, std::string member, std::string_view text, std::string message);

    // An array member; empty when it is missing or JSON null (read as empty). Any other kind fails.
    KVLevelNode Array(KVLevelNode object, const std::string& element, std::string_view member);
    // An array member that must be there: missing or null fails too.
    KVLevelNode RequiredArray(KVLevelNode object, const std::string& element, std::string_view member);
    // The member as text; missing or null reads as empty. Arrays and objects fail.
    std::string Text(KVLevelNode object, const std::string& element, std::string_view member);
    // Strict readers. `whenEmpty` is the value of an empty or missing member; without it the
    // member is required and empty text fails.
    float Decimal(KVLevelNode object, const std::string& element, std::string_view member,
                  std::optional<float> whenEmpty);
    int Integer(KVLevelNode object, const std::string& element, std::string_view member,
                std::optional<int> whenEmpty);
    bool Boolean(KVLevelNode object, const std::string& element, std::string_view member,
                 std::optional<bool> whenEmpty);
    Vector3 Vector(KVLevelNode object, const std::string& element, std::string_view member,
                   std::optional<Vector3> whenEmpty);
    // An array of vector texts; every element must be a vector.
    std::vector<Vector3> Vectors(KVLevelNode object, const std::string& element, std::string_view member);
    // Lenient readers: never fail.
    float LenientNumber(KVLevelNode object, std::string_view member) const;
    int LenientInteger(KVLevelNode object, std::string_view member) const;
    bool LenientBoolean(KVLevelNode object, std::string_view member) const;

    template <typename E>
    E Name(KVLevelNode object, const std::string& element, std::string_view member,
           std::optional<E> whenEmpty) {
        char buffer[64];
        std::optional<std::string_view> found = MemberText(object, element, member, buffer);
        if (!found) return whenEmpty.value_or(E{});
        std::string_view text = *found;
        if (text.empty() && whenEmpty) return *whenEmpty;
        if (auto value = LevelEnumFromText<E>(text)) return *value;
        Fail(element, std::string(member), text, text.empty() ? "missing name" : "unknown name");
        return whenEmpty.value_or(E{});
    }

    // Text conversions, also used by tests and the fuzz targets.
    // Sign, digits, point, exponent; blanks around allowed. Refuses NaN, infinity and values
    // beyond the float range.
    static std::optional<float> ParseStrictDecimal(std::string_view text);
    static std::optional<int> ParseStrictInteger(std::string_view text);
    // "true" or "false" in any letter case, blanks around allowed.
    static std::optional<bool> ParseStrictBoolean(std::string_view text);
    // Decimal reading, 0 when the text is empty or not a number.
    static float ParseLenientNumber(std::string_view text);
    // The lenient decimal cut toward zero, held inside the int range.
    static int ParseLenientInteger(std::string_view text);
    // "true"/"false" in any case give that value, empty text false, any other text true.
    static bool ParseLenientBoolean(std::string_view text);
    // Exactly three comma-separated strict decimals, x, y, z; any other count is no vector.
    static std::optional<Vector3> ParseVector(std::string_view text);

    // Deepest nesting of arrays and objects in a JSON text (strings skipped); used before parsing.
    static int NestingDepth(std::string_view text);
    // The text of a scalar node: strings as they stand, numbers and literals as spelled, null as "".
    static std::optional<std::string> ScalarText(const nlohmann::json& node);
    static std::optional<std::string> ScalarText(KVLevelNode node);
    // Cuts offending text to a length fit for one log line.
    static std::string Excerpt(std::string_view text);

private:
    // The member's text (numbers written into `buffer`), or nullopt after recording a failure.
    std::optional<std::string_view> MemberText(KVLevelNode object, const std::string& element, std::string_view member,
                                               char (&buffer)[64]);
    // The refusal of a text the fast parser did not take, as the JSON library words it.
    bool ParseWithLibrary(std::string_view text, nlohmann::json& document);

    std::string file;
    std::optional<LevelReadError> error;
};
