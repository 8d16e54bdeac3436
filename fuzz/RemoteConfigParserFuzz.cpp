// Remote-configuration texts: every reader must refuse or accept without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/RemoteConfigParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // One error string serves all the calls, and neither it nor the results are looked at, so only
    // a crash fails the run.
    std::string error;
    // The readers from Switch to ListEntry take the text wrapped as a remote value; the last three
    // take the plain string.
    RemoteConfigDataFile file(RemoteConfigValue{text, RemoteConfigValueSource::Remote});
    int skipped = 0;
    RemoteConfigParser::Switch(file, error);
    RemoteConfigParser::Number(file, 0, 1000, error);
    RemoteConfigParser::IntegerList(file, 1, true, error);
    RemoteConfigParser::RoundedList(file, 1, error);
    RemoteConfigParser::Pairs(file, 6, true, skipped, error);
    RemoteConfigParser::Times(file, 1, error);
    RemoteConfigParser::ListEntry(file, 1, error);
    RemoteConfigParser::SpeedIncrease(text, error);
    RemoteConfigParser::IAPOffer(text, error);
    RemoteConfigParser::RewardConfig(text, error);
    return 0;
}
