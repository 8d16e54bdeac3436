#include "engine/AssetManifest.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Layers.h"
#include "engine/Log.h"

namespace {
using Json = nlohmann::json;

// The first bad member of an entry: its path inside the entry ("children[1].size") and why.
struct Problem {
    std::string member;
    std::string reason;
};

std::optional<float> Number(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vector3> ReadVector(const Json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    auto x = Number(j[0]), y = Number(j[1]), z = Number(j[2]);
    if (!x || !y || !z) return std::nullopt;
    return Vector3{*x, *y, *z};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ReadColor(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<PrimitiveShape> ReadShape(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "empty") return PrimitiveShape::Empty;
    if (s == "box") return PrimitiveShape::Box;
    if (s == "sphere") return PrimitiveShape::Sphere;
    if (s == "capsule") return PrimitiveShape::Capsule;
    if (s == "cylinder") return PrimitiveShape::Cylinder;
    return std::nullopt;
}

bool IsNonNegative(Vector3 v) { return v.x >= 0 && v.y >= 0 && v.z >= 0; }

std::optional<Problem> ReadCollider(const Json& j, const AssetTemplate& owner, ColliderTemplate& out,
                                    const std::string& at, std::vector<std::string>& unknown) {
    if (!j.is_object()) return Problem{at, "must be an object"};
    out.size = owner.size;
    out.center = owner.center;
    bool typed = false;
    for (const auto& [key, value] : j.items()) {
        std::string member = at + "." + key;
        if (key == "type") {
            if (value == "box") {
                out.type = ColliderTemplate::Type::Box;
            } else if (value == "sphere") {
                out.type = ColliderTemplate::Type::Sphere;
            } else {
                return Problem{member, "must be \"box\" or \"sphere\""};
            }
            typed = true;
        } else if (key == "size") {
            auto v = ReadVector(value);
            if (!v || !IsNonNegative(*v)) return Problem{member, "must be three numbers, none negative"};
            out.size = *v;
        } else if (key == "center") {
            auto v = ReadVector(value);
            if (!v) return Problem{member, "must be three numbers"};
            out.center = *v;
        } else if (key == "radius") {
            auto r = Number(value);
            if (!r || *r < 0) return Problem{member, "must be a number, not negative"};
            out.radius = *r;
        } else if (key == "trigger") {
            if (!value.is_boolean()) return Problem{member, "must be true or false"};
            out.trigger = value.get<bool>();
        } else {
            unknown.push_back(member);
        }
    }
    if (!typed) return Problem{at + ".type", "is missing"};
    return std::nullopt;
}

std::optional<WrapMode> ReadWrap(const Json& j) {
    if (j == "once") return WrapMode::Once;
    if (j == "loop") return WrapMode::Loop;
    if (j == "pingpong") return WrapMode::PingPong;
    if (j == "clamp") return WrapMode::ClampForever;
    if (j == "default") return WrapMode::Default;
    return std::nullopt;
}

// A clip is its length in seconds, or {"length": seconds, "wrap": "once" | "loop" | "pingpong" |
// "clamp" | "default"}.
std::optional<Problem> ReadClip(const Json& j, ClipInfo& out, const std::string& at) {
    if (j.is_object()) {
        auto length = j.find("length");
        auto seconds = length == j.end() ? std::nullopt : Number(*length);
        if (!seconds || *seconds < 0) return Problem{at + ".length", "must be seconds, not negative"};
        out.length = *seconds;
        if (auto wrap = j.find("wrap"); wrap != j.end()) {
            auto mode = ReadWrap(*wrap);
            if (!mode) return Problem{at + ".wrap", "must be one of once, loop, pingpong, clamp, default"};
            out.wrapMode = *mode;
        }
        return std::nullopt;
    }
    auto seconds = Number(j);
    if (!seconds || *seconds < 0) return Problem{at, "must be seconds, not negative"};
    out.length = *seconds;
    return std::nullopt;
}

// at: the path of this template inside the entry, "" for the entry itself.
std::optional<Problem> ReadTemplate(const Json& j, AssetTemplate& out, const std::string& at, bool isChild,
                                    int depth, std::vector<std::string>& unknown) {
    auto path = [&](const std::string& key) { return at.empty() ? key : at + "." + key; };
    if (!j.is_object()) return Problem{at.empty() ? "(entry)" : at, "must be an object"};
    if (depth > 32) return Problem{at, "children nest too deeply"};
    // Size and centre first: the collider's defaults come from them.
    if (auto it = j.find("size"); it != j.end()) {
        auto v = ReadVector(*it);
        if (!v || !IsNonNegative(*v)) return Problem{path("size"), "must be three numbers, none negative"};
        out.size = *v;
    }
    if (auto it = j.find("center"); it != j.end()) {
        auto v = ReadVector(*it);
        if (!v) return Problem{path("center"), "must be three numbers"};
        out.center = *v;
    }
    for (const auto& [key, value] : j.items()) {
        std::string member = path(key);
        if (key == "size" || key == "center") {
            continue;
        } else if (key == "shape") {
            auto s = ReadShape(value);
            if (!s) return Problem{member, "must be one of box, sphere, capsule, cylinder, empty"};
            out.shape = *s;
        } else if (key == "color") {
            auto c = ReadColor(value);
            if (!c) return Problem{member, "must be \"#RRGGBB\" or \"#RRGGBBAA\""};
            out.color = *c;
        } else if (key == "layer") {
            int layer = value.is_string() ? Layers::NameToLayer(value.get_ref<const std::string&>()) : -1;
            if (layer < 0) return Problem{member, "must be a layer name"};
            out.layer = layer;
        } else if (key == "tag") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                return Problem{member, "must be a text, not empty"};
            }
            out.tag = value.get<std::string>();
        } else if (key == "collider") {
            ColliderTemplate collider;
            if (auto p = ReadCollider(value, out, collider, member, unknown)) return p;
            out.collider = collider;
        } else if (key == "clips") {
            if (!value.is_object()) return Problem{member, "must be an object of clip lengths"};
            for (const auto& [clip, entry] : value.items()) {
                ClipInfo info;
                if (auto p = ReadClip(entry, info, member + "." + clip)) return p;
                out.clips[clip] = info;
            }
        } else if (key == "animation") {
            if (value == "legacy") {
                out.player = AssetTemplate::Player::Legacy;
            } else if (value == "animator") {
                out.player = AssetTemplate::Player::Animator;
            } else {
                return Problem{member, "must be \"legacy\" or \"animator\""};
            }
        } else if (key == "defaultClip") {
            if (!value.is_string()) return Problem{member, "must be a clip name"};
            out.defaultClip = value.get<std::string>();
        } else if (key == "children") {
            if (!value.is_array()) return Problem{member, "must be an array"};
            for (std::size_t i = 0; i < value.size(); ++i) {
                AssetTemplate child;
                if (auto p = ReadTemplate(value[i], child, member + "[" + std::to_string(i) + "]", true, depth + 1,
                                          unknown)) {
                    return p;
                }
                out.children.push_back(std::move(child));
            }
        } else if (isChild && key == "name") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
                value.get_ref<const std::string&>().find('/') != std::string::npos) {
                return Problem{member, "must be a text, not empty and without '/'"};
            }
            out.name = value.get<std::string>();
        } else if (isChild && (key == "position" || key == "rotation" || key == "scale")) {
            auto v = ReadVector(value);
            if (!v) return Problem{member, "must be three numbers"};
            (key == "position" ? out.position : key == "rotation" ? out.rotation : out.scale) = *v;
        } else {
            unknown.push_back(member);
        }
    }
    return std::nullopt;
}
}  // namespace

