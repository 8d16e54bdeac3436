#pragma once
#include <array>
#include <string>

#include "engine/Vector3.h"

// What the player sees, without a window: the live camera's pose, the pet's box on the screen and the
// shapes in view by kind. A shape is in view when its box, projected, reaches into the screen in front
// of the camera (what stands in front of it is not considered; the pet is not visible under an opaque
// interface rectangle over its box's middle). The pet is the house's while the
// house is the top menu, else the run's while a run's pet exists.
//   print view
//   expect view pet-visible | pet-height MIN MAX | shows course|obstacle|coin|power-up|prop|pet
// (pet-height: the pet box's share of the screen height, MIN and MAX fractions 0..1).
// It also places the script's `touch PATH`: the middle of the object's box on the screen, failing
// when that is off screen, behind the camera or under an opaque interface rectangle.
class ViewReport {
public:
    enum Kind { Course, Obstacle, Coin, PowerUp, Prop, Pet, Other, KindCount };
    static constexpr std::array<const char*, KindCount> KindNames{"course", "obstacle", "coin", "power-up",
                                                                  "prop", "pet", "other"};

    struct View {
        bool camera = false;
        Vector3 position, forward;
        float fieldOfView = 0.0f;
        bool petFound = false, petVisible = false, petCovered = false;
        std::string petName;
        // The pet's box in screen fractions (0..1, origin bottom left), cut to the screen.
        float petLeft = 0, petRight = 0, petBottom = 0, petTop = 0;
        std::array<int, KindCount> visible{};
    };

    static View Take();
    static std::string Print(const View& view);
    static void Register();
};
