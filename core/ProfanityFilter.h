#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Tells whether a player's text holds a rude word, however it is spelt: look-alike characters,
// separators between letters, case and composed or decomposed letters do not hide one.
class ProfanityFilter {
public:
    // The default tables (ProfanityDefaults).
    ProfanityFilter();
    ProfanityFilter(std::vector<std::string> wordList, std::vector<std::string> falsePositives,
                    std::vector<std::string> falseNegatives,
                    std::vector<std::pair<std::string, std::string>> characterReplacements);

    // A listed false negative is profane. Otherwise each listed word the text contains is excused when
    // a false positive containing it also occurs in the text; any word not excused makes it profane.
    // Text that is not valid UTF-8 is profane: nothing can be said of it.
    bool IsProfane(std::string_view text) const;
    // Lower case, look-alikes replaced, blanks removed, normalisation form C; empty for invalid UTF-8.
    std::string Normalise(std::string_view text) const;

private:
    std::vector<std::string> wordList;
    std::vector<std::string> falsePositives;
    std::vector<std::string> falseNegatives;
    std::vector<std::pair<std::string, std::string>> characterReplacements;
};
