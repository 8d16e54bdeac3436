/*
 * Reads the "device" section of the services profile and applies its API level and language to
 * Device, or answers whether sharing is set to fail. Fields are checked one by one, so a bad value
 * gives a warning and leaves the others working.
 */
#include "services/DeviceProfile.h"

#include <limits>

#include "engine/Device.h"
#include "engine/Log.h"
#include "services/ServicesProfile.h"

void DeviceProfile::Apply() {
    const nlohmann::json& section = ServicesProfile::Section("device");
    if (auto it = section.find("apiLevel"); it != section.end()) {
        // Checked as 64-bit before the cast to int: 2147483648 is refused instead of wrapping to a
        // negative level.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= std::numeric_limits<int>::max()) {
            Device::SetApiLevel(static_cast<int>(it->get<long long>()));
        } else {
            Log::Warning("device profile: \"apiLevel\" is not a whole number from 1; " + std::to_string(Device::ApiLevel()) + " kept");
        }
    }
    if (auto it = section.find("language"); it != section.end()) {
        if (it->is_string() && !it->get<std::string>().empty()) {
            Device::SetSystemLanguage(it->get<std::string>());
        } else {
            Log::Warning("device profile: \"language\" is not a language name; " + Device::SystemLanguage() + " kept");
        }
    }
}

bool DeviceProfile::ShareFails() {
    const nlohmann::json& section = ServicesProfile::Section("device");
    auto it = section.find("share");
    // A missing field means sharing works, without a warning.
    if (it == section.end()) return false;
    if (it->is_string() && (*it == "works" || *it == "fails")) return *it == "fails";
    Log::Warning("device profile: \"share\" is not works or fails; works kept");
    return false;
}
