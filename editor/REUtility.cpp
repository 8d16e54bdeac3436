/*
 * Drawing, picking, measuring and text helpers for the level editor, with no state of their own.
 * The collider helpers build on one another: ApplyMeshColliders gives meshes boxes,
 * ApplyMouseSelectors then ties colliders to an editor object, and CalculateColliderBounds
 * measures them. On the writing side, typed values become JSON text and go through
 * AppendKeyRawJSON, which places the commas. On the reading side, the SafeParse overloads look a
 * member up in a parsed node and hand its text to KVLevelReader's parsers.
 */
#include "editor/REUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <exception>
#include <string>

#include "core/KVDebug.h"
#include "editor/RESelectableObject.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/ImmediateGui.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MeshShape.h"
#include "runner/KVLevelReader.h"

using JSONParsing = REUtility::JSONParsing;

bool REUtility::CommandControlHeld() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
           Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
}

bool REUtility::ShiftHeld() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

void REUtility::Label(ImmediateGui& gui, std::string_view text, Color color) {
    gui.SetColor(Color::black());
    gui.Label(text);
    // LastRect is the place the layout has just given the black label, so this copy takes no
    // layout space of its own.
    gui.LabelAt(Add(gui.LastRect(), {-1.0f, -1.0f}), text, color);
    // Without this the GUI would stay black for the controls drawn next; the caller's earlier
    // colour is not restored, `color` stays set.
    gui.SetColor(color);
}

void REUtility::OutlinedLabel(ImmediateGui& gui, std::string_view text, Color color) {
    gui.SetColor(color);
    gui.Label(text);
    // Taken before the copies are drawn, so the offsets all start from the layout's own place.
    Rect place = gui.LastRect();
    for (Vector2 offset : {Vector2{1, 1}, Vector2{-1, -1}, Vector2{-1, 1}, Vector2{1, -1}})
        gui.LabelAt(Add(place, offset), text, Color::black());
    // The black copies overlap the first label, so the text is drawn again over them.
    gui.LabelAt(place, text, color);
}

void REUtility::CheckLastGUIObjectMouseDown(const ImmediateGui& gui, const std::function<void(int button)>& action) {
    // Hover refers to the last control, so call this directly after drawing it. An empty action is
    // turned away here because calling it would throw.
    if (!action || !gui.LastItemHovered()) return;
    for (int button = 0; button < 3; ++button)
        if (gui.MouseDown(button)) action(button);
}

void REUtility::ApplyMeshColliders(GameObject* object) {
    if (!object) {
        KVDebug::Log("ApplyMeshColliders: no object (null reference)");
        return;
    }
    try {
        for (MeshShape* mesh : object->GetComponentsInChildren<MeshShape>()) {
            GameObject& owner = mesh->gameObject();
            // An object that already has a collider keeps it, so a second call adds nothing and
            // hand-made colliders survive.
            if (!mesh->enabled() || owner.GetComponent<Collider>()) continue;
            BoxCollider* box = owner.AddComponent<BoxCollider>();
            box->center = mesh->center;
            // A plane gets a thickness of 0.01 in place of its own y size: 10 by 10 becomes a box
            // of 10, 0.01, 10. Other shapes use their size as it is.
            box->size = mesh->shape == PrimitiveShape::Plane ? Vector3{mesh->size.x, 0.01f, mesh->size.z} : mesh->size;
        }
    } catch (const std::exception& e) {
        // Objects handled before the exception keep their new colliders; the rest go without.
        KVDebug::Log(std::string("ApplyMeshColliders: exception: ") + e.what());
    }
}

void REUtility::ApplyMouseSelectors(GameObject* object, const std::shared_ptr<REBaseInstance>& editorObject) {
    if (!object || !editorObject) {
        KVDebug::Log("ApplyMouseSelectors: no object (null reference)");
        return;
    }
    try {
        for (Collider* collider : object->GetComponentsInChildren<Collider>(true)) {
            GameObject& owner = collider->gameObject();
            // The first selector wins: a child object already tied to its own editor object keeps
            // that tie when its parent is processed later. Meshes without a collider are not
            // reached, so ApplyMeshColliders has to run first for them.
            if (owner.GetComponent<RESelectableObject>()) continue;
            owner.AddComponent<RESelectableObject>()->editorObject = editorObject;
        }
    } catch (const std::exception& e) {
        KVDebug::Log(std::string("ApplyMouseSelectors: exception: ") + e.what());
    }
}

Rect REUtility::Add(Rect rect, Vector2 offset) {
    rect.x += offset.x;
    rect.y += offset.y;
    return rect;
}

std::pair<Vector3, Vector3> REUtility::CalculateColliderBounds(const GameObject& object) {
    std::optional<std::pair<Vector3, Vector3>> box;
    for (const Collider* collider : object.GetComponentsInChildren<Collider>()) {
        Vector3 lo = collider->bounds().min();
        Vector3 hi = collider->bounds().max();
        // The first collider seeds the box. Starting from a zero box would pull in the world
        // origin: a collider from 5 to 6 would measure 0 to 6.
        if (!box) {
            box = std::pair{lo, hi};
            continue;
        }
        box->first = {std::min(box->first.x, lo.x), std::min(box->first.y, lo.y), std::min(box->first.z, lo.z)};
        box->second = {std::max(box->second.x, hi.x), std::max(box->second.y, hi.y), std::max(box->second.z, hi.z)};
    }
    return box.value_or(std::pair{Vector3{}, Vector3{}});
}

