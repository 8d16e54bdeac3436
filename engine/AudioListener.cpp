/*
 * Takes a snapshot of everything audible by walking the loaded scenes and turning each playing
 * source into voices, one for its main clip and one for each one-shot. AudioMixer::Update feeds
 * the list to the mixer.
 */
#include "engine/AudioListener.h"

#include "engine/AudioLowPassFilter.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
// Climbs from the object to its root; a disabled filter does not end the search, so an enabled one
// higher up still counts.
bool Filtered(const GameObject& go) {
    for (const GameObject* p = &go; p; p = p->GetParent()) {
        auto* filter = p->GetComponent<AudioLowPassFilter>();
        if (filter && filter->IsActiveAndEnabled()) return true;
    }
    return false;
}
}  // namespace

std::vector<AudioListener::Voice> AudioListener::Voices() {
    std::vector<Voice> out;
    std::vector<Scene*> scenes = SceneManager::GetLoadedScenes();
    if (Scene* persistent = SceneManager::PersistentScene()) scenes.push_back(persistent);
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (AudioSource* source : root->GetComponentsInChildren<AudioSource>()) {
                if (!source->IsActiveAndEnabled() || !source->isPlaying()) continue;
                // A muted source is still listed, at volume 0, so the mixer can keep carrying its
                // time forward.
                float heard = source->mute ? 0.0f : source->volume * volume;
                std::string path = source->gameObject().GetPath();
                bool filtered = Filtered(source->gameObject());
                if (source->isPlayingClip()) {
                    out.push_back(Voice{path, source->clip()->name, heard, source->pitch, source->time(), false, filtered,
                                         source->loop, source->clip()->length});
                }
                // One-shots scale the source's level: source volume 0.5, listener volume 0.8 and
                // scale 0.5 give 0.2.
                for (const auto& v : source->OneShots()) {
                    out.push_back(Voice{path, v.clip->name, heard * v.volumeScale, source->pitch, v.time, true, filtered, false,
                                         v.clip->length});
                }
            }
        }
    }
    return out;
}
