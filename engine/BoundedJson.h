#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The one entry for JSON texts from outside the program (profiles, caches, remote values, saves).
// The nesting is measured on the text before parsing, so no deeper document is ever built: copying,
// comparing or dumping a document recurses once per level and would overflow the stack. Each reader
// passes its own format's depth. Nothing here throws or logs; safe on any thread.
class BoundedJson {
public:
    // Deepest nesting of arrays and objects in a JSON text; brackets inside strings do not count.
    static int NestingDepth(std::string_view text);

    // The parsed document, or nullopt with the reason in `error`: nesting deeper than maxDepth, a
    // syntax error (with its line and column) or a number beyond the range of a double. The reason
    // names the member being read when the failure happened ("at remoteConfig.answerFrames").
    static std::optional<nlohmann::json> Parse(std::string_view text, int maxDepth, std::string& error);
};
