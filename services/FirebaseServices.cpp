#include "services/FirebaseServices.h"

#include "services/LocalAnalyticsService.h"
#include "services/LocalCrashReportService.h"
#include "services/LocalRemoteConfigService.h"

FirebaseServices FirebaseServices::Local(const std::string& persistentDataFolder) {
    auto analytics = std::make_shared<LocalAnalyticsService>();
    auto remoteConfig = std::make_shared<LocalRemoteConfigService>();
    if (!persistentDataFolder.empty()) {
        analytics->SetPersistentDataFolder(persistentDataFolder);
        remoteConfig->SetPersistentDataFolder(persistentDataFolder);
    }
    return {analytics, std::make_shared<LocalCrashReportService>(), remoteConfig};
}
