#pragma once
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

// Names and numbers of the enumerations that the level files spell out. Each enumeration
// specialises LevelEnum<E> with `entries`, its declared names with their fixed numbers in
// declaration order. The level readers accept an exact, case-sensitive name, or the decimal
// number of a defined value; an integer from a file is never cast to an enumeration unchecked.
struct LevelEnumEntry {
    std::string_view name;
    int value;
};

template <typename E>
struct LevelEnum;  // specialised beside each enumeration

// Builds the entries of an enumeration whose values run 0, 1, 2 ... in declaration order.
template <std::size_t N>
constexpr std::array<LevelEnumEntry, N> SequentialLevelEnumEntries(const std::array<std::string_view, N>& names) {
    std::array<LevelEnumEntry, N> entries{};
    for (std::size_t i = 0; i < N; ++i) entries[i] = {names[i], static_cast<int>(i)};
    return entries;
}

template <typename E>
constexpr bool LevelEnumIsDefined(int value) {
    for (const LevelEnumEntry& e : LevelEnum<E>::entries)
        if (e.value == value) return true;
    return false;
}

// The declared name of a value; empty for a value outside the enumeration. The first entry of
// a number wins, so aliases listed after the declared name are never written.
template <typename E>
constexpr std::string_view LevelEnumName(E value) {
    for (const LevelEnumEntry& e : LevelEnum<E>::entries)
        if (e.value == static_cast<int>(value)) return e.name;
    return {};
}

template <typename E>
constexpr std::optional<E> LevelEnumFromName(std::string_view name) {
    for (const LevelEnumEntry& e : LevelEnum<E>::entries)
        if (e.name == name) return static_cast<E>(e.value);
    return std::nullopt;
}

template <typename E>
std::optional<E> LevelEnumFromNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (!LevelEnumIsDefined<E>(value)) return std::nullopt;
    return static_cast<E>(value);
}

// An exact name, or else the decimal number of a defined value ("39", "-1" is never defined).
template <typename E>
std::optional<E> LevelEnumFromText(std::string_view text) {
    if (auto byName = LevelEnumFromName<E>(text)) return byName;
    return LevelEnumFromNumber<E>(text);
}

template <typename E>
constexpr std::size_t LevelEnumCount() {
    return LevelEnum<E>::entries.size();
}
