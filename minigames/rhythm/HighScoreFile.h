#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "minigames/rhythm/SaveData.h"

namespace Scoring {

// The bytes of the high-score file: one serialised string record (a 17-byte stream header, an object
// string record with a 7-bit length prefix, a message-end record; integers little-endian) whose value
// is the compact JSON of the saved results. Decoding trusts nothing in the bytes. Any thread.
class HighScoreFile {
public:
    static constexpr std::size_t MaxStringBytes = 1u << 20;
    static constexpr std::size_t MaxHistogramEntries = 100000;

    static std::string Encode(const SaveData& data);
    // The JSON text of the results: compact for the file, indented for the debug copy.
    static std::string ToJson(const SaveData& data, bool indented);
    // The results, or nullopt with the reason in `error`.
    static std::optional<SaveData> Decode(std::string_view bytes, std::string& error);
    static std::optional<SaveData> FromJson(std::string_view json, std::string& error);

    // A 7-bit length prefix, low bits first.
    static void AppendLength(std::string& out, std::size_t length);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace Scoring
