#pragma once
#include <string>

// The built-in course as text: every location with its published segments in table order, each
// with its speed window and its tiles. Reads and parses the two level resources synchronously
// (a tool and CI report, not for the running game); a text that fails gives its error line and
// clears `loaded`.
class KVCourseReport {
public:
    static std::string PrintCourse(bool* loaded = nullptr);
};
