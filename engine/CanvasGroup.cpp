/*
 * Folds the settings of the enabled groups from an object upwards into one answer; with no group,
 * everything is allowed at full alpha.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace {
template <typename Fn>
void ForGroups(const GameObject& object, Fn fn) {
    for (const GameObject* go = &object; go; go = go->GetParent()) {
        bool stop = false;
        // The stop waits until the object's groups are all visited, so ignoreParentGroups cuts off
        // parents but not neighbours on the same object.
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // 0.5 inside 0.5 gives 0.25.
    ForGroups(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}
