#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// One value of the record: a whole number (ints, bools as 1 / 0), a fractional number (floats) or a
// text (texts, dates as seconds, the pet-name list).
using CloudValue = std::variant<std::int64_t, double, std::string>;

// The cloud record: the save store's dictionary, as stored in the one cloud saved game.
// On the wire: UTF-8 JSON {"Data": {key: value, ...}}; member order carries no meaning.
class CloudSaveData {
public:
    std::map<std::string, CloudValue, std::less<>> Data;

    // Compact JSON. Texts that are not valid UTF-8 have the bad bytes replaced, so one damaged name
    // cannot block every later upload.
    std::string Serialise() const;

    enum class ParseResult { Ok, Empty, Invalid };
    // The one parser of cloud bytes. Empty (or blank) bytes are a saved game never written. Invalid
    // covers text that is not JSON, a root that is not an object and a "Data" that is not an object;
    // `error` then says what was wrong. Members of other kinds (null, arrays, objects) are skipped with
    // one warning naming the member; booleans become 1 / 0.
    static ParseResult Parse(std::string_view bytes, CloudSaveData& out, std::string& error);
};
