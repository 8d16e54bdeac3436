/*
 * Converts the saved results to a framed binary record around a JSON text, and back. Encode writes
 * the fixed bytes, a length prefix, the text and an end byte; Decode checks those pieces in the
 * same order and hands the text to FromJson. FromJson must check the UTF-8 before Reader runs,
 * since Reader copies text bytes without testing them. A failure at any stage of reading gives an
 * empty result and a reason in error. CompactJson and the library path in ToJson write the same
 * members in the same order, so a change to one needs the same change in the other.
 */
#include "minigames/rhythm/HighScoreFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Scoring {
namespace {

using Json = nlohmann::ordered_json;

// Written as they stand and compared byte for byte on reading, so a changed value makes existing
// files unreadable.
constexpr unsigned char Header[17] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char ObjectString[5] = {0x06, 0x01, 0x00, 0x00, 0x00};
// Decode wants exactly this one byte after the text.
constexpr unsigned char MessageEnd = 0x0B;

// The compact text is written by hand, byte for byte what the JSON library's compact dump of the
// same ordered document gives (the debug copy is still that dump, indented): the library's DOM and
// number formatting cost more than the file's whole write.
void AppendString(std::string& out, const std::string& text) {
    // Names are checked UTF-8 on the way in; anything else goes through the library, which replaces
    // the bad bytes rather than throwing.
    if (!HighScoreFile::IsValidUtf8(text)) {
        // The library's dump brings its own quotes, so nothing may be added around it.
        out += Json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(Hex[c >> 4]);
                    out.push_back(Hex[c & 0xF]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

void AppendInt(std::string& out, int value) {
    // Histogram rows are single digits.
    if (value >= 0 && value < 10) {
        out.push_back(static_cast<char>('0' + value));
        return;
    }
    // The longest int, -2147483648, takes 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminator, so the length comes from the returned pointer.
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void AppendFloat(std::string& out, float value) {
    // The library keeps a float as a double, so the text has to be that of the widened value: 0.1f
    // gives 0.10000000149011612, not 0.1.
    const double wide = value;
    if (!std::isfinite(wide)) {
        // JSON has no number for infinity or NaN, and the library's dump writes null for them too.
        out += "null";
        return;
    }
    // The library's own shortest round-trip form ("1500.0", "0.10000000149011612", "1e+20").
    char buffer[64];
    const char* last = nlohmann::detail::to_chars(buffer, buffer + sizeof(buffer), wide);
    out.append(buffer, static_cast<std::size_t>(last - buffer));
}

std::string CompactJson(const SaveData& data) {
    // A guess for reserve alone; a low one costs a reallocation, not a wrong text. A 10-letter
    // name with 200 ids gives 32 + 128 + 20 + 600 = 780 bytes.
    std::size_t estimate = 32;
    for (const SongSaveData& entry : data.GetSongSaveData())
        estimate += 128 + entry.SongName().size() * 2 + entry.GetScoreData().NoteAccuracyIDHistogram().size() * 3;
    std::string out;
    out.reserve(estimate);
    out += "{\"m_SongSaveData\":[";
    // The comma goes before each entry but the first, so an empty list comes out as [].
    bool first = true;
    for (const SongSaveData& entry : data.GetSongSaveData()) {
        if (!first) out.push_back(',');
        first = false;
        const ScoreData& score = entry.GetScoreData();
        out += "{\"m_SongName\":";
        AppendString(out, entry.SongName());
        out += ",\"m_ScoreData\":{\"m_NoteAccuracyIDHistogram\":[";
        bool firstId = true;
        for (const int id : score.NoteAccuracyIDHistogram()) {
            if (!firstId) out.push_back(',');
            firstId = false;
            AppendInt(out, id);
        }
        out += "],\"m_FullScore\":";
        AppendFloat(out, score.FullScore());
        out += ",\"m_MaxChain\":";
        AppendInt(out, score.MaxChain());
        out += "}}";
    }
    out += "]}";
    return out;
}

// A reader of the results' JSON that builds the records as it goes. It takes any JSON text the
// library would (whitespace, escapes, a leading byte-order mark, repeated members with the last one
// kept) but only the file's own shape: a member it does not know or a value of the wrong kind is
// a failure, so the nesting never goes deeper than the format. The text is valid UTF-8 already.
class Reader {
public:
    // Keeps pointers into the text and a reference to error, so both must outlive the reader.
    Reader(std::string_view text, std::string& error) : begin(text.data()), at(text.data()), end(text.data() + text.size()), error(error) {}

    bool Document(SaveData& data) {
        if (end - at >= 3 && std::string_view(at, 3) == "\xEF\xBB\xBF") at += 3;
        if (!Object("the document", [&](std::string_view key) {
                if (key != "m_SongSaveData") return Unknown(key, "");
                // A repeated member starts over, which is how the last one wins.
                data.m_SongSaveData.clear();
                return Array("m_SongSaveData", [&] {
                    // The entry is filled in place. The reference to it holds because the list
                    // does not grow until the song has been read.
                    data.m_SongSaveData.emplace_back();
                    return Song(data.m_SongSaveData.back());
                });
            }))
            return false;
        // Whitespace may follow the closing brace; anything else is refused.
        Space();
        if (at != end) return Fail("text after the document");
        return true;
    }

private:
    const char* begin;
    const char* at;
    const char* end;
    std::string& error;
    std::string key;  // the member name being read; reused, so names are compared before their values

    // Returns false so that a caller can fail in one statement. The position reported is wherever
    // at stands, which is why the number readers step back to the start of the value first.
    bool Fail(const std::string& reason) {
        error = reason + " (at byte " + std::to_string(at - begin) + ")";
        return false;
    }
    bool Unknown(std::string_view name, const char* where) {
        return Fail("unknown member " + std::string(name) + where);
    }

    void Space() {
        while (at != end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
    }
    // Skips whitespace, then consumes c if it is next. On a mismatch no other character is
    // consumed, so callers can try one character after another.
    bool Take(char c) {
        Space();
        if (at == end || *at != c) return false;
        ++at;
        return true;
    }

    // Walks the members and calls member with each name, once the colon is behind it. The callback
    // must consume the whole value or fail. An empty object is accepted, and a comma before the
    // closing brace is refused because a name has to follow it.
    template <typename Member>
    bool Object(const char* what, Member&& member) {
        if (!Take('{')) return Fail(std::string(what) + " is not an object");
        if (Take('}')) return true;
        for (;;) {
            Space();
            if (at == end || *at != '"') return Fail("a member name was expected");
            if (!String(key)) return false;
            if (!Take(':')) return Fail("':' was expected");
            if (!member(std::string_view(key))) return false;
            if (Take(',')) continue;
            if (Take('}')) return true;
            return Fail("',' or '}' was expected");
        }
    }

    // The same walk for lists: element must consume one value. After a comma it is called again,
    // so a trailing comma fails inside the element's own reader.
    template <typename Element>
    bool Array(const char* what, Element&& element) {
        if (!Take('[')) return Fail(std::string(what) + " is not an array");
        if (Take(']')) return true;
        for (;;) {
            if (!element()) return false;
            if (Take(',')) continue;
            if (Take(']')) return true;
            return Fail("',' or ']' was expected");
        }
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Moves at past the digits on success alone; on failure it stays on the first digit.
    bool Hex4(std::uint32_t& code) {
        if (end - at < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(at[i]);
            if (digit < 0) return false;
            code = (code << 4) | static_cast<std::uint32_t>(digit);
        }
        at += 4;
        return true;
    }
    // Writes a code point as one to four bytes, with six bits in each byte after the first: 0x20AC
    // becomes E2 82 AC. Callers pass no surrogate halves.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // At the opening quote.
    bool String(std::string& out) {
        out.clear();
        // Steps over the quote without testing it, so a caller must have seen it there.
        ++at;
        for (;;) {
            // Plain characters are copied as a run; the loop below stops at a quote, a backslash,
            // a control character or the end.
            const char* run = at;
            while (at != end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20) ++at;
            out.append(run, at);
            if (at == end) return Fail("a text is not closed");
            const char c = *at;
            if (c == '"') {
                ++at;
                return true;
            }
            if (c != '\\') return Fail("a control character inside a text");
            if (++at == end) return Fail("a text is not closed");
            // Moves past the escape letter as well, so Hex4 starts on the first digit.
            switch (*at++) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) return Fail("a \\u escape without four hex digits");
                    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a low surrogate without its high half");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (end - at < 2 || at[0] != '\\' || at[1] != 'u') return Fail("a high surrogate without its low half");
                        at += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without its low half");
                        // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default: return Fail("an unknown escape in a text");
            }
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The score's number text, or false when the next value is not a JSON number.
    bool ScoreText(std::string_view& text) {
        Space();
        // Marks where the returned text begins, and where at goes back to when no number is found.
        const char* start = at;
        if (at != end && *at == '-') ++at;
        if (at == end || !IsDigit(*at)) {
            at = start;
            return Fail("m_FullScore is not a number");
        }
        // A leading zero stands alone, as JSON demands: in 012 the number ends after the 0 and the
        // enclosing object then fails on the 1.
        if (*at == '0') ++at;
        else while (at != end && IsDigit(*at)) ++at;
        if (at != end && *at == '.') {
            if (++at == end || !IsDigit(*at)) return Fail("a number without digits after its point");
            while (at != end && IsDigit(*at)) ++at;
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            ++at;
            if (at != end && (*at == '+' || *at == '-')) ++at;
            if (at == end || !IsDigit(*at)) return Fail("a number without digits in its exponent");
            while (at != end && IsDigit(*at)) ++at;
        }
        // A view into the input, not a copy.
        text = std::string_view(start, static_cast<std::size_t>(at - start));
        return true;
    }

    // Read in one pass: the histogram is nearly all of the file.
    bool Int(const char* what, int& out) {
        Space();
        const char* start = at;
        const bool negative = at != end && *at == '-';
        if (negative) ++at;
        if (at == end || !IsDigit(*at)) {
            at = start;
            return Fail(std::string(what) + " is not an integer");
        }
        // One above the largest int, which is the size of the smallest, so -2147483648 can be read
        // before its sign is applied.
        constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
        std::int64_t value = 0;
        if (*at == '0') {
            ++at;
        } else {
            // Past Limit the digits are still consumed but no longer added. The value therefore
            // cannot overflow 64 bits, yet stays large enough for the range test below to refuse
            // it.
            for (; at != end && IsDigit(*at); ++at)
                if (value <= Limit) value = value * 10 + (*at - '0');
        }
        // Refuses 1.0 and 1e2 too, although their values are whole.
        if (at != end && (*at == '.' || *at == 'e' || *at == 'E')) return Fail(std::string(what) + " is not an integer");
        if (negative) value = -value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return Fail(std::string(what) + " is not an integer");
        out = static_cast<int>(value);
        return true;
    }

    // Checks the JSON grammar first, then converts, because from_chars accepts forms that JSON
    // does not, such as inf or a leading zero.
    bool Score(float& out) {
        std::string_view text;
        if (!ScoreText(text)) return false;
        double value = 0.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            // Too small reads as zero, as the library has it; too large is refused.
            const bool tiny = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
            if (!tiny) return Fail("m_FullScore is not finite");
            // Keeps the sign, so -1e-400 reads as -0.0.
            value = text[0] == '-' ? -0.0 : 0.0;
        } else if (result.ec != std::errc()) {
            return Fail("m_FullScore is not a number");
        }
        // A number can fit a double and not a float: 1e39 is refused here, before the cast.
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
            return Fail("m_FullScore is not finite");
        out = static_cast<float>(value);
        return true;
    }

    // Neither member is required; a missing one leaves the field as the new entry had it.
    bool Song(SongSaveData& song) {
        return Object("a song entry", [&](std::string_view name) {
            if (name == "m_SongName") {
                // String expects to stand on the quote, so the whitespace goes first.
                Space();
                if (at == end || *at != '"') return Fail("m_SongName is not a string");
                return String(song.m_SongName);
            }
            if (name == "m_ScoreData") {
                // A repeated record starts from fresh values, so nothing of an earlier one shows
                // through members that the later one leaves out.
                song.m_ScoreData = ScoreData();
                return ScoreRecord(song.m_ScoreData);
            }
            return Unknown(name, " in a song entry");
        });
    }

    bool ScoreRecord(ScoreData& score) {
        return Object("m_ScoreData", [&](std::string_view name) {
            if (name == "m_NoteAccuracyIDHistogram") {
                std::vector<int>& ids = score.m_NoteAccuracyIDHistogram;
                ids.clear();
                return Array("the histogram", [&] {
                    // Tested before the entry is read, so a list of exactly the maximum length
                    // passes and one more entry fails.
                    if (ids.size() == HighScoreFile::MaxHistogramEntries) return Fail("the histogram is too long");
                    int id = 0;
                    if (!Int("a histogram entry", id)) return false;
                    ids.push_back(id);
                    return true;
                });
            }
            if (name == "m_FullScore") return Score(score.m_FullScore);
            if (name == "m_MaxChain") return Int("m_MaxChain", score.m_MaxChain);
            return Unknown(name, " in m_ScoreData");
        });
    }
};

}  // namespace

// Writes the length seven bits at a time, lowest first, with the top bit set on each byte that has
// another after it: 300 becomes AC 02. The loop runs at least once, so a length of 0 still gives
// one byte.
void HighScoreFile::AppendLength(std::string& out, std::size_t length) {
    do {
        unsigned char byte = static_cast<unsigned char>(length & 0x7F);
        length >>= 7;
        if (length != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
}

std::string HighScoreFile::ToJson(const SaveData& data, bool indented) {
    if (!indented) return CompactJson(data);
    // The ordered JSON type keeps members in the order they are added, so the assignments below
    // fix the order in the text.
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
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string HighScoreFile::Encode(const SaveData& data) {
    const std::string json = CompactJson(data);
    std::string out;
    // Five bytes is the longest prefix Decode accepts, and the last byte is the end record.
    out.reserve(sizeof(Header) + sizeof(ObjectString) + 5 + json.size() + 1);
    out.append(reinterpret_cast<const char*>(Header), sizeof(Header));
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
    // The subtraction cannot wrap, since the header test has shown that at least at bytes exist.
    if (bytes.size() - at < record.size() || bytes.substr(at, record.size()) != record) {
        error = "the string record is wrong";
        return std::nullopt;
    }
    at += record.size();
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        // Tested before a sixth byte is read. It bounds the loop and keeps the largest shift at
        // 28.
        if (i == 5) {
            error = "the length prefix is longer than 5 bytes";
            return std::nullopt;
        }
        if (at >= bytes.size()) {
            error = "the length prefix is cut off";
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        // Widened before the shift because the fifth byte reaches bit 34, past 32 bits.
        length |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) break;
    }
    // Compared with the bytes that remain rather than by adding length to at, so a huge length
    // cannot wrap around.
    if (length > MaxStringBytes || length > bytes.size() - at) {
        error = "the string is longer than the file allows";
        return std::nullopt;
    }
    const std::string_view json = bytes.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    // Exactly one byte must remain, so a cut file and one with extra bytes both fail here.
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
    // Filled as the text is read; on a failure the partial records are dropped with it.
    SaveData data;
    Reader reader(json, error);
    if (!reader.Document(data)) return std::nullopt;
    return data;
}

bool HighScoreFile::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Eight plain ASCII bytes at a time.
        if (text.size() - i >= 8) {
            std::uint64_t word = 0;
            // Copied because the text need not be aligned for a 64-bit read.
            std::memcpy(&word, text.data() + i, sizeof(word));
            // The mask picks the top bit of each byte, clear in ASCII, so the machine's byte order
            // does not matter.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow and holds the highest bits of the code. A
        // stray continuation byte matches no pattern and is refused.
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
        // The lead byte and its extra bytes must all lie inside the text, or the loop below would
        // read past its end.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point.
        static constexpr std::uint32_t Smallest[4] = {0, 0x80, 0x800, 0x10000};
        // Indexed by the number of extra bytes: C0 80 decodes to 0, below the 0x80 that two bytes
        // must reach, and is refused.
        if (code < Smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace Scoring
