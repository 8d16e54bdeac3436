#pragma once
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "frontend/ICardBase.h"

class MenuPhotobooth;

// A card of the photo booth's sticker strip (a PooledScrollRect): shows sticker Index of the screen's
// current list, or hides past its end; sits half a canvas width right of its slot and sinks along a
// curve away from the strip's centre; a tap places its sticker. Canvas units; main thread.
class PhotoboothCard : public ICardBase {
public:
    // How far a card sinks at one canvas width from the strip's centre; the drop grows with the square.
    static constexpr float SinkDepth = 80.0f;

    Ref<Image> itemImage;
    Ref<Button> spawnObject;
    Ref<MenuPhotobooth> screen;

    void UpdateCard(Vector2 anchoredPosition, int index) override;
    void UpdateContent() override;
    void UpdatePosition(float distanceToCentre) override;
    // The tap: the screen places this card's sticker.
    void SetItemImage();
    // The card's height change at this distance from the strip's centre (negative: down); none on a
    // canvas of no width.
    static float Sink(float distanceToCentre, float canvasWidth);

protected:
    void Start() override;

private:
    float restingY = 0.0f;
};
