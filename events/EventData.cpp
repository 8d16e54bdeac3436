#include "events/EventData.h"

#include "core/KVDebug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

void EventData::Awake() { Instance = this; }

void EventData::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void EventData::OnStart() {
    if (started) return;
    started = true;
    SceneManager::DontDestroyOnLoad(&gameObject());
    KVDebug::Log("EventData:: OnStart()");
}
