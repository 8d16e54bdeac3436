#pragma once
#include <functional>
#include <map>
#include <string>

// Reports that `hoplark --print-NAME` prints and exits with (configuration, course ...). Each runs
// after the data folder and services profile are set, without an engine.
class ProgramReports {
public:
    // The text, and false when the report could not be made (the program then exits non-zero).
    struct Printed {
        std::string text;
        bool ok = true;
    };
    using Report = std::function<Printed()>;
    static void Register(const std::string& name, Report report);
    static const Report* Find(const std::string& name);
    static std::string Names();

private:
    static std::map<std::string, Report>& Table();
};
