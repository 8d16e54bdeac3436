#pragma once
#include <string>

// Why a level text was refused: where (file, element, member), what stood there and why.
struct LevelReadError {
    std::string file;
    // Path of the element, for example `Tiles[3] "City Run 2"` or `Segments[0]`; empty for the document.
    std::string element;
    std::string member;
    // The offending text, cut to a readable length.
    std::string text;
    std::string message;

    // One log line: `ServerData_tiles: Tiles[3] "City Run 2" member "Type": unknown name (text "Straight")`.
    std::string ToString() const;
};
