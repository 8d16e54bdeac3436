/*
 * The answer is fixed when this source is compiled, so it cannot change at run time.
 */
#include "platform/BuildKind.h"

bool BuildKind::IsInHouseDevBuild() {
#ifdef HOPLARK_DEV_BUILD
    return true;
#else
    return false;
#endif
}
