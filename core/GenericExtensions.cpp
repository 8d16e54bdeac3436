/*
 * Compares object tags and texts, stopping at the first tag that matches or the first character
 * that differs.
 */
#include "core/GenericExtensions.h"

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace {
// Bytes outside a to z pass unchanged, whatever the locale; 'b' is 98 - 97 + 65 = 66, which is
// 'B'.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool GenericExtensions::CompareTags(const Component& component, std::initializer_list<std::string_view> tags) {
    const GameObject& object = component.gameObject();
    for (std::string_view tag : tags)
        if (object.CompareTag(tag)) return true;
    return false;
}

bool GenericExtensions::CompareTags(const Component& component, std::span<const std::string> tags) {
    const GameObject& object = component.gameObject();
    for (const std::string& tag : tags)
        if (object.CompareTag(tag)) return true;
    return false;
}

bool GenericExtensions::EqualsOrdinal(std::string_view input, std::string_view comparison, bool ignoreCase) {
    if (!ignoreCase) return input == comparison;
    // Folding never changes a length, so unequal sizes settle it, and the loop can index both
    // texts with i.
    if (input.size() != comparison.size()) return false;
    for (std::size_t i = 0; i < input.size(); ++i)
        if (FoldAscii(input[i]) != FoldAscii(comparison[i])) return false;
    return true;
}
