#pragma once
#include <string>

#include <nlohmann/json.hpp>

// How the local stand-ins of outside services behave: one JSON object with a section per service
// ("remoteConfig", "gamesService", "billing", ...), read from data/services/<name>.json. The default
// profile is a healthy phone. Each stand-in reads its own section and validates it itself.
class ServicesProfile {
public:
    // Loads the named profile from <data dir>/services/<name>.json; a missing or invalid file logs
    // and leaves an empty profile (every stand-in then behaves as on a healthy phone).
    static bool Load(const std::string& dataDirectory, const std::string& name);
    static bool LoadFile(const std::string& path);
    static void Set(nlohmann::json profile);

    static const std::string& Name();
    // The section, or an empty object when absent or not an object.
    static const nlohmann::json& Section(const std::string& service);
    // The section's field as a frame count from 1 to 100000 into `frames`; an absent field leaves it,
    // any other value leaves it with a warning naming the field.
    static void ReadFrames(const std::string& service, const char* field, int& frames);

    static void ResetForTests();
};
