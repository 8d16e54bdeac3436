#pragma once
#include "engine/Component.h"
#include "engine/Material.h"

// The daily-word letter pickup's look: its material's main texture is the picture of the letter it
// stands for ("Letters/" and the letter as written in the word). Main thread.
class DailyTaskLetter : public Component {
public:
    Material LetterMaterial;
};
