#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector3.h"
#include "core/records/LevelEnum.h"

class GameObject;
class REBaseInstance;
class Transform;

// The preview models of the objects on a tile (obstacles, coins, power-ups) and what they share:
// one synchronous instantiation per model, the editor's looks, click boxes and click targets, and
// the enumeration names their dropdowns list. Main thread.
class REPieceMesh {
public:
    enum class Look { Basic, BasicAlpha, SemiTransparent };

    // Instantiates `address` at the origin, paints it with `look`, and, with `owner`, gives it
    // click boxes and click targets naming the owner. Null (logged) when the manifest lacks the
    // address. The caller parents and places it.
    static GameObject* Make(std::string_view address, Look look, const std::shared_ptr<REBaseInstance>& owner);
    // Parents `mesh` to `parent` keeping its local values; false (the mesh stays where it is)
    // without either.
    static bool Parent(GameObject* mesh, Transform* parent);
    // Destroys the model if it still exists and forgets it.
    static void Destroy(Ref<GameObject>& mesh);

    // The names of an enumeration in value order, one per value (aliases left out), and the
    // list index of a value (-1 when it has none).
    template <typename E>
    static const std::vector<std::string>& Names() {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> out;
            for (int value : Values<E>()) out.emplace_back(LevelEnumName(static_cast<E>(value)));
            return out;
        }();
        return names;
    }
    template <typename E>
    static const std::vector<int>& Values() {
        static const std::vector<int> values = [] {
            std::vector<int> out;
            for (const LevelEnumEntry& e : LevelEnum<E>::entries) {
                bool seen = false;
                for (int v : out) seen = seen || v == e.value;
                if (!seen) out.push_back(e.value);
            }
            std::sort(out.begin(), out.end());
            return out;
        }();
        return values;
    }
    template <typename E>
    static int IndexOf(E value) {
        const std::vector<int>& values = Values<E>();
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == static_cast<int>(value)) return static_cast<int>(i);
        return -1;
    }
    // The value at a list index; nullopt outside the list.
    template <typename E>
    static std::optional<E> ValueAt(int index) {
        const std::vector<int>& values = Values<E>();
        if (index < 0 || index >= static_cast<int>(values.size())) return std::nullopt;
        return static_cast<E>(values[static_cast<std::size_t>(index)]);
    }

    // Vector text as the hierarchy shows it: (x, y, z) with one decimal.
    static std::string VectorText(Vector3 v);
};
