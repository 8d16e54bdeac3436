/*
 * Keeps one process-wide JSON profile, an object per service, and hands out its sections. A load
 * checks the file's kind, size, nesting and top-level shape before replacing the profile; a failed
 * check logs, empties the profile and returns false, so settings from an earlier load do not
 * linger. An absent section reads as an empty object, which leaves the caller's frame counts as
 * they were. The shared state has no lock.
 */
#include "platform/ServicesProfile.h"

#include <filesystem>
#include <optional>

#include "engine/BoundedJson.h"
#include "engine/Log.h"
#include "engine/WholeFile.h"

namespace {
nlohmann::json& Profile() {
    static nlohmann::json profile = nlohmann::json::object();
    return profile;
}
std::string& ProfileName() {
    static std::string name = "default";
    return name;
}
// Logs the reason, leaves a healthy phone and hands the reason back.
bool Refuse(const std::string& reason, std::string* error) {
    Log::Error("ServicesProfile: " + reason + "; the profile is left empty (a healthy phone)");
    ServicesProfile::Set(nlohmann::json::object());
    if (error) *error = reason;
    return false;
}

bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Dots and slashes are refused, so a name cannot lead the path built in Load out of the
        // services folder.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

bool ServicesProfile::Load(const std::string& dataDirectory, const std::string& name, std::string* error) {
    if (!ValidName(name)) {
        return Refuse("invalid profile name '" + name + "' (letters, digits, '_' and '-', at most 64)", error);
    }
    bool ok = LoadFile(dataDirectory + "/services/" + name + ".json", error);
    // Set whatever LoadFile returned, so a missing file still has its name recorded; a name
    // refused above leaves the earlier one in place.
    ProfileName() = name;
    return ok;
}

bool ServicesProfile::LoadFile(const std::string& path, std::string* error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return Refuse(path + ": no such file", error);
    if (!std::filesystem::is_regular_file(status)) return Refuse(path + ": not a regular file", error);
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > MaxFileBytes) {
        return Refuse(path + ": larger than the limit of " + std::to_string(MaxFileBytes) + " bytes", error);
    }
    std::optional<std::string> text = WholeFile::Read(path, MaxFileBytes);
    if (!text) return Refuse(path + ": cannot be read", error);
    std::string reason;
    std::optional<nlohmann::json> parsed = BoundedJson::Parse(*text, MaxDepth, reason);
    if (!parsed) return Refuse(path + ": " + reason, error);
    if (!parsed->is_object()) return Refuse(path + ": the document is " + parsed->type_name() + ", not an object", error);
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        // The description may be of any type, but {"billing": 3} refuses the whole file.
        if (it.key() == "description" || it.value().is_object()) continue;
        return Refuse(path + ": section \"" + it.key() + "\" is " + it.value().type_name() + ", not an object", error);
    }
    Set(std::move(*parsed));
    return true;
}

void ServicesProfile::Set(nlohmann::json profile) {
    Profile() = profile.is_object() ? std::move(profile) : nlohmann::json::object();
}

const std::string& ServicesProfile::Name() { return ProfileName(); }

// The reference points into the shared profile, so it must not be kept across Set, a load or a
// reset.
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
    // The integer test refuses 2.0 and "2". The range is checked as long long before narrowing to
    // int, so 4294967298 is rejected instead of wrapping to 2.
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
