/*
 * Pairs a log message with its type and formats both as one line, such as ">Error : disk full".
 */
#pragma once
#include <string>

// One captured log line of the editor's log window.
struct RELog {
    enum class LType { Error, Assert, Warning, Log, Exception };
    LType type = LType::Log;
    std::string Message;

    static const char* TypeName(LType type) {
        switch (type) {
            case LType::Error: return "Error";
            case LType::Assert: return "Assert";
            case LType::Warning: return "Warning";
            case LType::Log: return "Log";
            case LType::Exception: return "Exception";
        }
        // Reached only by a value outside the enum; with no default case, compilers can warn about
        // an unhandled new type.
        return "Log";
    }
    // ">{type} : {message}"
    std::string ToString() const { return std::string(">") + TypeName(type) + " : " + Message; }
};
