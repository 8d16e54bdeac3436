#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/PreferenceValue.h"

class Tasks;

// Typed values (int, float, text) by key on the device. Main thread only.
// A key holds one value of one type; a Set of another type replaces it. A Get of a type other than the
// stored one, or of a missing key, returns the default. Values written before Save returns survive the
// process being killed; writes not yet saved may be lost.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every stored value, in key order (writes not yet saved included).
    virtual void ForEachEntry(const std::function<void(std::string_view, const PreferenceValue&)>& visit) const = 0;
    // Makes every write so far durable; false (logged) when that failed, the writes then stay pending.
    virtual bool Save() = 0;
    // As Save, without waiting for the disk where the store can: the writes so far are taken now and
    // `done(saved)` runs on the main thread, at once or in a later frame. Writes stay in order with
    // every later Save. This default saves at once.
    virtual void SaveInBackground(Tasks& workers, std::function<void(bool)> done) {
        (void)workers;
        const bool saved = Save();
        if (done) done(saved);
    }
};
