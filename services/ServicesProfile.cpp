/*
 * Holds one process-wide JSON object that a load or a Set replaces whole, and hands out its
 * sections by reference. A failed load also goes through Set, with an empty object, so readers
 * find an object at the root whatever the file held. A reference to a present section points into
 * that object and does not outlive the next Set.
 */
#include "services/ServicesProfile.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace {
nlohmann::json& Profile() {
    static nlohmann::json profile = nlohmann::json::object();
    return profile;
}
std::string& ProfileName() {
    static std::string name = "default";
    return name;
}
// The name becomes part of a file path, so it is held to letters, digits, '_' and '-': "../x"
// fails on its first dot.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

bool ServicesProfile::Load(const std::string& dataDirectory, const std::string& name) {
    if (!ValidName(name)) {
        Log::Error("ServicesProfile: invalid profile name '" + name + "', using a healthy phone");
        Set(nlohmann::json::object());
        return false;
    }
    bool ok = LoadFile(dataDirectory + "/services/" + name + ".json");
    ProfileName() = name;
    return ok;
}

bool ServicesProfile::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("ServicesProfile: cannot read " + path + ", using a healthy phone");
        Set(nlohmann::json::object());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; bad text gives a discarded value, which the next test
    // catches.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("ServicesProfile: " + path + " is not a JSON object, using a healthy phone");
        Set(nlohmann::json::object());
        return false;
    }
    Set(std::move(parsed));
    return true;
}

void ServicesProfile::Set(nlohmann::json profile) {
    Profile() = profile.is_object() ? std::move(profile) : nlohmann::json::object();
}

const std::string& ServicesProfile::Name() { return ProfileName(); }

const nlohmann::json& ServicesProfile::Section(const std::string& service) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& profile = Profile();
    auto it = profile.find(service);
    if (it == profile.end() || !it->is_object()) return empty;
    return *it;
}

void ServicesProfile::ReadFrames(const std::string& service, const char* field, int& frames) {
    const nlohmann::json& section = Section(service);
    auto it = section.find(field);
    if (it == section.end()) return;
    // The range is tested on the wide value before it is narrowed: 4294967301 is refused here,
    // while cut to 32 bits it would pass as 5.
    if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 100000) {
        frames = it->get<int>();
    } else {
        Log::Warning("services profile: " + service + "." + field + " is not a whole number from 1 to 100000, using " +
                     std::to_string(frames));
    }
}

void ServicesProfile::ResetForTests() {
    Profile() = nlohmann::json::object();
    ProfileName() = "default";
}
