#pragma once
#include <optional>
#include <string>

// What the create and rename dialogs refuse in a name, with the text they show.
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
};
