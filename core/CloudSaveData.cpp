/*
 * Converts the record between its in-memory map and the JSON text of the cloud save. Serialise
 * picks the JSON type from the variant's alternative, and Parse picks the alternative from the
 * JSON type, so whole numbers, fractions and texts keep their kind both ways. Parse rejects a
 * malformed envelope outright but skips single members it cannot hold.
 */
#include "core/CloudSaveData.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/Log.h"

std::string CloudSaveData::Serialise() const {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : Data) {
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            data[key] = *i;
        } else if (const auto* d = std::get_if<double>(&value)) {
            // JSON has no NaN or infinity; such a value goes as 0 rather than breaking the record.
            data[key] = std::isfinite(*d) ? *d : 0.0;
        } else {
            data[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json root = nlohmann::json::object();
    root["Data"] = std::move(data);
    // An indent of -1 gives one line without spaces, and false leaves non-ASCII text as UTF-8
    // instead of escaping it. Without the replace handler, dump would throw on invalid UTF-8.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

CloudSaveData::ParseResult CloudSaveData::Parse(std::string_view bytes, CloudSaveData& out, std::string& error) {
    // Cleared before any check, so an Empty or Invalid result leaves no members from an earlier
    // parse.
    out.Data.clear();
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return ParseResult::Empty;
    // The record is one object of plain values; a little room is left for values it skips.
    constexpr int MaxDepth = 8;
    std::string reason;
    std::optional<nlohmann::json> parsed = BoundedJson::Parse(bytes, MaxDepth, reason);
    if (!parsed) {
        error = "not valid JSON: " + reason;
        return ParseResult::Invalid;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        error = "the root is not an object";
        return ParseResult::Invalid;
    }
    auto data = root.find("Data");
    if (data == root.end() || !data->is_object()) {
        error = "\"Data\" is missing or not an object";
        return ParseResult::Invalid;
    }
    for (const auto& [key, value] : data->items()) {
        // The library also counts unsigned numbers as integers, hence the second test. Parsed text
        // such as -3 takes this branch, while 7 is held unsigned and takes the next.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            out.Data.emplace(key, value.get<std::int64_t>());
        } else if (value.is_number_unsigned()) {
            const std::uint64_t u = value.get<std::uint64_t>();
            const auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            // Values above the signed maximum are clamped: 18446744073709551615 becomes
            // 9223372036854775807, where a plain cast would give -1.
            out.Data.emplace(key, static_cast<std::int64_t>(u > max ? max : u));
        } else if (value.is_number_float()) {
            out.Data.emplace(key, value.get<double>());
        } else if (value.is_string()) {
            out.Data.emplace(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            out.Data.emplace(key, std::int64_t{value.get<bool>() ? 1 : 0});
        } else {
            Log::Warning("cloud record: Data." + key + " is " + value.type_name() + ", skipped");
        }
    }
    return ParseResult::Ok;
}