int REUtility::CalculateObjectTriangleCount(const GameObject& object) {
    int triangles = 0;
    for (const MeshShape* mesh : object.GetComponentsInChildren<MeshShape>())
        if (mesh->enabled()) triangles += mesh->TriangleCount();
    return triangles;
}

std::string JSONParsing::GeneralText(float value) {
    // Negative zero also compares equal to 0, so it is written without a sign.
    if (!std::isfinite(value) || value == 0.0f) return "0";
    char buffer[40];
    // Seven significant digits of the float's exact value: d.dddddde+XX.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::scientific, 6);
    std::string_view s(buffer, static_cast<std::size_t>(r.ptr - buffer));
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    std::size_t e = s.find('e');
    int exponent = 0;
    std::string_view exponentText = s.substr(e + 1);
    // std::from_chars accepts a minus sign but no plus sign; with the plus left in, the exponent
    // would stay 0.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // Plain notation for exponents -4 to 6. 1500 has digits "15" and exponent 3, so it is padded
    // to four digits; 12.5 has "125" and exponent 1, so the point goes after two; 0.05 has "5" and
    // exponent -2, so one zero follows the point.
    if (exponent > -5 && exponent < 7) {
        if (exponent >= 0) {
            std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    }
    return out;
}

std::string JSONParsing::TwoDecimals(float value) {
    if (!std::isfinite(value)) return "0.00";
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 2);
    std::string out(buffer, r.ptr);
    // Small negative values round to "-0.00"; the sign is dropped so that they read the same as
    // zero.
    if (out == "-0.00") out = "0.00";
    return out;
}

std::string JSONParsing::Vec3ToJSON(Vector3 v) {
    return "\"" + TwoDecimals(v.x) + "," + TwoDecimals(v.y) + "," + TwoDecimals(v.z) + "\"";
}

std::string JSONParsing::Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string JSONParsing::TruthValue(bool value) { return value ? "\"True\"" : "\"False\""; }

void JSONParsing::AppendKeyRawJSON(std::string& json, std::string_view key, std::string_view rawValue) {
    // The last character decides the comma: "{" takes the first pair directly, while {"a":1 gets a
    // comma before "b". The caller writes the brackets.
    if (!json.empty() && json.back() != '{' && json.back() != '[') json += ',';
    json += Quote(key);
    json += ':';
    json += rawValue;
}

void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, std::string_view text) {
    AppendKeyRawJSON(json, key, Quote(text));
}
// Without this overload a string literal would convert to bool ahead of string_view and be written
// as "True". The text must not be null.
void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, const char* text) {
    AppendKeyValueJSONPair(json, key, std::string_view(text));
}
void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, const std::string& text) {
    AppendKeyValueJSONPair(json, key, std::string_view(text));
}
void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, int bareWholeNumber) {
    AppendKeyRawJSON(json, key, std::to_string(bareWholeNumber));
}
void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, float bareDecimal) {
    AppendKeyRawJSON(json, key, GeneralText(bareDecimal));
}
void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, Vector3 vector) {
    AppendKeyRawJSON(json, key, Vec3ToJSON(vector));
}
void JSONParsing::AppendKeyValueJSONPair(std::string& json, std::string_view key, bool truthValue) {
    AppendKeyRawJSON(json, key, TruthValue(truthValue));
}

bool JSONParsing::Has(KVLevelNode node, std::string_view member) { return static_cast<bool>(node.Find(member)); }

std::string JSONParsing::MemberText(KVLevelNode node, std::string_view member) {
    KVLevelNode value = node.Find(member);
    if (!value) return {};
    // A present member without scalar text also gives "", so only Has tells it apart from a
    // missing one.
    return KVLevelReader::ScalarText(value).value_or(std::string());
}

bool JSONParsing::SafeParse(KVLevelNode node, std::string_view member, bool fallback) {
    if (!Has(node, member)) return fallback;
    return KVLevelReader::ParseLenientBoolean(MemberText(node, member));
}

// The type of the fallback picks the reader: for a member holding 2.7, a fallback of 0 gives 2 and
// a fallback of 0.0f gives 2.7.
int JSONParsing::SafeParse(KVLevelNode node, std::string_view member, int fallback) {
    if (!Has(node, member)) return fallback;
    return KVLevelReader::ParseLenientInteger(MemberText(node, member));
}

float JSONParsing::SafeParse(KVLevelNode node, std::string_view member, float fallback) {
    if (!Has(node, member)) return fallback;
    return KVLevelReader::ParseLenientNumber(MemberText(node, member));
}

std::optional<Vector3> JSONParsing::SafeParse(KVLevelNode node, std::string_view member, Vector3 fallback) {
    // The fallback comes back as a filled optional, so nullopt can only mean that a present member
    // failed to parse.
    if (!Has(node, member)) return fallback;
    return JSONToVec3(MemberText(node, member));
}

std::optional<Vector3> JSONParsing::JSONToVec3(std::string_view text) {
    return KVLevelReader::ParseVector(text);
}
