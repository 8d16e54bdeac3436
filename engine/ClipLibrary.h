#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"

// The animation clips an object's asset provides, by name, with their lengths in seconds. The animation
// stand-ins read clip lengths from here.
class ClipLibrary : public Component {
public:
    std::map<std::string, float, std::less<>> clips;

    bool Has(std::string_view name) const { return clips.find(name) != clips.end(); }
    // 0 when the clip is unknown.
    float Length(std::string_view name) const {
        auto it = clips.find(name);
        return it == clips.end() ? 0.0f : it->second;
    }
};
