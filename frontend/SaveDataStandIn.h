#pragma once
#include <map>
#include <string>
#include <string_view>

// STAND-IN for the save store until core/SaveData.h is merged: the saved values that the sound
// service and the reward effects read, with the store's defaults. Each use is one line to switch
// to SaveData; then this file goes.
struct SaveDataStandIn {
    // The store's bool primitive by key (stored as 1 / 0 in the real store).
    static bool GetBool(std::string_view key, bool defaultValue) {
        auto it = bools.find(std::string(key));
        return it == bools.end() ? defaultValue : it->second;
    }
    static void SetBool(std::string_view key, bool value) { bools[std::string(key)] = value; }

    static inline int Coins = 0;
    static inline int CurrentCharacter = 0;
    static inline bool ChristmasEnabled = true;
    static inline bool IsChristmasEvent = false;

    static void ResetForTests() {
        bools.clear();
        Coins = 0;
        CurrentCharacter = 0;
        ChristmasEnabled = true;
        IsChristmasEvent = false;
    }

private:
    static inline std::map<std::string, bool> bools;
};
