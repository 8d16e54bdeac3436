/*
 * Keeps plain pointers to the registered cameras and blenders in order of registration, and picks
 * the main and live ones by a fresh scan at each call. It owns none of them, so each must be
 * removed before it is destroyed.
 */
#include "engine/CameraSystem.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "engine/VirtualCameraBlender.h"

namespace {
// A repeated add keeps the old place in the list; a second entry would make a blender run twice in
// one Apply.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

void CameraSystem::Add(Camera* camera) { AddOnce(cameras, camera); }
void CameraSystem::Remove(Camera* camera) { std::erase(cameras, camera); }
void CameraSystem::Add(VirtualCamera* camera) { AddOnce(virtualCameras, camera); }
void CameraSystem::Remove(VirtualCamera* camera) { std::erase(virtualCameras, camera); }
void CameraSystem::Add(VirtualCameraBlender* blender) { AddOnce(blenders, blender); }
void CameraSystem::Remove(VirtualCameraBlender* blender) { std::erase(blenders, blender); }

Camera* CameraSystem::Main() const {
    for (Camera* c : cameras) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

VirtualCamera* CameraSystem::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras) {
        // Priorities 10, 10 and 5 with stamps 3, 5 and 9 pick the second: the stamp counts only
        // between equal priorities.
        if (!best || v->Priority() > best->Priority() ||
            (v->Priority() == best->Priority() && v->RaisedStamp() > best->RaisedStamp())) {
            best = v;
        }
    }
    return best;
}

void CameraSystem::Apply(float seconds) {
    // A blender changes no registration, so the list is stable during the pass.
    for (VirtualCameraBlender* b : blenders) b->Apply(seconds);
}
