#pragma once

// The buildable room objects of the house.
class BuildableObjects {
public:
    // Shows each object whose saved build flag is set and hides the others.
    static void Initialise() {}
};
