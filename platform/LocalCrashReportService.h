#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/ICrashReportService.h"

// The crash-report stand-in: keeps custom keys and log lines in memory (nothing crashes here to
// report them with), readable by tests.
class LocalCrashReportService : public ICrashReportService {
public:
    void SetCustomKey(const std::string& key, const std::string& value) override { keys[key] = value; }
    void Log(const std::string& line) override { lines.push_back(line); }

    const std::map<std::string, std::string>& Keys() const { return keys; }
    const std::vector<std::string>& Lines() const { return lines; }

private:
    std::map<std::string, std::string> keys;
    std::vector<std::string> lines;
};
