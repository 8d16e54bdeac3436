#include "services/KVNativeUtilsManager.h"

bool KVNativeUtilsManager::IsInHouseDevBuild() {
#ifdef HOPLARK_DEV_BUILD
    return true;
#else
    return false;
#endif
}
