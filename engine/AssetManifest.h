#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetTemplate.h"

// The asset manifest, data/assets.json: {"assets": {"ADDRESS": TEMPLATE, ...}}. TEMPLATE members, all
// optional: "shape" ("box", "sphere", "capsule", "cylinder", "empty"), "size" [x,y,z], "center" [x,y,z],
// "color" "#RRGGBB" or "#RRGGBBAA", "layer" (a name of Layers), "tag", "collider" {"type": "box" |
// "sphere", "size", "center", "radius", "trigger"}, "clips" {"name": seconds or {"length": seconds,
// "wrap": "once" | "loop" | "pingpong" | "clamp" | "default"}}, "animation" ("legacy" | "animator"),
// "defaultClip" (a clip name), "components" {"TYPE": {"setting": text | number | boolean}} (built by
// ComponentRegistry once the children exist), "animator" (parameters, transitions, speed parameters and events of the
// state machine, see ReadAnimator in the source), "children" [TEMPLATE plus
// "name", "position", "rotation" (degrees), "scale"]. A collider without size or centre takes the
// template's. An entry with a bad member is skipped with one log line naming the address and the member;
// a member the format does not know is ignored with a warning.
class AssetManifest {
public:
    AssetManifest() = default;
    // fileName names the source in log lines. Text that is not a manifest gives an empty one (logged).
    static AssetManifest Parse(std::string_view text, std::string_view fileName = "assets.json");

    // Null when the address is not in the manifest.
    std::shared_ptr<const AssetTemplate> Find(std::string_view address) const;
    bool Contains(std::string_view address) const { return Find(address) != nullptr; }
    std::vector<std::string> Addresses() const;
    std::size_t Size() const { return entries.size(); }

private:
    std::map<std::string, std::shared_ptr<const AssetTemplate>, std::less<>> entries;
};
