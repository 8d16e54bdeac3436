/*
 * Turns text settings into live components. Build looks up the declared type in a shared map and
 * runs its builder, which adds the component and reads its settings through Text, Number, Whole
 * and Flag. Those readers fall back instead of failing, so a bad value does not stop a build. A
 * second shared set remembers unknown types that have been logged.
 */
#include "engine/ComponentRegistry.h"

#include <charconv>
#include <map>
#include <set>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"

std::string_view ComponentDeclaration::Text(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : std::string_view(it->second);
}

float ComponentDeclaration::Number(std::string_view key, float fallback) const {
    std::string_view text = Text(key);
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "0.5" is accepted, while "0.5s", " 0.5" and "+0.5" give the
    // fallback, as does a value out of range.
    return text.empty() || error != std::errc() || end != text.data() + text.size() ? fallback : value;
}

int ComponentDeclaration::Whole(std::string_view key, int fallback) const {
    std::string_view text = Text(key);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.5" stops at the point and so gives the fallback, not 2.
    return text.empty() || error != std::errc() || end != text.data() + text.size() ? fallback : value;
}

bool ComponentDeclaration::Flag(std::string_view key, bool fallback) const {
    std::string_view text = Text(key);
    if (text == "true") return true;
    if (text == "false") return false;
    // Matching is exact, so "True" or "1" also ends here.
    return fallback;
}

namespace {
using BuilderMap = std::map<std::string, ComponentRegistry::Builder, std::less<>>;

// Returns a fresh map each time, which lets ResetForTests discard registered and replaced builders
// alike.
BuilderMap EngineBuilders() {
    BuilderMap own;
    own["AudioSource"] = [](GameObject& go, const ComponentDeclaration& d) {
        auto* source = go.AddComponent<AudioSource>();
        source->loop = d.Flag("loop", false);
        source->volume = d.Number("volume", 1.0f);
    };
    own["ParticleSystem"] = [](GameObject& go, const ComponentDeclaration& d) {
        auto* particles = go.AddComponent<ParticleSystem>();
        particles->duration = d.Number("duration", 1.0f);
        particles->loop = d.Flag("loop", false);
    };
    return own;
}

BuilderMap& Builders() {
    // Built on first use, so Register works even when called during static initialisation.
    static BuilderMap builders = EngineBuilders();
    return builders;
}

// Types already warned about, so a missing builder logs once however often it is asked for.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}
}  // namespace

void ComponentRegistry::ResetForTests() {
    Builders() = EngineBuilders();
    Reported().clear();
}

void ComponentRegistry::Register(std::string type, Builder builder) { Builders()[std::move(type)] = std::move(builder); }

bool ComponentRegistry::Known(std::string_view type) { return Builders().find(type) != Builders().end(); }

bool ComponentRegistry::Build(GameObject& target, const ComponentDeclaration& declaration) {
    auto& builders = Builders();
    auto it = builders.find(declaration.type);
    if (it == builders.end()) {
        // insert reports true only for a name not yet in the set, which limits the warning to the
        // first request.
        if (Reported().insert(declaration.type).second)
            Log::Warning("ComponentRegistry: no builder for component '" + declaration.type + "', left out");
        return false;
    }
    it->second(target, declaration);
    return true;
}
