/*
 * Maps type names to hook builders and gives a controller its own hook instances. A controller may
 * be shared and is const, so WithHooks adds hooks only to a copy. The tables are function-local
 * statics created on first use, so registering during static initialization works.
 */
#include "engine/AnimatorHookRegistry.h"

#include <map>
#include <set>

#include "engine/Log.h"

namespace {
std::map<std::string, AnimatorHookRegistry::Builder, std::less<>>& Builders() {
    static std::map<std::string, AnimatorHookRegistry::Builder, std::less<>> builders;
    return builders;
}

std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}
}  // namespace

void AnimatorHookRegistry::Register(std::string type, Builder builder) { Builders()[std::move(type)] = std::move(builder); }

bool AnimatorHookRegistry::Known(std::string_view type) { return Builders().find(type) != Builders().end(); }

std::shared_ptr<AnimatorStateHook> AnimatorHookRegistry::Build(const ComponentDeclaration& declaration) {
    auto it = Builders().find(declaration.type);
    if (it == Builders().end()) {
        // insert reports true only for a name not seen before, which limits the warning to one per
        // type.
        if (Warned().insert(declaration.type).second)
            Log::Warning("AnimatorHookRegistry: unknown hook type '" + declaration.type + "'; left out");
        return nullptr;
    }
    return it->second(declaration);
}

std::shared_ptr<const AnimatorController> AnimatorHookRegistry::WithHooks(
    const std::shared_ptr<const AnimatorController>& shared) {
    if (!shared) return shared;
    bool declared = false;
    for (const AnimatorStateDefinition& state : shared->states) declared = declared || !state.hookDeclarations.empty();
    if (!declared) return shared;
    // The copy duplicates the hooks vectors but not the hooks: those already attached remain
    // shared with the source. Its declarations stay too, so passing the result through again would
    // add a second set.
    auto own = std::make_shared<AnimatorController>(*shared);
    // Unknown types give null and are not stored, because the animator calls its hooks without a
    // null test.
    for (AnimatorStateDefinition& state : own->states)
        for (const ComponentDeclaration& declaration : state.hookDeclarations)
            if (std::shared_ptr<AnimatorStateHook> hook = Build(declaration)) state.hooks.push_back(std::move(hook));
    return own;
}

void AnimatorHookRegistry::ResetForTests() {
    Builders().clear();
    Warned().clear();
}
