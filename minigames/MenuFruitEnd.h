#pragma once

// The fruit-slicing end screen.
class MenuFruitEnd {
public:
    // Logs the button, hides the end screen and loads "Main".
    void ReturnToMain();
};
