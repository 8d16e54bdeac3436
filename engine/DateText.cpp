/*
 * Converts between instants and fixed-width date text through one formatter and one parser. Both
 * work on sys_seconds; the local variants only relabel the same second count, so no UTC offset is
 * applied in either direction.
 */
#include "engine/DateText.h"

#include <cstdio>

namespace {
using namespace std::chrono;

std::string FormatFields(sys_seconds t) {
    // floor rounds towards the past, so one second before 1970 gives 31/12/1969 23:59:59 instead
    // of a negative time of day.
    sys_days day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss<seconds> time{t - day};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

// Reads count digits at text[at]; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    // There is no bounds check here; ParseFields confirms the length of 19 before calling.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<sys_seconds> ParseFields(std::string_view text) {
    // dd/MM/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int d = Digits(text, 0, 2), mo = Digits(text, 3, 2), y = Digits(text, 6, 4);
    int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    // The -1 from Digits fails these tests, and y < 1 also refuses year 0000.
    if (d < 0 || mo < 0 || y < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches month 13, day 00 and dates such as 29/02/2023, which the conversion to sys_days
    // would otherwise turn into another day or an unspecified one.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}
}  // namespace

std::string DateText::Format(std::chrono::sys_seconds instant) { return FormatFields(instant); }

std::string DateText::Format(std::chrono::local_seconds local) {
    return FormatFields(sys_seconds{local.time_since_epoch()});
}

std::optional<std::chrono::sys_seconds> DateText::Parse(std::string_view text) { return ParseFields(text); }

std::optional<std::chrono::local_seconds> DateText::ParseLocal(std::string_view text) {
    auto fields = ParseFields(text);
    if (!fields) return std::nullopt;
    return local_seconds{fields->time_since_epoch()};
}
