/*
 * Implements the preference interface over a single map that the accessors share, with a counter
 * beside it that Save raises.
 */
#pragma once
#include <map>
#include <string>

#include "engine/PreferenceStore.h"
#include "engine/PreferenceValue.h"

// A preference store that lives in memory only, for tests. Save always succeeds and counts the calls.
class MemoryPreferenceStore : public PreferenceStore {
public:
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void ForEachEntry(const std::function<void(std::string_view, const PreferenceValue&)>& visit) const override {
        // Entries come in ascending key order. The visitor gets references into the map and must
        // not delete the entry it is given, which would invalidate the loop's iterator.
        for (const auto& [key, value] : values) visit(key, value);
    }
    bool Save() override;

    int SaveCount() const { return saves; }
    std::size_t KeyCount() const { return values.size(); }

private:
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, PreferenceValue, std::less<>> values;
    int saves = 0;
};
