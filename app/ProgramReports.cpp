/*
 * Keeps named reports in one table created on first use, so other code may register even from
 * static initialisers.
 */
#include "app/ProgramReports.h"

std::map<std::string, ProgramReports::Report>& ProgramReports::Table() {
    static std::map<std::string, Report> table;
    return table;
}

// Registering a name again replaces its earlier report.
void ProgramReports::Register(const std::string& name, Report report) { Table()[name] = std::move(report); }

const ProgramReports::Report* ProgramReports::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::string ProgramReports::Names() {
    std::string names;
    for (const auto& [name, report] : Table()) names += (names.empty() ? "" : ", ") + name;
    return names;
}
