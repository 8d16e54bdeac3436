#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/WrapMode.h"

// One clip of an asset: its length in seconds and how it wraps.
struct ClipInfo {
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
};

// The animation clips an object's asset provides, by name. The animation stand-ins read clip lengths
// and wrap modes from here.
class ClipLibrary : public Component {
public:
    std::map<std::string, ClipInfo, std::less<>> clips;

    bool Has(std::string_view name) const { return clips.find(name) != clips.end(); }
    // 0 when the clip is unknown.
    float Length(std::string_view name) const {
        auto it = clips.find(name);
        return it == clips.end() ? 0.0f : it->second.length;
    }
};
