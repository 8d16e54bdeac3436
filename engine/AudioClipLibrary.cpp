/*
 * Keeps the process-wide table of sound clips, filled from a JSON manifest or by direct calls to
 * Add. LoadManifest reads the file and passes its text to LoadManifestText, which checks each
 * entry and sends the good ones through Add. Clip objects are updated in place and never freed, so
 * a pointer from Get stays usable. Beside them runs a count of wants per name, and both sides
 * raise one version number that a reader can compare to notice changes.
 */
#include "engine/AudioClipLibrary.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {
struct Store {
    std::map<std::string, const AudioClip*, std::less<>> byName;
    std::vector<std::unique_ptr<AudioClip>> owned;  // never shrinks: clips outlive every holder
    // A name is present only while its count is above zero, which lets Wanted test presence alone.
    std::map<std::string, int, std::less<>> wants;
    std::uint64_t version = 0;
};
Store& GetStore() {
    static Store store;
    return store;
}

void Warn(std::string_view source, const std::string& key, std::string_view what) {
    Log::Warning("AudioClipLibrary: " + std::string(source) + ": clip '" + key + "' " + std::string(what) +
                 ", skipped");
}
}  // namespace

// Raises the version even when the values are the same as before. Updating a known name changes
// the existing object, so holders of its pointer see the new length and file.
const AudioClip* AudioClipLibrary::Add(std::string name, float length, std::string file) {
    Store& store = GetStore();
    ++store.version;
    auto it = store.byName.find(name);
    if (it != store.byName.end()) {
        // The object was created non-const by this function, so writing through the cast is well
        // defined.
        auto* clip = const_cast<AudioClip*>(it->second);
        clip->length = length;
        clip->file = std::move(file);
        return clip;
    }
    // A name forgotten by ResetForTests and added again gets its old object back.
    for (const auto& owned : store.owned) {
        if (owned->name == name) {
            owned->length = length;
            owned->file = std::move(file);
            store.byName.emplace(owned->name, owned.get());
            return owned.get();
        }
    }
    auto clip = std::make_unique<AudioClip>(AudioClip{std::move(name), length, std::move(file)});
    const AudioClip* raw = clip.get();
    store.owned.push_back(std::move(clip));
    // The key comes from the stored clip because the name parameter has been moved from by now.
    store.byName.emplace(raw->name, raw);
    return raw;
}

const AudioClip* AudioClipLibrary::Get(std::string_view name) {
    Store& store = GetStore();
    auto it = store.byName.find(name);
    return it == store.byName.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : GetStore().byName) out.push_back(name);
    return out;
}

std::size_t AudioClipLibrary::Count() { return GetStore().byName.size(); }

void AudioClipLibrary::Want(std::string_view name) {
    Store& store = GetStore();
    auto it = store.wants.find(name);
    if (it == store.wants.end()) it = store.wants.emplace(std::string(name), 0).first;
    // Only the step from 0 to 1 raises the version: after two Wants, one Unwant leaves the count
    // at 1 and the version as it was.
    if (it->second++ == 0) ++store.version;
}

void AudioClipLibrary::Unwant(std::string_view name) {
    Store& store = GetStore();
    auto it = store.wants.find(name);
    if (it == store.wants.end()) return;
    if (--it->second == 0) {
        store.wants.erase(it);
        ++store.version;
    }
}

bool AudioClipLibrary::Wanted(std::string_view name) { return GetStore().wants.count(name) != 0; }

std::uint64_t AudioClipLibrary::Version() { return GetStore().version; }

// The version goes on rising rather than returning to 0, so a reader that remembers an older value
// still notices the reset.
void AudioClipLibrary::ResetForTests() {
    Store& store = GetStore();
    store.byName.clear();
    store.wants.clear();
    ++store.version;
}

bool AudioClipLibrary::LoadManifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("AudioClipLibrary: cannot read '" + path + "'");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadManifestText(text.str(), path);
}

// True means the text was a JSON object, even if every entry in it was skipped.
bool AudioClipLibrary::LoadManifestText(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off; malformed text gives a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("AudioClipLibrary: " + std::string(source) + ": not a JSON object");
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (key.empty()) {
            Warn(source, key, "has an empty name");
            continue;
        }
        float length = 0.0f;
        // Stays empty unless the entry names a file, so reloading a known clip as a plain number
        // clears its earlier path.
        std::string file;
        // Points at the number in either form: for 0.5 it is the value itself, for {"length": 0.5}
        // it is moved to the field.
        const nlohmann::json* lengthValue = &value;
        if (value.is_object()) {
            auto found = value.find("length");
            if (found == value.end()) {
                Warn(source, key, "has no field 'length'");
                continue;
            }
            lengthValue = &*found;
            if (auto f = value.find("file"); f != value.end()) {
                if (!f->is_string()) {
                    Warn(source, key, "field 'file' is not text");
                    continue;
                }
                file = f->get<std::string>();
            }
        }
        if (!lengthValue->is_number()) {
            Warn(source, key, "field 'length' is not a number");
            continue;
        }
        double seconds = lengthValue->get<double>();
        // Both ends are allowed: 0 and 3600 pass, while -0.1 and 3600.5 are skipped. The check is
        // made on the double, before narrowing to float.
        if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 3600.0) {
            Warn(source, key, "field 'length' is out of range");
            continue;
        }
        length = static_cast<float>(seconds);
        Add(key, length, std::move(file));
    }
    return true;
}
