#pragma once
#include <map>
#include <string>

// What the headless script player can see and do on the photo booth screen:
//   call photobooth pinch FACTOR   a second finger (pointer 1) goes down 40 px right of the last touched
//                                  sticker and moves out to FACTOR times that distance, one step a frame,
//                                  through the pointer path, then lifts (FACTOR 0.1-10)
//   print photobooth                pet, pose, clip, locked, instructions, share, stickers, scale, shared-file,
//                                   closing, leaves
//   expect photobooth pose|pet|clip|locked|instructions|share|stickers|scale|shared-file|closing|leaves VALUE
// Registered once by the program. Main thread.
class PhotoboothScriptHooks {
public:
    static void Register();
    static std::map<std::string, std::string> Fields();
};
