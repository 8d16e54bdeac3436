// Cloud saved-game bytes: the parser accepts or refuses without crashing, and what it accepts
// serialises and parses back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/CloudSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    CloudSaveData record;
    std::string error;
    if (CloudSaveData::Parse(text, record, error) != CloudSaveData::ParseResult::Ok) return 0;
    CloudSaveData back;
    if (CloudSaveData::Parse(record.Serialise(), back, error) != CloudSaveData::ParseResult::Ok) std::abort();
    if (back.Data != record.Data) std::abort();
    return 0;
}
