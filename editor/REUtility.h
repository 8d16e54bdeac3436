#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>


#include "engine/Color.h"
#include "engine/KVLevelDocument.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "core/records/LevelEnum.h"

class GameObject;
class ImmediateGui;
class REBaseInstance;

// Editor helpers. JSONParsing holds the value forms of the level files: how the editor writes
// each value into a record's compact text and how it reads a value back from a parsed level node.
// Every number is written and read independently of the locale.
class REUtility {
public:
    // Left or right Control or Command is held (the editor's multi-select modifier).
    static bool CommandControlHeld();
    static bool ShiftHeld();
    // A shadowed label: the layout's label in black, then the text again in `color` one unit up
    // and to the left of the layout's place.
    static void Label(ImmediateGui& gui, std::string_view text, Color color);
    // An outlined label: the layout's label in `color`, four black copies one unit off on the
    // diagonals, then once more in `color` on top.
    static void OutlinedLabel(ImmediateGui& gui, std::string_view text, Color color);
    // With the pointer over the last control drawn, runs `action` once for each of the mouse
    // buttons 0, 1 and 2 that went down in this pass.
    static void CheckLastGUIObjectMouseDown(const ImmediateGui& gui, const std::function<void(int button)>& action);
    // Every active mesh of `object` and its children that has no collider gets a box collider
    // around its shape (the editor picks models by their colliders). Failures are logged, never thrown.
    static void ApplyMeshColliders(GameObject* object);
    // Every collider of `object` and its children, active or not, whose object has no click
    // target gets one naming `editorObject`. Failures are logged, never thrown.
    static void ApplyMouseSelectors(GameObject* object, const std::shared_ptr<REBaseInstance>& editorObject);
    // The rectangle moved by `offset`.
    static Rect Add(Rect rect, Vector2 offset);
    // The world-space box (minimum, maximum) around every active collider of `object` and its
    // children, from the first collider on; both zero without any.
    static std::pair<Vector3, Vector3> CalculateColliderBounds(const GameObject& object);
    // Triangles of every active, enabled mesh of `object` and its children; 0 without any.
    static int CalculateObjectTriangleCount(const GameObject& object);

    class JSONParsing {
    public:
        // At most seven significant digits, no trailing zeros, no point for a whole value, an
        // exponent for very small or large values: 2, 0.5, 0.3333333, 1E-05, 1.5E+07.
        // Non-finite values are refused before writing (RELevelFile); here they give "0".
        static std::string GeneralText(float value);
        // Exactly two decimals, rounded: 1.234 -> "1.23", -0.001 -> "0.00".
        static std::string TwoDecimals(float value);
        // A vector value: the three components with two decimals, between double quotes.
        static std::string Vec3ToJSON(Vector3 value);
        // A text value: between double quotes, with quote, back-slash and control characters
        // escaped, so a name can never break out of its string.
        static std::string Quote(std::string_view text);
        // "True" or "False" between double quotes.
        static std::string TruthValue(bool value);

        // Appends `"key":value` to a record's compact text, after a comma unless the text is
        // empty or ends with an opening bracket.
        static void AppendKeyValueJSONPair(std::string& json, std::string_view key, std::string_view text);
        static void AppendKeyValueJSONPair(std::string& json, std::string_view key, const char* text);
        static void AppendKeyValueJSONPair(std::string& json, std::string_view key, const std::string& text);
        static void AppendKeyValueJSONPair(std::string& json, std::string_view key, int bareWholeNumber);
        static void AppendKeyValueJSONPair(std::string& json, std::string_view key, float bareDecimal);
        static void AppendKeyValueJSONPair(std::string& json, std::string_view key, Vector3 vector);
        static void AppendKeyValueJSONPair(std::string& json, std::string_view key, bool truthValue);
        // Appends `"key":` followed by already formed JSON (a quoted number, an array).
        static void AppendKeyRawJSON(std::string& json, std::string_view key, std::string_view rawValue);

        // Readers. A missing member gives the default; a present one is read leniently: numbers
        // are 0 when the text is not one (whole numbers cut toward zero), truth values accept
        // "true"/"false" in any case and take other non-empty text as true.
        static bool SafeParse(KVLevelNode node, std::string_view member, bool fallback);
        static int SafeParse(KVLevelNode node, std::string_view member, int fallback);
        static float SafeParse(KVLevelNode node, std::string_view member, float fallback);
        // A present vector that does not parse gives nullopt: the caller decides what fails.
        static std::optional<Vector3> SafeParse(KVLevelNode node, std::string_view member, Vector3 fallback);
        // Split at commas; three decimals.
        static std::optional<Vector3> JSONToVec3(std::string_view text);
        // The member's text ("" when missing).
        static std::string MemberText(KVLevelNode node, std::string_view member);
        static bool Has(KVLevelNode node, std::string_view member);

        // An enumeration member: its exact name or the number of a defined value.
        template <typename E>
        static std::optional<E> ParseEnum(KVLevelNode node, std::string_view member) {
            return LevelEnumFromText<E>(MemberText(node, member));
        }
    };
};
