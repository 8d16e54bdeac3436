#pragma once
#include <string>

// The outside crash-report service: custom keys and log lines attached to the next crash report.
class ICrashReportService {
public:
    virtual ~ICrashReportService() = default;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& line) = 0;
};
