/*
 * Decides whether a text is profane by reducing it to a normal form and searching that for listed
 * words. IsProfane checks the encoding, calls Normalise, tries the false negatives and then the
 * word list, where a harmless word can excuse a match. The tables are fixed at construction, so
 * calls do not affect each other.
 */
#include "core/ProfanityFilter.h"

#include <algorithm>

#include "core/ProfanityDefaults.h"
#include "engine/Utf8Text.h"

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so the loop would not end.
    if (from.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues after the inserted text, so a replacement that contains its own search text is
        // not replaced again.
        at += to.size();
    }
}

bool Contains(const std::string& text, const std::string& word) {
    // An empty entry would match every text.
    return !word.empty() && text.find(word) != std::string::npos;
}
}  // namespace

ProfanityFilter::ProfanityFilter()
    : ProfanityFilter(ProfanityDefaults::wordList(), ProfanityDefaults::falsePositives(),
                      ProfanityDefaults::falseNegatives(), ProfanityDefaults::characterReplacements()) {}

ProfanityFilter::ProfanityFilter(std::vector<std::string> words, std::vector<std::string> positives,
                                 std::vector<std::string> negatives,
                                 std::vector<std::pair<std::string, std::string>> replacements)
    : wordList(std::move(words)),
      falsePositives(std::move(positives)),
      falseNegatives(std::move(negatives)),
      characterReplacements(std::move(replacements)) {}

std::string ProfanityFilter::Normalise(std::string_view text) const {
    std::optional<std::string> lowered = Utf8Text::LowerCaseComposed(text);
    if (!lowered) return {};
    std::string s = std::move(*lowered);
    for (const auto& [from, to] : characterReplacements) ReplaceAll(s, from, to);
    // These are single-byte characters, and the bytes of longer UTF-8 sequences never equal them,
    // so no letter is cut apart.
    std::erase_if(s, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; });
    // Composing again joins a letter and an accent that a removed blank or separator kept apart.
    return Utf8Text::LowerCaseComposed(s).value_or(std::string());
}

bool ProfanityFilter::IsProfane(std::string_view text) const {
    // Normalise gives an empty text for invalid UTF-8, which would contain no word and pass; hence
    // the test comes first.
    if (!Utf8Text::IsValid(text)) return true;
    const std::string s = Normalise(text);
    for (const std::string& word : falseNegatives) {
        if (Contains(s, word)) return true;
    }
    for (const std::string& word : wordList) {
        if (!Contains(s, word)) continue;
        // The harmless word must contain this listed word and occur in the text. "Glass" contains
        // "ass", but the entry "glass" does too and is present, so that word is excused and the
        // search goes on with the next one.
        const bool excused = std::any_of(falsePositives.begin(), falsePositives.end(), [&](const std::string& harmless) {
            return Contains(harmless, word) && Contains(s, harmless);
        });
        if (!excused) return true;
    }
    return false;
}
