#pragma once
#include <string>
#include <utility>
#include <vector>

// The profanity filter's default tables, in normalised form (lower case, no blanks).
class ProfanityDefaults {
public:
    // Words that make a text profane when it contains one.
    static const std::vector<std::string>& wordList();
    // Spellings that are profane although they contain no listed word.
    static const std::vector<std::string>& falseNegatives();
    // Harmless words and names that contain a listed word.
    static const std::vector<std::string>& falsePositives();
    // Look-alike characters and what they become, applied in this order.
    static const std::vector<std::pair<std::string, std::string>>& characterReplacements();
};