AssetManifest AssetManifest::Parse(std::string_view text, std::string_view fileName) {
    AssetManifest manifest;
    std::string file(fileName);
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        Log::Error("AssetManifest: " + file + " is not valid JSON, no assets loaded");
        return manifest;
    }
    auto assets = root.is_object() ? root.find("assets") : root.end();
    if (!root.is_object() || assets == root.end() || !assets->is_object()) {
        Log::Error("AssetManifest: " + file + " has no \"assets\" object, no assets loaded");
        return manifest;
    }
    for (const auto& [address, entry] : assets->items()) {
        AssetTemplate asset;
        std::vector<std::string> unknown;
        if (address.empty()) {
            Log::Error("AssetManifest: " + file + ": an asset with an empty address, skipped");
            continue;
        }
        if (auto problem = ReadTemplate(entry, asset, "", false, 0, unknown)) {
            Log::Error("AssetManifest: " + file + ": asset '" + address + "' member '" + problem->member + "' " +
                       problem->reason + ", skipped");
            continue;
        }
        for (const std::string& member : unknown) {
            Log::Warning("AssetManifest: " + file + ": asset '" + address + "' member '" + member +
                         "' is not known, ignored");
        }
        std::size_t slash = address.rfind('/');
        asset.name = slash == std::string::npos ? address : address.substr(slash + 1);
        if (asset.name.empty()) asset.name = "Asset";
        manifest.entries[address] = std::make_shared<const AssetTemplate>(std::move(asset));
    }
    return manifest;
}

std::shared_ptr<const AssetTemplate> AssetManifest::Find(std::string_view address) const {
    auto it = entries.find(address);
    return it == entries.end() ? nullptr : it->second;
}

std::vector<std::string> AssetManifest::Addresses() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& [address, entry] : entries) out.push_back(address);
    return out;
}
