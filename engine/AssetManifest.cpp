/*
 * Turns manifest text into a map from address to immutable template. Parse finds the "assets"
 * object and hands each entry to ReadTemplate, which calls itself for children and passes
 * colliders, clips, settings and the state machine to their own readers. A reader fills an out
 * parameter and returns nothing on success, or a Problem that travels up unchanged to Parse, which
 * logs it and drops that entry while the others still load. Unknown members take a second path:
 * they gather in one list shared by the whole entry and become warnings. The order of reading
 * matters, since colliders need the size and the state machine needs the clips.
 */
#include "engine/AssetManifest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Animator.h"
#include "engine/BoundedJson.h"
#include "engine/KVLevelDocument.h"
#include "engine/Layers.h"
#include "engine/Log.h"

namespace {
using Json = KVLevelNode;

// Nesting the reader accepts: far past the deepest template it reads (children stop at 32 levels).
constexpr int MaxDepth = 256;

// An object's members as the manifest has always been read: by name, and a repeated name once, with
// its last value.
std::vector<Json> Members(Json object) {
    std::vector<Json> members;
    members.reserve(object.Size());
    for (std::size_t i = 0; i < object.Size(); ++i) members.push_back(object[i]);
    // The sort must be stable: equal keys keep their document order, so the last of a run is the
    // last one written. {"b":1,"a":2,"b":3} becomes a:2, b:1, b:3 and leaves a:2, b:3. It also
    // means that callers see members in name order, not in file order.
    std::stable_sort(members.begin(), members.end(), [](Json a, Json b) { return a.Key() < b.Key(); });
    std::vector<Json> kept;
    kept.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A member followed by one of the same name is dropped, so just the end of each run
        // survives.
        if (i + 1 < members.size() && members[i + 1].Key() == members[i].Key()) continue;
        kept.push_back(members[i]);
    }
    return kept;
}

// A value that is no string gives an empty optional, which compares unequal to any text, so
// callers need no type check first.
bool IsText(Json j, std::string_view text) { return j.String() == text; }

// The first bad member of an entry: its path inside the entry ("children[1].size") and why.
struct Problem {
    // Built up by the callers as they descend, each adding its own step, so the innermost reader
    // can report the full path.
    std::string member;
    std::string reason;
};

// A number that fits the float fields of a template, or nothing when the value is no number, is
// not finite or is larger than 1e30 in magnitude. An absent member ends here too, so a required
// number needs no separate presence test.
std::optional<float> Number(Json j) {
    const std::optional<double> n = j.Number();
    if (!n) return std::nullopt;
    const double d = *n;
    // The bound lies well inside the float range (about 3.4e38), so the cast below cannot
    // overflow. 1e30 itself still passes, 1e31 does not.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return std::nullopt;
    return static_cast<float>(d);
}

