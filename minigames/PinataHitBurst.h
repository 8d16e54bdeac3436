#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class Image;

// The stand-in for the pinata's hit particles: confetti pieces that fly out from the burst's centre
// and fade. Play starts it again from the beginning; between bursts the pieces are hidden. Game time.
class PinataHitBurst : public Component {
public:
    float duration = 0.4f;  // seconds
    float reach = 260.0f;   // canvas units the pieces fly
    // Children of the burst's object, spread evenly around its centre.
    std::vector<Ref<Image>> pieces;

    void Play();
    bool IsPlaying() const { return playing; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Place(float progress);
    void HidePieces();
    float elapsed = 0.0f;
    bool playing = false;
};
