#pragma once
#include <cstddef>
#include <optional>
#include <string>

// What the create and rename dialogs refuse in a name, with the text they show, and how the explorers
// match a typed search against names.
class NameRules {
public:
    static constexpr const char* InUse = "Name already in use.";
    static constexpr const char* Empty = "Name is empty.";
    static constexpr const char* ControlCharacters = "Name holds control characters.";

    // The refusal of `name`, or nullopt when it may be used; `taken` tells whether a record has it.
    template <typename Taken>
    static std::optional<std::string> Problem(const std::string& name, Taken taken) {
        bool blank = true;
        for (unsigned char c : name) {
            if (c < 0x20 || c == 0x7f) return std::string(ControlCharacters);
            if (c != ' ') blank = false;
        }
        if (blank) return std::string(Empty);
        if (taken(name)) return std::string(InUse);
        return std::nullopt;
    }

    // Whether `text` starts with `start`, ASCII letters in any case; bytewise otherwise, so no locale.
    static bool StartsWithAnyCase(const std::string& text, const std::string& start) {
        if (start.size() > text.size()) return false;
        for (std::size_t i = 0; i < start.size(); ++i) {
            char a = text[i], b = start[i];
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
            if (a != b) return false;
        }
        return true;
    }
};
