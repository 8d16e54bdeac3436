#pragma once

// The window's SDL, opened on the first call into it, so that a program that never opens a window maps
// none of the display, sound and input libraries SDL links. The program does not link SDL: SdlLibrary.cpp
// defines each SDL function the window and its GUI call, forwarding to the opened library; with no
// library they answer as SDL does on failure and SDL_GetError says why. Safe on any thread.
class SdlLibrary {
public:
    // The library's function of that name; null when the library or the name is missing (logged once).
    static void* Symbol(const char* name);
    // Why the library could not be opened; "" once it is.
    static const char* OpenError();
};
