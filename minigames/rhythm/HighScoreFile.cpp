#include "minigames/rhythm/HighScoreFile.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"

namespace Scoring {
namespace {

using Json = nlohmann::ordered_json;

constexpr unsigned char Header[17] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char ObjectString[5] = {0x06, 0x01, 0x00, 0x00, 0x00};
constexpr unsigned char MessageEnd = 0x0B;
// Root object > list > entry > score > histogram.
constexpr int MaxDepth = 5;

bool IsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        const std::int64_t v = value.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

bool ReadScore(const nlohmann::json& value, ScoreData& out, std::string& error) {
    if (!value.is_object()) return error = "m_ScoreData is not an object", false;
    for (const auto& [key, member] : value.items()) {
        if (key == "m_NoteAccuracyIDHistogram") {
            if (!member.is_array()) return error = "the histogram is not an array", false;
            if (member.size() > HighScoreFile::MaxHistogramEntries) return error = "the histogram is too long", false;
            out.m_NoteAccuracyIDHistogram.reserve(member.size());
            for (const auto& id : member) {
                if (!IsInt(id)) return error = "a histogram entry is not an integer", false;
                out.m_NoteAccuracyIDHistogram.push_back(id.get<int>());
            }
        } else if (key == "m_FullScore") {
            if (!member.is_number()) return error = "m_FullScore is not a number", false;
            const double score = member.get<double>();
            if (!std::isfinite(score) || std::fabs(score) > static_cast<double>(std::numeric_limits<float>::max()))
                return error = "m_FullScore is not finite", false;
            out.m_FullScore = static_cast<float>(score);
        } else if (key == "m_MaxChain") {
            if (!IsInt(member)) return error = "m_MaxChain is not an integer", false;
            out.m_MaxChain = member.get<int>();
        } else {
            return error = "unknown member " + key + " in m_ScoreData", false;
        }
    }
    return true;
}

}  // namespace

void HighScoreFile::AppendLength(std::string& out, std::size_t length) {
    do {
        unsigned char byte = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        if (length != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
}

std::string HighScoreFile::ToJson(const SaveData& data, bool indented) {
    Json songs = Json::array();
    for (const SongSaveData& entry : data.GetSongSaveData()) {
        const ScoreData& score = entry.GetScoreData();
        Json scoreJson = Json::object();
        scoreJson["m_NoteAccuracyIDHistogram"] = score.NoteAccuracyIDHistogram();
        scoreJson["m_FullScore"] = score.FullScore();
        scoreJson["m_MaxChain"] = score.MaxChain();
        Json song = Json::object();
        song["m_SongName"] = entry.SongName();
        song["m_ScoreData"] = std::move(scoreJson);
        songs.push_back(std::move(song));
    }
    Json root = Json::object();
    root["m_SongSaveData"] = std::move(songs);
    // Names are checked UTF-8 on the way in; anything else is replaced rather than thrown on.
    return root.dump(indented ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string HighScoreFile::Encode(const SaveData& data) {
    const std::string json = ToJson(data, false);
    std::string out(reinterpret_cast<const char*>(Header), sizeof(Header));
    out.append(reinterpret_cast<const char*>(ObjectString), sizeof(ObjectString));
    AppendLength(out, json.size());
    out += json;
    out.push_back(static_cast<char>(MessageEnd));
    return out;
}

std::optional<SaveData> HighScoreFile::Decode(std::string_view bytes, std::string& error) {
    const std::string_view header(reinterpret_cast<const char*>(Header), sizeof(Header));
    const std::string_view record(reinterpret_cast<const char*>(ObjectString), sizeof(ObjectString));
    if (bytes.size() < header.size() || bytes.substr(0, header.size()) != header) {
        error = "the stream header is wrong";
        return std::nullopt;
    }
    std::size_t at = header.size();
    if (bytes.size() - at < record.size() || bytes.substr(at, record.size()) != record) {
        error = "the string record is wrong";
        return std::nullopt;
    }
    at += record.size();
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) {
            error = "the length prefix is longer than 5 bytes";
            return std::nullopt;
        }
        if (at >= bytes.size()) {
            error = "the length prefix is cut off";
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) break;
    }
    if (length > MaxStringBytes || length > bytes.size() - at) {
        error = "the string is longer than the file allows";
        return std::nullopt;
    }
    const std::string_view json = bytes.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    if (bytes.size() - at != 1 || static_cast<unsigned char>(bytes[at]) != MessageEnd) {
        error = "the message end record is wrong";
        return std::nullopt;
    }
    return FromJson(json, error);
}

std::optional<SaveData> HighScoreFile::FromJson(std::string_view json, std::string& error) {
    if (!IsValidUtf8(json)) {
        error = "the text is not valid UTF-8";
        return std::nullopt;
    }
    std::optional<nlohmann::json> root = BoundedJson::Parse(json, MaxDepth, error);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        error = "the document is not an object";
        return std::nullopt;
    }
    SaveData data;
    for (const auto& [key, member] : root->items()) {
        if (key != "m_SongSaveData") {
            error = "unknown member " + key;
            return std::nullopt;
        }
        if (!member.is_array()) {
            error = "m_SongSaveData is not an array";
            return std::nullopt;
        }
        for (const auto& entry : member) {
            if (!entry.is_object()) {
                error = "a song entry is not an object";
                return std::nullopt;
            }
            SongSaveData song;
            for (const auto& [name, value] : entry.items()) {
                if (name == "m_SongName") {
                    if (!value.is_string()) {
                        error = "m_SongName is not a string";
                        return std::nullopt;
                    }
                    song.m_SongName = value.get<std::string>();
                } else if (name == "m_ScoreData") {
                    if (!ReadScore(value, song.m_ScoreData, error)) return std::nullopt;
                } else {
                    error = "unknown member " + name + " in a song entry";
                    return std::nullopt;
                }
            }
            data.m_SongSaveData.push_back(std::move(song));
        }
    }
    return data;
}

bool HighScoreFile::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point.
        static constexpr std::uint32_t Smallest[4] = {0, 0x80, 0x800, 0x10000};
        if (code < Smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace Scoring
