#pragma once
#include <map>
#include <string>
#include <string_view>

// A component an asset template asks for by type name, with its settings as text (numbers as
// written, booleans "true" / "false"). What each type reads is up to its builder
// (ComponentRegistry).
struct ComponentDeclaration {
    std::string type;
    std::map<std::string, std::string, std::less<>> values;

    // The setting, or fallback when it is missing.
    std::string_view Text(std::string_view key, std::string_view fallback = {}) const;
    // The setting as a number; fallback when it is missing or not a number.
    float Number(std::string_view key, float fallback) const;
    int Whole(std::string_view key, int fallback) const;
    bool Flag(std::string_view key, bool fallback) const;
};
