/*
 * Plays a burst of reward particles from a copy of a template and, for the two EOL versions,
 * counts the coin text up as particles finish. The static call finds the scene's service and hands
 * over to SetTemplate, which copies the template while inactive, fills in the settings, connects
 * the text handlers and only then activates the copy. The running count lives in
 * TempData::coinBurstTempCoins, which is shared, while the final text comes from the save data.
 */
#include "frontend/RewardBurst.h"

#include <cmath>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "frontend/UIBurstParticles.h"

namespace {
// "N0" in en-GB: thousands separated by commas, no decimals.
std::string FormatN0(long long value) {
    // Digits are copied from the left, and a comma follows when the number of digits still to come
    // is a multiple of three: 1234567 becomes 1,234,567.
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<std::size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return value < 0 ? "-" + out : out;
}

// An inactive copy of the template under the template's parent.
UIBurstParticles* CloneTemplate(const UIBurstParticles& source) {
    const GameObject& from = source.gameObject();
    GameObject* go = GameObject::Instantiate(Prefab{from.GetName(),
                                                    [&](GameObject& clone) {
                                                        // Switched off before the particle component is
                                                        // added, so the copy stays inactive until
                                                        // SetTemplate has filled it in.
                                                        clone.SetActive(false);
                                                        if (auto* rt = from.GetComponent<RectTransform>()) {
                                                            auto* copy = clone.AddComponent<RectTransform>();
                                                            copy->anchorMin = rt->anchorMin;
                                                            copy->anchorMax = rt->anchorMax;
                                                            copy->pivot = rt->pivot;
                                                            copy->sizeDelta = rt->sizeDelta;
                                                        }
                                                        clone.GetTransform().localPosition = from.GetTransform().localPosition;
                                                        clone.AddComponent<UIBurstParticles>()->CopySettingsFrom(source);
                                                    }},
                                             from.GetParent());
    return go ? go->GetComponent<UIBurstParticles>() : nullptr;
}
}  // namespace

void RewardBurst::SpawnRewardBurst(GameObject* start, GameObject* end, RewardBurstVersions version, Vector2 size,
                                   const std::string& sprite, int amount, Label* label) {
    RewardBurst* service = Instance.Get();
    // Without a service or template the call only logs, so the label is left as it was.
    if (!service || !service->template_) {
        Log::Warning("RewardBurst: no reward burst service with a template in the scene; burst not shown");
        return;
    }
    service->SetTemplate(start, end, version, size, sprite, amount, label);
}

void RewardBurst::SetTemplate(GameObject* start, GameObject* end, RewardBurstVersions version, Vector2 size,
                              const std::string& sprite, int amount, Label* label) {
    if (!template_) return;
    UIBurstParticles* clone = CloneTemplate(*template_);
    if (!clone) return;
    cachedParticle = clone;
    clone->startPoint = start;
    clone->particleCount = amount;
    clone->particleSize = size;
    clone->endPoint = end;
    clone->particleSprite = sprite;
    clone->targetText = label;

    bool counts = false;
    int counted = 0;
    switch (version) {
        case RewardBurstVersions::DailyReward:
            // Ten or more particles get the fixed radius and timings; nine or fewer keep the
            // template's values and are drawn at twice the given size.
            if (amount > 9) {
                clone->burstMaxRadius = 0.25f;
                clone->burstTime = 0.3f;
                clone->afterBurstWaitTime = 0.2f;
            } else {
                clone->particleSize = size * 2.0f;
            }
            break;
        case RewardBurstVersions::EOLAdWatched:
            clone->burstMaxRadius = 0.25f;
            clone->burstTime = 0.3f;
            clone->afterBurstWaitTime = 0.2f;
            counts = true;
            counted = TempData::currentMultipliedCoins;
            break;
        case RewardBurstVersions::EOLNoAdWatched:
            counts = true;
            counted = TempData::coinsCollectedOnRun;
            break;
    }
    if (counts) {
        // The count starts below the saved total by the coins being shown, so the save must
        // already include them for it to end there. With 1500 saved, 100 counted and 8 particles,
        // it starts at 1400 and each particle adds 12.5.
        TempData::coinBurstTempCoins = static_cast<float>(SaveData::Coins() - counted);
        // The handlers run later, when the label or this service may be gone, so they hold
        // references that they test before use.
        Ref<Label> text(label);
        Ref<RewardBurst> self(this);
        // A burst of no particles gets a share of 0 instead of a division by zero.
        float share = amount != 0 ? static_cast<float>(counted) / static_cast<float>(amount) : 0.0f;
        clone->onParticleFinished.Connect([text, self, share] {
            TempData::coinBurstTempCoins += share;
            // Rounded down for display only; the fraction stays in the running count, so 1412.5
            // shows as 1,412 and the next particle brings 1,425.
            if (text) text->text = FormatN0(static_cast<long long>(std::floor(TempData::coinBurstTempCoins)));
            if (self) self->StartRoutine(self->PulseIcon(self->endPoint, {1.3f, 1.3f, 1.3f}));
        });
        clone->onFinished.Connect([text] {
            // Writes the saved total itself, so rounding in the summed shares does not remain on
            // screen.
            if (text) text->text = FormatN0(SaveData::Coins());
        });
    }
    // Comes last, so the burst becomes active with its settings and handlers in place.
    clone->gameObject().SetActive(true);
}

Routine RewardBurst::PulseIcon(Ref<GameObject> icon, Vector3 size) {
    // An icon already at 1.3 or more is left alone.
    if (!icon || icon->GetTransform().localScale.x >= 1.3f) co_return;
    float t = 0.0f;
    while (t < 1.0f) {
        // The factor 10 makes the pulse last about a tenth of a second. Time is added before the
        // scale is set, so the last pass has a factor of 1 and leaves the icon at exactly scale
        // one.
        t += TempData::deltaTime * 10.0f;
        float f = Mathf::Clamp01(t);
        // Tested on every pass, since the icon can be destroyed while the routine waits for the
        // next frame.
        if (!icon) co_return;
        icon->GetTransform().localScale = size + (Vector3::one() - size) * f;
        co_await NextFrame();
    }
}
