#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

class Component;

// Small shared tests and conversions on components, texts, numbers and collections.
class GenericExtensions {
public:
    // True when the component's object carries one of the tags; false for no tags.
    static bool CompareTags(const Component& component, std::initializer_list<std::string_view> tags);
    static bool CompareTags(const Component& component, std::span<const std::string> tags);

    // value mapped from [from1, to1] onto [from2, to2], not clamped. from1 == to1 gives an
    // infinite or undefined number.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }

    // Byte-wise equality; ignoreCase folds the ASCII letters only (names and keys are ASCII).
    static bool EqualsOrdinal(std::string_view input, std::string_view comparison, bool ignoreCase);

    // True when value equals one of values; false for none.
    template <typename T>
    static bool Equals(const T& value, std::span<const T> values) {
        for (const T& candidate : values)
            if (candidate == value) return true;
        return false;
    }
    template <typename T>
    static bool Equals(const T& value, std::initializer_list<T> values) {
        return Equals(value, std::span<const T>(values.begin(), values.size()));
    }

    // An element drawn uniformly from the seeded random source. An empty collection is a caller
    // error: it logs and gives a default value, drawing nothing.
    template <typename T>
    static T Random(std::span<const T> items) {
        if (items.empty()) {
            Log::Error("GenericExtensions::Random: empty collection");
            return T{};
        }
        return items[static_cast<std::size_t>(::Random::Range(0, static_cast<int>(items.size())))];
    }
    template <typename T>
    static T Random(const std::vector<T>& items) {
        return Random(std::span<const T>(items));
    }
    template <typename T, std::size_t N>
    static T Random(const T (&items)[N]) {
        return Random(std::span<const T>(items));
    }
};
