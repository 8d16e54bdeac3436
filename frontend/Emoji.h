#pragma once
#include <string_view>

// Emoji characters of the game's texts (UTF-8; each one code point above U+FFFF).
struct Emoji {
    static constexpr std::string_view alarm = "\U0001F6A8";     // police cars revolving light
    static constexpr std::string_view drool = "\U0001F924";     // drooling face
    static constexpr std::string_view tongue = "\U0001F60B";    // face savouring delicious food
    static constexpr std::string_view beg = "\U0001F97A";       // face with pleading eyes
    static constexpr std::string_view pensive = "\U0001F614";   // pensive face
    static constexpr std::string_view moneybag = "\U0001F4B0";  // money bag
    static constexpr std::string_view tada = "\U0001F389";      // party popper
    static constexpr std::string_view poop = "\U0001F4A9";      // pile of poo
    static constexpr std::string_view soap = "\U0001F9FC";      // bar of soap
    static constexpr std::string_view bath = "\U0001F6C1";      // bathtub
    static constexpr std::string_view eyes = "\U0001F440";      // eyes
};
