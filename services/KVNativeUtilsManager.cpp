/*
 * Passes each query straight to BuildKind or Device and keeps no result.
 */
#include "services/KVNativeUtilsManager.h"

#include "engine/Device.h"
#include "platform/BuildKind.h"

bool KVNativeUtilsManager::IsInHouseDevBuild() { return BuildKind::IsInHouseDevBuild(); }

int KVNativeUtilsManager::SystemAPIVersion() { return Device::ApiLevel(); }
