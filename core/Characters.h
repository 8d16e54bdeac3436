#pragma once

// The pet id: the index of every per-pet table. Stored in the save store by number.
enum class Characters {
    Labrador = 0,
    WhiteKitten = 1,
    BlackKitten = 2,
    GingerKitten = 3,
    Husky = 4,
    Pug = 5,
    Rabbit = 6,
    Dachshund = 7,
    Reindeer = 8,
    Unicorn = 9,
    Donkey = 10,
    Piglet = 11,
    Duckling = 12,
    Lamb = 13,
    Lion = 14,
    XmasCat = 15,
    ElfCat = 16,
    Lioness = 17,
    LoveHeartCat = 18,
    EasterDuckling = 19,
    EasterRabbit = 20,
    Dalmatian = 21,
    SpottedPig = 22,
    YellowLamb = 23,
    Zebra = 24,
};

inline constexpr int CharacterCount = 25;
