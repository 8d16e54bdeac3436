/*
 * Keeps one variant per key in a sorted map, so a key holds one value of one type at a time.
 * Setters replace the old value together with its type; getters return the value when the type
 * matches and the caller's default otherwise. Nothing is converted between types.
 */
#include "engine/MemoryPreferenceStore.h"

void MemoryPreferenceStore::SetInt(std::string_view key, int value) { values.insert_or_assign(std::string(key), value); }

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null for another type: after SetFloat("a", 1), GetInt("a", 5) returns 5.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    values.insert_or_assign(std::string(key), value);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

void MemoryPreferenceStore::DeleteAll() { values.clear(); }

bool MemoryPreferenceStore::Save() {
    // The count covers the store's whole life; DeleteAll does not reset it.
    ++saves;
    return true;
}
