/*
 * Builds the local services behind shared pointers, so copies of the returned struct keep using
 * the same three objects.
 */
#include "services/FirebaseServices.h"

#include "platform/LocalAnalyticsService.h"
#include "platform/LocalCrashReportService.h"
#include "platform/LocalRemoteConfigService.h"

FirebaseServices FirebaseServices::Local(const std::string& persistentDataFolder) {
    auto analytics = std::make_shared<LocalAnalyticsService>();
    auto remoteConfig = std::make_shared<LocalRemoteConfigService>();
    if (!persistentDataFolder.empty()) {
        analytics->SetPersistentDataFolder(persistentDataFolder);
        remoteConfig->SetPersistentDataFolder(persistentDataFolder);
    }
    // The values fill the struct by position, in the order its members are declared.
    return {analytics, std::make_shared<LocalCrashReportService>(), remoteConfig};
}
