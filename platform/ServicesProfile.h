#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/TestResets.h"

// How the local stand-ins of outside services behave: one JSON object with a section per service
// ("remoteConfig", "gamesService", "billing", ...), read from data/services/<name>.json. The default
// profile is a healthy phone. Each stand-in reads its own section and validates it itself; a
// top-level member other than "description" must be an object.
class ServicesProfile {
public:
    // Profiles are small hand-written files.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;
    // Sections, their fields and remote-configuration values nested inside them.
    static constexpr int MaxDepth = 16;

    // Loads the named profile from <data dir>/services/<name>.json. A bad name, a missing, unreadable
    // or too large file, a text that does not parse, a document that is not an object or a section
    // that is not an object is refused: false with the reason (naming the file) in `error` and in the
    // log, and an empty profile is left (every stand-in then behaves as on a healthy phone).
    static bool Load(const std::string& dataDirectory, const std::string& name, std::string* error = nullptr);
    static bool LoadFile(const std::string& path, std::string* error = nullptr);
    static void Set(nlohmann::json profile);

    static const std::string& Name();
    // The section, or an empty object when absent or not an object.
    static const nlohmann::json& Section(const std::string& service);
    // The section's field as a frame count from 1 to 100000 into `frames`; an absent field leaves it,
    // any other value leaves it with a warning naming the field.
    static void ReadFrames(const std::string& service, const char* field, int& frames);

    static void ResetForTests();
};
HOPLARK_TEST_RESET(Services, ServicesProfile, &ServicesProfile::ResetForTests);
