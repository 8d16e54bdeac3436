#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DateText.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

// Any text through the number, date and variable parsers: never crashes, what parses formats back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Log::SetSink([](const LogEntry&) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto i = NumberText::ParseLong(text)) {
        // Whole numbers read back as themselves, leading zeros aside.
        if (NumberText::ParseLong(std::to_string(*i)) != i) __builtin_trap();
        NumberText::Format(*i, "N0");
    }
    if (auto d = NumberText::ParseDouble(text)) {
        if (!std::isfinite(*d)) __builtin_trap();
        NumberText::Format(*d, "N2");
    }
    if (auto t = DateText::Parse(text)) {
        if (DateText::Format(*t) != text) __builtin_trap();
    }
    Localization::FormatText(text, {{"primaryArgument", "1"}, {"a", "{a}"}});
    return 0;
}
