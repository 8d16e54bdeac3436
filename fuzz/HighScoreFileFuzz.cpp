// High-score file bytes: the reader accepts or refuses without crashing; what it accepts the JSON
// library parses too, and it writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/BoundedJson.h"
#include "minigames/rhythm/HighScoreFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    // The bytes both as a whole file and as the JSON text alone.
    std::optional<Scoring::SaveData> fromJson = Scoring::HighScoreFile::FromJson(bytes, error);
    if (fromJson && !BoundedJson::Parse(bytes, 64, error)) std::abort();
    std::optional<Scoring::SaveData> decoded = Scoring::HighScoreFile::Decode(bytes, error);
    for (const std::optional<Scoring::SaveData>* read : {&fromJson, &decoded}) {
        if (!*read) continue;
        const std::string written = Scoring::HighScoreFile::Encode(**read);
        std::optional<Scoring::SaveData> back = Scoring::HighScoreFile::Decode(written, error);
        if (!back || Scoring::HighScoreFile::Encode(*back) != written) std::abort();
    }
    return 0;
}
