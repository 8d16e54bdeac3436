/*
 * Puts a refused level text's details on one log line, leaving out whichever parts are empty.
 */
#include "runner/LevelReadError.h"

std::string LevelReadError::ToString() const {
    std::string line = file.empty() ? std::string("level text") : file;
    line += ":";
    if (!element.empty()) line += " " + element;
    if (!member.empty()) line += " member \"" + member + "\"";
    line += ": " + message;
    if (!text.empty()) line += " (text \"" + text + "\")";
    return line;
}
