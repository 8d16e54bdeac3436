#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AnimatorController.h"
#include "engine/ComponentDeclaration.h"
#include "engine/TestResets.h"

// Builders of the animator state hooks asset templates may name, by type name. The game registers
// its hooks before the models that name them are built. Main thread.
class AnimatorHookRegistry {
public:
    using Builder = std::function<std::shared_ptr<AnimatorStateHook>(const ComponentDeclaration& declaration)>;

    // Replaces an earlier builder of that name.
    static void Register(std::string type, Builder builder);
    static bool Known(std::string_view type);
    // The hook declared, or null (logged once per type) for an unknown type.
    static std::shared_ptr<AnimatorStateHook> Build(const ComponentDeclaration& declaration);
    // The controller itself when no state declares hooks; otherwise a copy with the declared hooks
    // built anew, so every animator keeps its own hook fields.
    static std::shared_ptr<const AnimatorController> WithHooks(const std::shared_ptr<const AnimatorController>& shared);
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, AnimatorHookRegistry, &AnimatorHookRegistry::ResetForTests);
