#include "engine/AssetManifest.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Animator.h"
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

// A whole number that an int holds; anything else (a fraction, a number past the range) is refused
// rather than converted, which would be undefined outside the range.
std::optional<int> WholeInt(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    if (d < static_cast<double>(std::numeric_limits<int>::min()) || d > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(d);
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
    if (s == "plane") return PrimitiveShape::Plane;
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

// A declaration's settings: text, numbers as written, booleans "true" / "false"; skip names a member
// that is no setting.
std::optional<Problem> ReadSettings(const Json& settings, ComponentDeclaration& declaration, const std::string& at,
                                    std::string_view skip = {}) {
    for (const auto& [name, setting] : settings.items()) {
        if (name == skip) continue;
        if (setting.is_string()) {
            declaration.values[name] = setting.get<std::string>();
        } else if (setting.is_boolean()) {
            declaration.values[name] = setting.get<bool>() ? "true" : "false";
        } else if (auto n = Number(setting)) {
            declaration.values[name] = setting.is_number_integer() ? std::to_string(setting.get<long long>())
                                                                   : std::to_string(*n);
        } else {
            return Problem{at + "." + name, "must be a text, a number or a boolean"};
        }
    }
    return std::nullopt;
}

// The state machine of an "animation": "animator" template: one state per clip (looping when the clip
// wraps), started in defaultClip, plus the "animator" member: {"parameters": {"name": "bool" | "float" |
// "int" | "trigger"}, "transitions": [{"from": STATE or "any", "to": STATE, "conditions": [{"if" | "ifNot"
// | "greater" | "less" | "equals" | "notEqual": PARAMETER, "threshold": number}], "exitTime": normalized
// time, "duration": seconds}], "speedParameters": {STATE: FLOAT PARAMETER}, "events": {STATE: [{"time":
// seconds, "function": name, "string": text, "float": number, "int": number}]}, "hooks": {STATE: [TYPE or
// {"type": TYPE, SETTING: value}]}}.
std::optional<Problem> ReadAnimator(const Json* j, const AssetTemplate& owner, AnimatorController& out,
                                    const std::string& at) {
    for (const auto& [name, info] : owner.clips) {
        int index = out.AddState(name, info.length,
                                 info.wrapMode == WrapMode::Loop || info.wrapMode == WrapMode::PingPong);
        if (name == owner.defaultClip) out.defaultState = index;
    }
    if (!j) return std::nullopt;
    auto stateOf = [&](const Json& v) -> int {
        return v.is_string() ? out.FindState(Animator::StringToHash(v.get_ref<const std::string&>())) : -1;
    };
    auto parameterOf = [&](const Json& v, std::initializer_list<AnimatorParameterType> types) -> int {
        if (!v.is_string()) return 0;
        int hash = Animator::StringToHash(v.get_ref<const std::string&>());
        int index = out.FindParameter(hash);
        if (index < 0) return 0;
        for (AnimatorParameterType t : types) {
            if (out.parameters[static_cast<std::size_t>(index)].type == t) return hash;
        }
        return 0;
    };
    if (auto it = j->find("parameters"); it != j->end()) {
        if (!it->is_object()) return Problem{at + ".parameters", "must be an object"};
        for (const auto& [name, type] : it->items()) {
            std::string member = at + ".parameters." + name;
            if (type == "bool") out.AddParameter(name, AnimatorParameterType::Bool);
            else if (type == "float") out.AddParameter(name, AnimatorParameterType::Float);
            else if (type == "int") out.AddParameter(name, AnimatorParameterType::Int);
            else if (type == "trigger") out.AddParameter(name, AnimatorParameterType::Trigger);
            else return Problem{member, "must be one of bool, float, int, trigger"};
        }
    }
    if (auto it = j->find("speedParameters"); it != j->end()) {
        if (!it->is_object()) return Problem{at + ".speedParameters", "must be an object"};
        for (const auto& [state, parameter] : it->items()) {
            std::string member = at + ".speedParameters." + state;
            int s = out.FindState(Animator::StringToHash(state));
            if (s < 0) return Problem{member, "must be a state (a clip)"};
            int hash = parameterOf(parameter, {AnimatorParameterType::Float});
            if (hash == 0) return Problem{member, "must name a float parameter"};
            out.states[static_cast<std::size_t>(s)].speedParameterHash = hash;
        }
    }
    if (auto it = j->find("events"); it != j->end()) {
        if (!it->is_object()) return Problem{at + ".events", "must be an object"};
        for (const auto& [state, list] : it->items()) {
            std::string member = at + ".events." + state;
            int s = out.FindState(Animator::StringToHash(state));
            if (s < 0) return Problem{member, "must be a state (a clip)"};
            if (!list.is_array()) return Problem{member, "must be an array"};
            for (std::size_t i = 0; i < list.size(); ++i) {
                std::string em = member + "[" + std::to_string(i) + "]";
                const Json& e = list[i];
                AnimatorEvent event;
                auto time = e.is_object() && e.contains("time") ? Number(e["time"]) : std::nullopt;
                if (!time || *time < 0) return Problem{em + ".time", "must be seconds, not negative"};
                event.time = *time;
                if (!e.contains("function") || !e["function"].is_string()) return Problem{em + ".function", "must be a name"};
                event.functionName = e["function"].get<std::string>();
                if (e.contains("string") && e["string"].is_string()) event.stringParameter = e["string"].get<std::string>();
                if (e.contains("float")) {
                    auto f = Number(e["float"]);
                    if (!f) return Problem{em + ".float", "must be a number within the float range"};
                    event.floatParameter = *f;
                }
                if (e.contains("int")) {
                    auto n = WholeInt(e["int"]);
                    if (!n) return Problem{em + ".int", "must be a whole number within the int range"};
                    event.intParameter = *n;
                }
                out.states[static_cast<std::size_t>(s)].events.push_back(std::move(event));
            }
        }
    }
    if (auto it = j->find("hooks"); it != j->end()) {
        if (!it->is_object()) return Problem{at + ".hooks", "must be an object"};
        for (const auto& [state, list] : it->items()) {
            const std::string member = at + ".hooks." + state;
            const int s = out.FindState(Animator::StringToHash(state));
            if (s < 0) return Problem{member, "must be a state (a clip)"};
            if (!list.is_array()) return Problem{member, "must be an array of hooks"};
            for (std::size_t i = 0; i < list.size(); ++i) {
                const std::string hm = member + "[" + std::to_string(i) + "]";
                const Json& h = list[i];
                ComponentDeclaration declaration;
                if (h.is_string()) {
                    declaration.type = h.get<std::string>();
                } else if (h.is_object() && h.contains("type") && h["type"].is_string()) {
                    declaration.type = h["type"].get<std::string>();
                    if (auto problem = ReadSettings(h, declaration, hm, "type")) return problem;
                }
                if (declaration.type.empty()) return Problem{hm, "must be a hook type or {\"type\": TYPE, settings}"};
                out.states[static_cast<std::size_t>(s)].hookDeclarations.push_back(std::move(declaration));
            }
        }
    }
    if (auto it = j->find("transitions"); it != j->end()) {
        if (!it->is_array()) return Problem{at + ".transitions", "must be an array"};
        for (std::size_t i = 0; i < it->size(); ++i) {
            std::string tm = at + ".transitions[" + std::to_string(i) + "]";
            const Json& t = (*it)[i];
            if (!t.is_object()) return Problem{tm, "must be an object"};
            AnimatorTransition transition;
            const Json from = t.value("from", Json("any"));
            transition.from = from == "any" ? -1 : stateOf(from);
            if (transition.from < 0 && from != "any") return Problem{tm + ".from", "must be a state or \"any\""};
            transition.to = t.contains("to") ? stateOf(t["to"]) : -1;
            if (transition.to < 0) return Problem{tm + ".to", "must be a state"};
            if (auto e = t.find("exitTime"); e != t.end()) {
                auto v = Number(*e);
                if (!v || *v < 0) return Problem{tm + ".exitTime", "must be a normalized time, not negative"};
                transition.hasExitTime = true;
                transition.exitTime = *v;
            }
            if (auto d = t.find("duration"); d != t.end()) {
                auto v = Number(*d);
                if (!v || *v < 0) return Problem{tm + ".duration", "must be seconds, not negative"};
                transition.duration = *v;
            }
            if (auto c = t.find("conditions"); c != t.end()) {
                if (!c->is_array()) return Problem{tm + ".conditions", "must be an array"};
                for (std::size_t k = 0; k < c->size(); ++k) {
                    std::string cm = tm + ".conditions[" + std::to_string(k) + "]";
                    const Json& cj = (*c)[k];
                    using Mode = AnimatorCondition::Mode;
                    using T = AnimatorParameterType;
                    struct Kind {
                        const char* key;
                        Mode mode;
                        std::initializer_list<T> types;
                    };
                    const Kind kinds[] = {{"if", Mode::If, {T::Bool, T::Trigger}},
                                          {"ifNot", Mode::IfNot, {T::Bool, T::Trigger}},
                                          {"greater", Mode::Greater, {T::Float, T::Int}},
                                          {"less", Mode::Less, {T::Float, T::Int}},
                                          {"equals", Mode::Equals, {T::Int}},
                                          {"notEqual", Mode::NotEqual, {T::Int}}};
                    bool read = false;
                    for (const Kind& kind : kinds) {
                        if (!cj.is_object() || !cj.contains(kind.key)) continue;
                        AnimatorCondition condition;
                        condition.mode = kind.mode;
                        condition.parameterHash = parameterOf(cj[kind.key], kind.types);
                        if (condition.parameterHash == 0) {
                            return Problem{cm + "." + kind.key, "must name a parameter of a fitting type"};
                        }
                        if (kind.mode != Mode::If && kind.mode != Mode::IfNot) {
                            auto v = cj.contains("threshold") ? Number(cj["threshold"]) : std::nullopt;
                            if (!v) return Problem{cm + ".threshold", "must be a number"};
                            condition.threshold = *v;
                        }
                        transition.conditions.push_back(condition);
                        read = true;
                        break;
                    }
                    if (!read) return Problem{cm, "must test a parameter (if, ifNot, greater, less, equals, notEqual)"};
                }
            }
            out.AddTransition(std::move(transition));
        }
    }
    return std::nullopt;
}

// at: the path of this template inside the entry, "" for the entry itself.
std::optional<Problem> ReadTemplate(const Json& j, AssetTemplate& out, const std::string& at, bool isChild,
                                    int depth, std::vector<std::string>& unknown) {
    auto path = [&](const std::string& key) { return at.empty() ? key : at + "." + key; };
    if (!j.is_object()) return Problem{at.empty() ? "(entry)" : at, "must be an object"};
    if (depth > 32) return Problem{at, "children nest too deeply"};
    const Json* animatorMember = nullptr;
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
            if (!s) return Problem{member, "must be one of box, sphere, capsule, cylinder, plane, empty"};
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
        } else if (key == "animator") {
            if (!value.is_object()) return Problem{member, "must be an object"};
            animatorMember = &value;
        } else if (key == "defaultClip") {
            if (!value.is_string()) return Problem{member, "must be a clip name"};
            out.defaultClip = value.get<std::string>();
        } else if (key == "components" && value.is_array()) {
            // A list of type names: components without settings, built in list order.
            for (const auto& name : value) {
                if (!name.is_string() || name.get_ref<const std::string&>().empty())
                    return Problem{member, "must be an array of component names"};
                ComponentDeclaration declaration;
                declaration.type = name.get<std::string>();
                out.components.push_back(std::move(declaration));
            }
        } else if (key == "components") {
            if (!value.is_object()) return Problem{member, "must be an object of components by type or an array of names"};
            for (const auto& [type, settings] : value.items()) {
                const std::string at = member + "." + type;
                if (!settings.is_object()) return Problem{at, "must be an object of settings"};
                ComponentDeclaration declaration;
                declaration.type = type;
                if (auto problem = ReadSettings(settings, declaration, at)) return problem;
                out.components.push_back(std::move(declaration));
            }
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
    if (out.player == AssetTemplate::Player::Animator) {
        if (!out.defaultClip.empty() && !out.clips.count(out.defaultClip)) {
            return Problem{path("defaultClip"), "must name one of the clips"};
        }
        auto controller = std::make_shared<AnimatorController>();
        if (auto p = ReadAnimator(animatorMember, out, *controller, path("animator"))) return p;
        out.animatorController = std::move(controller);
    } else if (animatorMember) {
        unknown.push_back(path("animator") + " (without \"animation\": \"animator\")");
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
