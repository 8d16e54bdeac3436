/*
 * Splits the text at commas and reads each piece strictly as one finite float, giving up at the
 * first piece that fails.
 */
#include "core/Vector3X.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<float> ParseNumber(std::string_view piece) {
    while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
    // from_chars refuses a leading '+', which a written number may carry.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Leftover characters fail the piece, so "1.5x" is refused; "inf" and "nan", which from_chars
    // accepts, fail the finite check.
    if (error != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

std::optional<Vector3> Vector3X::Parse(std::string_view text) {
    float parts[3] = {0.0f, 0.0f, 0.0f};
    int count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a further comma, npos makes substr take the rest; a trailing comma leaves an
        // empty last piece, which fails.
        const std::optional<float> number = ParseNumber(text.substr(0, comma));
        if (!number) return std::nullopt;
        // "1,2,3,4" gives (1, 2, 3), but "1,2,3,x" gives nothing.
        if (count < 3) parts[count] = *number;
        ++count;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (count < 3) return std::nullopt;
    return Vector3{parts[0], parts[1], parts[2]};
}
