#include "services/KVNativeUtilsManager.h"

#include "engine/Device.h"

bool KVNativeUtilsManager::IsInHouseDevBuild() {
#ifdef HOPLARK_DEV_BUILD
    return true;
#else
    return false;
#endif
}

int KVNativeUtilsManager::SystemAPIVersion() { return Device::ApiLevel(); }
