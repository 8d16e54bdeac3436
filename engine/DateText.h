#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Dates as en-GB text in the one pattern the game stores and shows, "dd/MM/yyyy HH:mm:ss" (24-hour,
// two digits a field, four for the year), and back. The text has no zone: Format of a UTC instant gives
// UTC fields, Format of a local time (Clock::LocalNow) gives local fields. Any thread.
class DateText {
public:
    static constexpr std::string_view Pattern = "dd/MM/yyyy HH:mm:ss";

    static std::string Format(std::chrono::sys_seconds instant);
    static std::string Format(std::chrono::local_seconds local);

    // Exactly the pattern, a real calendar date (years 1 .. 9999) and time of day; otherwise empty.
    static std::optional<std::chrono::sys_seconds> Parse(std::string_view text);
    static std::optional<std::chrono::local_seconds> ParseLocal(std::string_view text);
};
