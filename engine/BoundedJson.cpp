#include "engine/BoundedJson.h"

#include <algorithm>
#include <vector>

namespace {
// The library's message without its "[json.exception.kind.id] " prefix.
std::string Reason(const char* what) {
    std::string text(what);
    std::size_t close = text.find("] ");
    return close == std::string::npos ? text : text.substr(close + 2);
}

std::string PathText(const std::vector<std::string>& steps) {
    std::string path;
    for (const std::string& step : steps) {
        if (step == "[]") {
            path += step;
        } else {
            if (!path.empty()) path += '.';
            path += step;
        }
    }
    return path;
}
}  // namespace

int BoundedJson::NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, int maxDepth, std::string& error) {
    // The parser takes a NUL byte for the end of the text and would accept whatever follows it; JSON
    // has no raw NUL anywhere, inside texts neither.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "a NUL byte at offset " + std::to_string(nul) + ", which JSON does not allow";
        return std::nullopt;
    }
    if (int depth = NestingDepth(text); depth > maxDepth) {
        error = "nesting of " + std::to_string(depth) + " levels is deeper than the " + std::to_string(maxDepth) +
                " this format allows";
        return std::nullopt;
    }
    // steps[i] is how level i + 1 was entered: a member name, or "[]" for an array.
    std::vector<std::string> steps;
    auto track = [&steps](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        const auto level = static_cast<std::size_t>(std::max(depth, 0));
        if (event == Event::key) {
            steps.resize(level > 0 ? level - 1 : 0);
            steps.push_back(parsed.is_string() ? parsed.get<std::string>() : std::string("?"));
        } else if (event == Event::array_start) {
            steps.resize(level);
            steps.push_back("[]");
        } else if (event == Event::object_start) {
            steps.resize(level);
        } else if (event == Event::object_end || event == Event::array_end) {
            steps.resize(std::min(steps.size(), level));
        }
        return true;
    };
    // The library reports failures by exception; they are caught here, at the edge.
    try {
        return nlohmann::json::parse(text.begin(), text.end(), track);
    } catch (const nlohmann::json::exception& e) {
        error = Reason(e.what());
        if (std::string path = PathText(steps); !path.empty()) error += " (at " + path + ")";
        return std::nullopt;
    }
}
