#pragma once
#include <functional>
#include <map>
#include <string>

// Reports that `hoplark --print-NAME` prints and exits with (configuration, course ...). Each runs
// after the data folder and services profile are set, without an engine.
class ProgramReports {
public:
    using Report = std::function<std::string()>;
    static void Register(const std::string& name, Report report);
    static const Report* Find(const std::string& name);
    static std::string Names();

private:
    static std::map<std::string, Report>& Table();
};