// A whole number that an int holds; anything else (a fraction, a number past the range) is refused
// rather than converted, which would be undefined outside the range.
std::optional<int> WholeInt(Json j) {
    const std::optional<double> n = j.Number();
    if (!n) return std::nullopt;
    const double d = *n;
    // The finite test comes first because infinity equals its own trunc. 3.0 passes as 3, while
    // 3.5 differs from trunc(3.5) = 3 and is refused.
    if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    // The comparison is made in double, before the cast, because both limits of a 32-bit int are
    // exact there: 2147483647 passes and 2147483648 is refused.
    if (d < static_cast<double>(std::numeric_limits<int>::min()) || d > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(d);
}

// All or nothing: an array of another length, or one bad component, refuses the whole vector, so
// no partly read value reaches a template.
std::optional<Vector3> ReadVector(Json j) {
    if (!j.IsArray() || j.Size() != 3) return std::nullopt;
    auto x = Number(j[0]), y = Number(j[1]), z = Number(j[2]);
    if (!x || !y || !z) return std::nullopt;
    return Vector3{*x, *y, *z};
}

// The value of one hex digit in either case, such as 12 for 'c' or 'C'. The -1 lets ReadColor tell
// a bad character from the digit 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ReadColor(Json j) {
    const std::optional<std::string_view> text = j.String();
    if (!text) return std::nullopt;
    const std::string_view s = *text;
    // The length is tested before s[0] is read, so an empty string is refused without being
    // indexed. It also guarantees whole pairs of digits after the '#'.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the seven character form gives an opaque colour; the nine character
    // form overwrites it.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // i steps over digit pairs, shifted by one for the '#'. With 7 characters it takes 0, 2 and 4
    // and fills bytes 0 to 2; with 9 it also takes 6, which reads s[7] and s[8] into byte 3.
    // "#FF8000" gives 255, 128, 0 and the preset 255.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// The match is exact and case-sensitive, so "Box" is refused. A new shape has to be added here and
// in the message that ReadTemplate gives for a bad "shape".
std::optional<PrimitiveShape> ReadShape(Json j) {
    const std::optional<std::string_view> text = j.String();
    if (!text) return std::nullopt;
    const std::string_view s = *text;
    if (s == "empty") return PrimitiveShape::Empty;
    if (s == "box") return PrimitiveShape::Box;
    if (s == "sphere") return PrimitiveShape::Sphere;
    if (s == "capsule") return PrimitiveShape::Capsule;
    if (s == "cylinder") return PrimitiveShape::Cylinder;
    if (s == "plane") return PrimitiveShape::Plane;
    return std::nullopt;
}

// Zero passes, so a flat size such as [1, 0, 1] is valid.
bool IsNonNegative(Vector3 v) { return v.x >= 0 && v.y >= 0 && v.z >= 0; }

// Reads one collider. The owner's size and center must already be final, because they are copied
// as defaults before any member is looked at. Members arrive in name order, so with several bad
// ones the first by name is reported. An unknown member is noted with its path and does not stop
// the read.
std::optional<Problem> ReadCollider(Json j, const AssetTemplate& owner, ColliderTemplate& out,
                                    const std::string& at, std::vector<std::string>& unknown) {
    if (!j.IsObject()) return Problem{at, "must be an object"};
    out.size = owner.size;
    out.center = owner.center;
    // ColliderTemplate already defaults to a box, so out.type cannot show whether the file named a
    // type; this flag records it.
    bool typed = false;
    for (Json value : Members(j)) {
        const std::string_view key = value.Key();
        std::string member = at + "." + std::string(key);
        if (key == "type") {
            if (IsText(value, "box")) {
                out.type = ColliderTemplate::Type::Box;
            } else if (IsText(value, "sphere")) {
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
            // The radius takes nothing from the owner's size: when the member is absent, it stays
            // at the ColliderTemplate default of 0.5.
            out.radius = *r;
        } else if (key == "trigger") {
            const std::optional<bool> trigger = value.Bool();
            if (!trigger) return Problem{member, "must be true or false"};
            out.trigger = *trigger;
        } else {
            unknown.push_back(member);
        }
    }
    if (!typed) return Problem{at + ".type", "is missing"};
    return std::nullopt;
}

std::optional<WrapMode> ReadWrap(Json j) {
    if (IsText(j, "once")) return WrapMode::Once;
    if (IsText(j, "loop")) return WrapMode::Loop;
    if (IsText(j, "pingpong")) return WrapMode::PingPong;
    if (IsText(j, "clamp")) return WrapMode::ClampForever;
    if (IsText(j, "default")) return WrapMode::Default;
    return std::nullopt;
}

// A clip is its length in seconds, or {"length": seconds, "wrap": "once" | "loop" | "pingpong" |
// "clamp" | "default"}.
std::optional<Problem> ReadClip(Json j, ClipInfo& out, const std::string& at) {
    // Both forms need a length. A plain 1.5 sets the length to 1.5 and leaves the wrap mode at the
    // ClipInfo default, as does an object without "wrap".
    if (j.IsObject()) {
        auto seconds = Number(j.Find("length"));
        if (!seconds || *seconds < 0) return Problem{at + ".length", "must be seconds, not negative"};
        out.length = *seconds;
        if (Json wrap = j.Find("wrap")) {
            auto mode = ReadWrap(wrap);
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
std::optional<Problem> ReadSettings(Json settings, ComponentDeclaration& declaration, const std::string& at,
                                    std::string_view skip = {}) {
    // Every setting ends up as text whatever its JSON type, so the type is lost here. Null, arrays
    // and nested objects match no branch and fail the declaration.
    for (Json setting : Members(settings)) {
        const std::string name(setting.Key());
        if (name == skip) continue;
        char digits[64];
        if (auto text = setting.String()) {
            declaration.values[name] = std::string(*text);
        } else if (auto truth = setting.Bool()) {
            declaration.values[name] = *truth ? "true" : "false";
        } else if (auto n = Number(setting)) {
            // An integer keeps its own digits, so 3 becomes "3", while other numbers go through
            // std::to_string as a float. Number is tested for both, so an integer beyond 1e30 is
            // refused as well.
            declaration.values[name] = setting.IsInteger() ? std::string(*setting.ScalarText(digits)) : std::to_string(*n);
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
std::optional<Problem> ReadAnimator(Json j, const AssetTemplate& owner, AnimatorController& out,
                                    const std::string& at) {
    // The states must exist before anything below is read, because speed parameters, events, hooks
    // and transitions all look them up by name. The clips sit in a sorted map, so states are added
    // in clip name order: "walk" and "idle" give idle first, then walk.
    for (const auto& [name, info] : owner.clips) {
        int index = out.AddState(name, info.length,
                                 info.wrapMode == WrapMode::Loop || info.wrapMode == WrapMode::PingPong);
        // When defaultClip is empty and matches no clip, defaultState keeps the value the
        // controller was created with.
        if (name == owner.defaultClip) out.defaultState = index;
    }
    // Without an "animator" member the states alone make a complete controller, with no parameters
    // or transitions.
    if (!j) return std::nullopt;
    // Gives the index of a state, or a negative number for an unknown name or a value that is no
    // string. Callers must test the sign before they use it as an index.
    auto stateOf = [&](Json v) -> int {
        const auto name = v.String();
        return name ? out.FindState(Animator::StringToHash(*name)) : -1;
    };
    // Gives the hash of a declared parameter whose type is in the list. 0 means that there is
    // none: no string, an undeclared name or a type that does not fit. Callers therefore test for
    // 0 and cannot tell these cases apart.
    auto parameterOf = [&](Json v, std::initializer_list<AnimatorParameterType> types) -> int {
        const auto name = v.String();
        if (!name) return 0;
        int hash = Animator::StringToHash(*name);
        int index = out.FindParameter(hash);
        if (index < 0) return 0;
        for (AnimatorParameterType t : types) {
            if (out.parameters[static_cast<std::size_t>(index)].type == t) return hash;
        }
        return 0;
    };
    // Parameters come before the speed parameters and transitions because parameterOf finds just
    // those already added. Read later, every reference to them would be refused.
    if (Json it = j.Find("parameters")) {
        if (!it.IsObject()) return Problem{at + ".parameters", "must be an object"};
        for (Json type : Members(it)) {
            const std::string name(type.Key());
            std::string member = at + ".parameters." + name;
            if (IsText(type, "bool")) out.AddParameter(name, AnimatorParameterType::Bool);
            else if (IsText(type, "float")) out.AddParameter(name, AnimatorParameterType::Float);
            else if (IsText(type, "int")) out.AddParameter(name, AnimatorParameterType::Int);
            else if (IsText(type, "trigger")) out.AddParameter(name, AnimatorParameterType::Trigger);
            else return Problem{member, "must be one of bool, float, int, trigger"};
        }
    }
    if (Json it = j.Find("speedParameters")) {
        if (!it.IsObject()) return Problem{at + ".speedParameters", "must be an object"};
        for (Json parameter : Members(it)) {
            const std::string_view state = parameter.Key();
            std::string member = at + ".speedParameters." + std::string(state);
            int s = out.FindState(Animator::StringToHash(state));
            if (s < 0) return Problem{member, "must be a state (a clip)"};
            // Only a float will do here: an int parameter of that name yields 0 and fails the
            // entry.
            int hash = parameterOf(parameter, {AnimatorParameterType::Float});
            if (hash == 0) return Problem{member, "must name a float parameter"};
            out.states[static_cast<std::size_t>(s)].speedParameterHash = hash;
        }
    }
    if (Json it = j.Find("events")) {
        if (!it.IsObject()) return Problem{at + ".events", "must be an object"};
        for (Json list : Members(it)) {
            const std::string_view state = list.Key();
            std::string member = at + ".events." + std::string(state);
            int s = out.FindState(Animator::StringToHash(state));
            if (s < 0) return Problem{member, "must be a state (a clip)"};
            if (!list.IsArray()) return Problem{member, "must be an array"};
            // Events keep the order of the list; they are not sorted by time here.
            for (std::size_t i = 0; i < list.Size(); ++i) {
                std::string em = member + "[" + std::to_string(i) + "]";
                const Json e = list[i];
                AnimatorEvent event;
                // Find answers an empty node for a value that is no object, and Number refuses it.
                auto time = Number(e.Find("time"));
                if (!time || *time < 0) return Problem{em + ".time", "must be seconds, not negative"};
                event.time = *time;
                const auto function = e.Find("function").String();
                if (!function) return Problem{em + ".function", "must be a name"};
                event.functionName = std::string(*function);
                if (auto text = e.Find("string").String()) event.stringParameter = std::string(*text);
                // The optional numbers are tested for presence first, so an absent one keeps the
                // default of AnimatorEvent, while one that is present but unreadable fails the
                // entry.
                if (Json value = e.Find("float")) {
                    auto f = Number(value);
                    if (!f) return Problem{em + ".float", "must be a number within the float range"};
                    event.floatParameter = *f;
                }
                if (Json value = e.Find("int")) {
                    // Whole values only: 2 and 2.0 are taken, 2.5 is refused rather than rounded.
                    auto n = WholeInt(value);
                    if (!n) return Problem{em + ".int", "must be a whole number within the int range"};
                    event.intParameter = *n;
                }
                out.states[static_cast<std::size_t>(s)].events.push_back(std::move(event));
            }
        }
    }
    if (Json it = j.Find("hooks")) {
        if (!it.IsObject()) return Problem{at + ".hooks", "must be an object"};
        for (Json list : Members(it)) {
            const std::string_view state = list.Key();
            const std::string member = at + ".hooks." + std::string(state);
            const int s = out.FindState(Animator::StringToHash(state));
            if (s < 0) return Problem{member, "must be a state (a clip)"};
            if (!list.IsArray()) return Problem{member, "must be an array of hooks"};
            for (std::size_t i = 0; i < list.Size(); ++i) {
                const std::string hm = member + "[" + std::to_string(i) + "]";
                const Json h = list[i];
                ComponentDeclaration declaration;
                // A bare string is a hook without settings; an object carries its type beside its
                // settings.
                if (auto type = h.String()) {
                    declaration.type = std::string(*type);
                } else if (auto typed = h.Find("type").String()) {
                    declaration.type = std::string(*typed);
                    // "type" is skipped because it shares the object with the settings and would
                    // otherwise be stored as one of them.
                    if (auto problem = ReadSettings(h, declaration, hm, "type")) return problem;
                }
                // One test covers all the bad shapes: a value that is neither string nor object,
                // an object without a text "type", and an empty name all leave the type empty.
                if (declaration.type.empty()) return Problem{hm, "must be a hook type or {\"type\": TYPE, settings}"};
                out.states[static_cast<std::size_t>(s)].hookDeclarations.push_back(std::move(declaration));
            }
        }
    }
    // Transitions come last since they refer to both states and parameters. They are added in list
    // order.
    if (Json it = j.Find("transitions")) {
        if (!it.IsArray()) return Problem{at + ".transitions", "must be an array"};
        for (std::size_t i = 0; i < it.Size(); ++i) {
            std::string tm = at + ".transitions[" + std::to_string(i) + "]";
            const Json t = it[i];
            if (!t.IsObject()) return Problem{tm, "must be an object"};
            AnimatorTransition transition;
            const Json from = t.Find("from");
            // A missing "from" means the same as "any". The word is tested before the state
            // lookup, so a clip called "any" cannot be named as a source.
            const bool fromAny = !from || IsText(from, "any");
            // -1 has two meanings here, any state and state not found, so the check below needs
            // fromAny to tell them apart. "to" has no such wildcard and must name a state.
            transition.from = fromAny ? -1 : stateOf(from);
            if (transition.from < 0 && !fromAny) return Problem{tm + ".from", "must be a state or \"any\""};
            transition.to = stateOf(t.Find("to"));
            if (transition.to < 0) return Problem{tm + ".to", "must be a state"};
            if (Json e = t.Find("exitTime")) {
                auto v = Number(e);
                if (!v || *v < 0) return Problem{tm + ".exitTime", "must be a normalized time, not negative"};
                // The flag is set by the member's presence and not by its value, so an "exitTime"
                // of 0 still counts as an exit time.
                transition.hasExitTime = true;
                transition.exitTime = *v;
            }
            if (Json d = t.Find("duration")) {
                auto v = Number(d);
                if (!v || *v < 0) return Problem{tm + ".duration", "must be seconds, not negative"};
                transition.duration = *v;
            }
            if (Json c = t.Find("conditions")) {
                if (!c.IsArray()) return Problem{tm + ".conditions", "must be an array"};
                for (std::size_t k = 0; k < c.Size(); ++k) {
                    std::string cm = tm + ".conditions[" + std::to_string(k) + "]";
                    const Json cj = c[k];
                    using Mode = AnimatorCondition::Mode;
                    using T = AnimatorParameterType;
                    struct Kind {
                        const char* key;
                        Mode mode;
                        // The list does not own its elements, so a Kind must not be kept beyond
                        // the table it is built in.
                        std::initializer_list<T> types;
                    };
                    // Each row ties a member name to its test and to the parameter types it fits:
                    // if and ifNot take bools and triggers, greater and less take floats and ints,
                    // and equality takes ints alone. The row order decides which test wins when a
                    // condition holds several.
                    const Kind kinds[] = {{"if", Mode::If, {T::Bool, T::Trigger}},
                                          {"ifNot", Mode::IfNot, {T::Bool, T::Trigger}},
                                          {"greater", Mode::Greater, {T::Float, T::Int}},
                                          {"less", Mode::Less, {T::Float, T::Int}},
                                          {"equals", Mode::Equals, {T::Int}},
                                          {"notEqual", Mode::NotEqual, {T::Int}}};
                    bool read = false;
                    for (const Kind& kind : kinds) {
                        const Json tested = cj.Find(kind.key);
                        if (!tested) continue;
                        AnimatorCondition condition;
                        condition.mode = kind.mode;
                        condition.parameterHash = parameterOf(tested, kind.types);
                        if (condition.parameterHash == 0) {
                            return Problem{cm + "." + kind.key, "must name a parameter of a fitting type"};
                        }
                        // Every other mode compares with a value, so the threshold is required
                        // there. For if and ifNot it is not read at all.
                        if (kind.mode != Mode::If && kind.mode != Mode::IfNot) {
                            auto v = Number(cj.Find("threshold"));
                            if (!v) return Problem{cm + ".threshold", "must be a number"};
                            condition.threshold = *v;
                        }
                        transition.conditions.push_back(condition);
                        read = true;
                        // One object gives one condition: {"greater": "speed", "less": "speed",
                        // "threshold": 2} yields just the greater test. A range needs two objects
                        // in the list.
                        break;
                    }
                    // A condition without a known test is refused, since dropping it would let the
                    // transition fire under fewer conditions than the file lists.
                    if (!read) return Problem{cm, "must test a parameter (if, ifNot, greater, less, equals, notEqual)"};
                }
            }
            out.AddTransition(std::move(transition));
        }
    }
    return std::nullopt;
}

// at: the path of this template inside the entry, "" for the entry itself.
std::optional<Problem> ReadTemplate(Json j, AssetTemplate& out, const std::string& at, bool isChild,
                                    int depth, std::vector<std::string>& unknown) {
    // Joins a member to the path so far without a leading dot: "size" for the entry itself,
    // "children[1].size" for its second child.
    auto path = [&](const std::string& key) { return at.empty() ? key : at + "." + key; };
    if (!j.IsObject()) return Problem{at.empty() ? "(entry)" : at, "must be an object"};
    // The entry has depth 0 and each level of children adds 1, so 32 levels below it are read and
    // the next one fails the entry.
    if (depth > 32) return Problem{at, "children nest too deeply"};
    // Held back until the loop is done: members come in name order, so "animator" is met before
    // "clips" and "defaultClip", which the state machine is built from.
    Json animatorMember;
    // Size and centre first: the collider's defaults come from them.
    if (Json it = j.Find("size")) {
        auto v = ReadVector(it);
        if (!v || !IsNonNegative(*v)) return Problem{path("size"), "must be three numbers, none negative"};
        out.size = *v;
    }
    if (Json it = j.Find("center")) {
        auto v = ReadVector(it);
        if (!v) return Problem{path("center"), "must be three numbers"};
        out.center = *v;
    }
    for (Json value : Members(j)) {
        const std::string key(value.Key());
        std::string member = path(key);
        // Already read above; without this branch they would fall through to the last one and be
        // reported as unknown.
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
            const auto name = value.String();
            int layer = name ? Layers::NameToLayer(std::string(*name)) : -1;
            if (layer < 0) return Problem{member, "must be a layer name"};
            out.layer = layer;
        } else if (key == "tag") {
            const auto tag = value.String();
            if (!tag || tag->empty()) return Problem{member, "must be a text, not empty"};
            out.tag = std::string(*tag);
        } else if (key == "collider") {
            ColliderTemplate collider;
            // out serves as the owner here, which works because its size and center were set
            // before this loop.
            if (auto p = ReadCollider(value, out, collider, member, unknown)) return p;
            // Stored only after a full read, so a failing collider never shows up in the template.
            out.collider = collider;
        } else if (key == "clips") {
            if (!value.IsObject()) return Problem{member, "must be an object of clip lengths"};
            for (Json entry : Members(value)) {
                const std::string clip(entry.Key());
                ClipInfo info;
                if (auto p = ReadClip(entry, info, member + "." + clip)) return p;
                out.clips[clip] = info;
            }
        } else if (key == "animation") {
            if (IsText(value, "legacy")) {
                out.player = AssetTemplate::Player::Legacy;
            } else if (IsText(value, "animator")) {
                out.player = AssetTemplate::Player::Animator;
            } else {
                return Problem{member, "must be \"legacy\" or \"animator\""};
            }
        } else if (key == "animator") {
            if (!value.IsObject()) return Problem{member, "must be an object"};
            animatorMember = value;
        } else if (key == "defaultClip") {
            const auto clip = value.String();
            if (!clip) return Problem{member, "must be a clip name"};
            out.defaultClip = std::string(*clip);
        } else if (key == "components" && value.IsArray()) {
            // A list of type names: components without settings, built in list order.
            for (std::size_t i = 0; i < value.Size(); ++i) {
                const auto name = value[i].String();
                if (!name || name->empty()) return Problem{member, "must be an array of component names"};
                ComponentDeclaration declaration;
                declaration.type = std::string(*name);
                out.components.push_back(std::move(declaration));
            }
        } else if (key == "components") {
            if (!value.IsObject()) return Problem{member, "must be an object of components by type or an array of names"};
            for (Json settings : Members(value)) {
                const std::string type(settings.Key());
                const std::string at = member + "." + type;
                if (!settings.IsObject()) return Problem{at, "must be an object of settings"};
                ComponentDeclaration declaration;
                declaration.type = type;
                if (auto problem = ReadSettings(settings, declaration, at)) return problem;
                out.components.push_back(std::move(declaration));
            }
        } else if (key == "children") {
            // The array is walked by index, so children keep their file order.
            if (!value.IsArray()) return Problem{member, "must be an array"};
            for (std::size_t i = 0; i < value.Size(); ++i) {
                AssetTemplate child;
                // The same unknown list goes down with the full path, so warnings name the exact
                // child. A Problem in any child is returned as it is and fails the whole entry,
                // not just that child.
                if (auto p = ReadTemplate(value[i], child, member + "[" + std::to_string(i) + "]", true, depth + 1,
                                          unknown)) {
                    return p;
                }
                out.children.push_back(std::move(child));
            }
        } else if (isChild && key == "name") {
            const auto name = value.String();
            if (!name || name->empty() || name->find('/') != std::string_view::npos) {
                return Problem{member, "must be a text, not empty and without '/'"};
            }
            out.name = std::string(*name);
        } else if (isChild && (key == "position" || key == "rotation" || key == "scale")) {
            // Unlike size, a scale may hold negative numbers, so there is no sign check.
            auto v = ReadVector(value);
            if (!v) return Problem{member, "must be three numbers"};
            (key == "position" ? out.position : key == "rotation" ? out.rotation : out.scale) = *v;
        } else {
            unknown.push_back(member);
        }
    }
    if (out.player == AssetTemplate::Player::Animator) {
        // An empty defaultClip is allowed and leaves the choice to the controller. The check waits
        // for the end of the loop because the clips and the player must both be known.
        if (!out.defaultClip.empty() && !out.clips.count(out.defaultClip)) {
            return Problem{path("defaultClip"), "must name one of the clips"};
        }
        // Filled while it is still writable, then stored as a pointer to const, so nothing can
        // change it through the template once instances share it.
        auto controller = std::make_shared<AnimatorController>();
        if (auto p = ReadAnimator(animatorMember, out, *controller, path("animator"))) return p;
        out.animatorController = std::move(controller);
    } else if (animatorMember) {
        // The member has no use without an Animator player, so its contents are not checked and it
        // ends as a warning, not a failure.
        unknown.push_back(path("animator") + " (without \"animation\": \"animator\")");
    }
    return std::nullopt;
}
}  // namespace

// Never reports failure through its result: text that cannot be read gives an empty manifest, and
// a bad entry gives a manifest without that address.
AssetManifest AssetManifest::Parse(std::string_view text, std::string_view fileName) {
    AssetManifest manifest;
    std::string file(fileName);
    KVLevelDocument document;
    // A text the fast walk refuses goes to the JSON library, which takes the rare text only it reads
    // (an integer beyond 64 bits, a scalar root) and gives any other refusal its reason.
    if (!document.ParseFast(text, MaxDepth)) {
        std::string error;
        std::optional<nlohmann::json> parsed = BoundedJson::Parse(text, MaxDepth, error);
        if (!parsed) {
            Log::Error("AssetManifest: " + file + " is not valid JSON (" + error + "), no assets loaded");
            return manifest;
        }
        document.Adopt(std::move(*parsed));
    }
    const Json assets = document.Root().Find("assets");
    // A root without "assets" and one where it is some other type both end here.
    if (!assets.IsObject()) {
        Log::Error("AssetManifest: " + file + " has no \"assets\" object, no assets loaded");
        return manifest;
    }
    for (Json entry : Members(assets)) {
        const std::string address(entry.Key());
        AssetTemplate asset;
        std::vector<std::string> unknown;
        if (address.empty()) {
            Log::Error("AssetManifest: " + file + ": an asset with an empty address, skipped");
            continue;
        }
        // The asset is local to this pass, so whatever was filled before the Problem is discarded
        // with it. The unknown members gathered so far go too: a skipped entry logs just its one
        // error.
        if (auto problem = ReadTemplate(entry, asset, "", false, 0, unknown)) {
            Log::Error("AssetManifest: " + file + ": asset '" + address + "' member '" + problem->member + "' " +
                       problem->reason + ", skipped");
            continue;
        }
        for (const std::string& member : unknown) {
            Log::Warning("AssetManifest: " + file + ": asset '" + address + "' member '" + member +
                         "' is not known, ignored");
        }
        // The name is the part after the last slash: "props/crate" gives "crate", and "crate"
        // stays as it is. "props/" leaves nothing and falls back to "Asset".
        std::size_t slash = address.rfind('/');
        asset.name = slash == std::string::npos ? address : address.substr(slash + 1);
        if (asset.name.empty()) asset.name = "Asset";
        // Members has already removed repeated addresses, so this assignment does not replace an
        // earlier entry.
        manifest.entries[address] = std::make_shared<const AssetTemplate>(std::move(asset));
    }
    return manifest;
}

// The map's std::less<> compares a string_view with the keys directly, so no temporary string is
// built. The result shares ownership and stays valid after the manifest is gone.
std::shared_ptr<const AssetTemplate> AssetManifest::Find(std::string_view address) const {
    auto it = entries.find(address);
    return it == entries.end() ? nullptr : it->second;
}

// The addresses come out sorted, as the map holds them, and are copies that do not depend on the
// manifest.
std::vector<std::string> AssetManifest::Addresses() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& [address, entry] : entries) out.push_back(address);
    return out;
}
