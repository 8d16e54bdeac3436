#pragma once
#include <array>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "frontend/MiniGameMenu.h"

class Image;
class MenuPetHealth;
class RectTransform;
class SwipeInputButton;

// The cold treatment: pour three flavours in the order the recipe cups show. Three right ones win;
// any wrong one draws a new recipe after the third pour. Main thread.
class FluMinigame : public MiniGameMenu {
public:
    enum class MedicineType { Rasberry = 0, Strawberry = 1, Apple = 2, Lemon = 3, Orange = 4, Pickle = 5 };
    static constexpr int MedicineCount = 6;
    static constexpr int StepCount = 3;
    static constexpr float PourSeconds = 1.5f;
    // Canvas units the medicine bottle waits left of its home.
    static constexpr float BottleOffset = 500.0f;

    struct TaskCups {
        Ref<Image> water;
        Ref<Image> icon;
        Ref<Image> passOrFail;
        bool isCorrect = false;
    };

    std::array<TaskCups, StepCount> taskCups;
    std::array<Ref<SwipeInputButton>, MedicineCount> medicine;
    std::array<Ref<RectTransform>, MedicineCount> medicineRects;
    Ref<RectTransform> pouringCup;
    Ref<RectTransform> medicineBottle;
    std::array<std::string, MedicineCount> medicineIcons;
    std::array<std::string, 2> passOrFaileSprites{"MedicineWrong", "MedicineRight"};
    std::array<std::string, 2> pouringLiquidSprites{"PourStream1", "PourStream2"};
    std::array<Color, MedicineCount> medicineColours{};
    // Their common parent is the result cup.
    std::array<Ref<Image>, StepCount> resultCupLayers;
    Ref<Image> pouringCupIcon, pouringCupWater, pouringCupStream;
    std::array<Vector3, MedicineCount> originalCupPositions{};
    Vector3 originalBottlePosition, originalResultsPosition;
    MedicineType currentMedicineType = MedicineType::Rasberry;
    std::array<int, StepCount> currentSolution{};
    int currentMedicineStep = 0;
    bool animating = false;
    Ref<MenuPetHealth> healthScreen;

    void Initialise() override;
    void Show() override;
    void Hide() override;
    void ShowHelp(GameObject* helperHand) override;

    void RandomiseMedicine();
    Routine Pour();

    // Bottle input, canvas units; the bindings of Initialise call these for the first finger.
    void OnBottleDown(int bottle);
    void OnBottleDrag(int bottle, Vector3 canvasPoint);
    void OnBottleUp(int bottle);

private:
    GameObject* ResultCup() const;
    Routine WinSequence();
};
