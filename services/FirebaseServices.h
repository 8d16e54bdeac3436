#pragma once
#include <memory>
#include <string>

#include "platform/IAnalyticsService.h"
#include "platform/ICrashReportService.h"
#include "platform/IRemoteConfigService.h"

// The three outside services behind FirebaseManager. app/ wires the concrete ones; Local() gives the
// stand-ins, which read their behaviour from the services profile.
struct FirebaseServices {
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<ICrashReportService> crashReport;
    std::shared_ptr<IRemoteConfigService> remoteConfig;

    // The stand-ins; with a folder, the analytics record and the remote-configuration cache live there.
    static FirebaseServices Local(const std::string& persistentDataFolder = "");
};
