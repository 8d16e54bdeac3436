/*
 * Reads the "device" section of the services profile, checks each field and hands the good ones to
 * the engine's Device. Apply takes the screen size from Device, so that size must be known first;
 * SafeArea only judges the section it is given and changes nothing. ShareFails reads its field
 * afresh at each call.
 */
#include "platform/DeviceProfile.h"

#include <cmath>
#include <limits>

#include "engine/Device.h"
#include "engine/Log.h"
#include "platform/ServicesProfile.h"

std::optional<Rect> DeviceProfile::SafeArea(const nlohmann::json& section, int screenWidth, int screenHeight) {
    auto it = section.find("safeArea");
    if (it == section.end()) return std::nullopt;
    auto refuse = [] {
        Log::Warning("DeviceProfile: profile field device.safeArea is not [x, y, width, height] inside the screen; "
                     "the whole screen is safe");
        return std::nullopt;
    };
    // The shape is checked before any element is read, as the loop below indexes four entries.
    if (!it->is_array() || it->size() != 4) return refuse();
    float v[4];
    for (int i = 0; i < 4; ++i) {
        const nlohmann::json& n = (*it)[static_cast<std::size_t>(i)];
        if (!n.is_number()) return refuse();
        const double d = n.get<double>();
        // The bound is tested on the double, so the narrowing to float below stays in range.
        if (!std::isfinite(d) || std::fabs(d) > 1.0e6) return refuse();
        v[i] = static_cast<float>(d);
    }
    const Rect area{v[0], v[1], v[2], v[3]};
    // On a 1080 by 2400 screen, [0, 100, 1080, 2200] passes because 100 + 2200 = 2300 fits; with y
    // at 300 the top edge is 2500 and the field is refused.
    const bool inside = area.x >= 0.0f && area.y >= 0.0f && area.width > 0.0f && area.height > 0.0f &&
                        area.x + area.width <= static_cast<float>(screenWidth) &&
                        area.y + area.height <= static_cast<float>(screenHeight);
    if (!inside) return refuse();
    return area;
}

void DeviceProfile::Apply() {
    const nlohmann::json& section = ServicesProfile::Section("device");
    if (auto it = section.find("apiLevel"); it != section.end()) {
        // The type test comes first because get throws on a text value; 34.0 is refused too, since
        // it is stored as a floating-point number.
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
    // With no usable area the device keeps the one it has.
    if (auto area = SafeArea(section, Device::ScreenWidth(), Device::ScreenHeight())) Device::SetSafeArea(*area);
}

bool DeviceProfile::ShareFails() {
    const nlohmann::json& section = ServicesProfile::Section("device");
    auto it = section.find("share");
    if (it == section.end()) return false;
    if (it->is_string() && (*it == "works" || *it == "fails")) return *it == "fails";
    Log::Warning("device profile: \"share\" is not works or fails; works kept");
    return false;
}
