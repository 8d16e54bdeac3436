/*
 * Holds the word lists and the character table that ProfanityFilter copies when it is built
 * without arguments. Each table is a static local, made on the first call and then shared by
 * reference. The filter normalises the player's text but not these entries, so a new one must be
 * written as Normalise would leave it: lower case, without blanks and without characters that the
 * replacement table changes.
 */
#include "core/ProfanityDefaults.h"

const std::vector<std::string>& ProfanityDefaults::wordList() {
    // Entries match anywhere inside the text, also across word borders once the blanks are gone. A
    // short entry therefore tends to need matching entries in falsePositives.
    static const std::vector<std::string> words = {
        "fuck",    "fuk",      "fck",      "shit",     "shite",   "cunt",     "bitch",   "bastard",  "asshole",
        "arse",    "ass",      "dick",     "cock",     "prick",   "pussy",    "twat",    "wank",     "bollock",
        "bugger",  "slut",     "whore",    "fag",      "nigger",  "nigga",    "retard",  "spastic",  "piss",
        "crap",    "tits",     "titties",  "boob",     "penis",   "vagina",   "dildo",   "porn",     "sex",
        "nazi",    "hitler",   "rape",     "pedo",     "paedo",   "molest",   "jizz",    "cum",      "spunk",
        "semen",   "anal",     "anus",     "butthole", "turd",    "douche",   "skank",   "chink",    "gook",
        "spic",    "kike",     "wetback",  "dyke",     "tranny",  "coon",     "bellend", "knob",     "minge",
        "clit",    "scrotum",  "testicle", "horny",    "orgasm",  "nude",     "naked",   "boner",    "blowjob",
        "handjob", "milf",     "wtf",      "stfu",     "motherf", "shag",     "tosser",  "bukkake",  "hentai",
        "incest",
    };
    return words;
}

const std::vector<std::string>& ProfanityDefaults::falseNegatives() {
    // These are looked for first, and no harmless word excuses them.
    static const std::vector<std::string> words = {"phuck", "fvck", "biatch"};
    return words;
}

const std::vector<std::string>& ProfanityDefaults::falsePositives() {
    // An entry has an effect only if it contains a listed word: "torpedo" is here because it
    // contains "pedo". When a word is added to wordList, the harmless words that contain it belong
    // here.
    static const std::vector<std::string> words = {
        "assassin",  "class",      "classic",   "glass",     "grass",      "pass",       "mass",     "bass",
        "brass",     "assist",     "assume",    "assess",    "compass",    "embassy",    "massive",  "passion",
        "cockatoo",  "cockpit",    "cockerel",  "hancock",   "peacock",    "dickens",    "dickson",  "cucumber",
        "document",  "accumulate", "circumstance", "analyse", "analysis",  "canal",      "banal",    "analog",
        "janus",     "manuscript", "sussex",    "essex",     "sextet",     "middlesex",  "scunthorpe", "parse",
        "sparse",    "marseille",  "cassandra", "scrap",     "skyscraper", "grape",      "drape",    "rapeseed",
        "trapeze",   "raccoon",    "cocoon",    "tycoon",    "spice",      "conspicuous", "thorny",  "torpedo",
        "saturday",  "basement",   "clitheroe", "retardant",
    };
    return words;
}

const std::vector<std::pair<std::string, std::string>>& ProfanityDefaults::characterReplacements() {
    // The pair "()" must stay ahead of "(" and ")", which would otherwise turn it into two blanks.
    // No replacement yields a character that is itself replaced, so the single characters do not
    // chain. For example "gl4$5" becomes "glass". Separators become blanks, which Normalise then
    // removes.
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"()", "o"}, {"0", "o"}, {"1", "i"}, {"3", "e"}, {"4", "a"}, {"5", "s"}, {"7", "l"},
        {"$", "s"},  {"!", "i"}, {"+", "t"}, {"#", "h"}, {"@", "a"}, {"<", "c"},
        {"-", " "},  {"_", " "}, {"|", " "}, {".", " "}, {",", " "}, {"(", " "}, {")", " "},
        {">", " "},  {"\"", " "}, {"`", " "}, {"~", " "}, {"*", " "}, {"&", " "}, {"%", " "}, {"?", " "},
    };
    return pairs;
}
