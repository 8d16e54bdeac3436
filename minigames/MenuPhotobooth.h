#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"
#include "frontend/IMenu.h"
#include "frontend/PooledScrollRect.h"
#include "core/records/CosmeticType.h"

class PhotoBooth;

// The photo booth screen: the current pet in one of three poses over a background, stickers from five
// category lists placed, dragged, pinched to size and dropped on a bin, and the framed picture shared.
// Poses 2 and 3 are locked behind a condition (PhotoboothPoses); a locked pose explains it and blocks
// sharing. Leaving runs the minigames' interstitial rule. Positions are screen pixels (canvas units at
// scale 1). Main thread.
class MenuPhotobooth : public IMenu {
public:
    // A placed sticker and its touch handler: the first finger drags it, a second finger on it pinches.
    class Cosmetic : public PointerEventHandler {
    public:
        MenuPhotobooth* screen = nullptr;
        CosmeticType type = CosmeticType::Hat;
        std::string picture;
        Ref<Image> image;
        void OnPointerDown(const PointerEventData& e) override;
        void OnDrag(const PointerEventData& e) override;
        void OnPointerUp(const PointerEventData& e) override;
    };

    // The pet's drag handle: the first finger's press moves it to the touch, a drag moves it up and
    // down between -0.5 and 1 half canvas heights from its origin. Other fingers are ignored.
    class PetHandle : public PointerEventHandler {
    public:
        Vector2 origin;
        void OnPointerDown(const PointerEventData& e) override;
        void OnDrag(const PointerEventData& e) override;
        void ResetToOrigin();

    private:
        void MoveTo(Vector2 point);
    };

    static constexpr const char* ShareSubject = "I took a photo with my pet! Come play Hoplark and you can too!";
    static constexpr const char* ScreenshotName = "photoboothScreenshot1.png";
    static constexpr float MinScale = 1.0f, MaxScale = 3.0f;
    // Pinch distance change per unit of scale.
    static constexpr float PinchPerScale = 20.0f;
    // A dragged sticker sits this far below the finger.
    static constexpr float DragOffset = 60.0f;
    static constexpr float LockedSlideSeconds = 1.0f;
    // Largest side of a shared picture, pixels.
    static constexpr int MaxShareSide = 4096;

    Ref<PhotoBooth> photoBoothData;
    CosmeticType currentType = CosmeticType::Hat;
    std::vector<std::string> currentList;
    // The sticker strip: one row of PhotoboothCard scrolling horizontally; cardRow is its content, which
    // slides out while a locked pose shows. Its horizontal scrolling doubles as "no slide running".
    Ref<PooledScrollRect> pooledScrollRect;
    Ref<RectTransform> cardRow;

    Ref<Button> hatsButton, glassesButton, ribbonsButton, miscButton, backgroundsButton, closeButton, shareButton,
        changePoseLeft, changePoseRight;
    // Placed stickers go under their category's parent, at the template's position.
    std::array<Ref<GameObject>, 4> parents;
    std::array<Vector2, 4> templatePositions{};
    std::array<Vector2, 4> templateSizes{};
    std::map<CosmeticType, std::vector<Ref<Cosmetic>>> pooledCosmeticList;
    Ref<Cosmetic> currentButton;
    Ref<GameObject> deleteBin;
    Ref<Image> backgroundImage;
    float zoomDelta = 0.0f, previousZoomDelta = 0.0f;

    int currentPose = 1;
    int shownPet = -1;
    Ref<GameObject> petObject, petRenderParent, petRenderHolder, petDragger, eolPetHolder;
    Ref<PetHandle> petHandle;
    Ref<Camera> petPoseCamera;
    std::string previousPath;
    // The clip the shown pet plays ("Pose2" to "Pose4").
    std::string petClip;

    Ref<GameObject> unlockWindowPanel, petRenderMask, lockedButtonHolder;
    Ref<Image> unlockWindowImage1, unlockWindowImage2;
    Ref<Label> unlockWindowInstructions;
    // The condition pictures, indexed as the pose table gives them.
    std::vector<std::string> unlockSprites;

    Ref<RectTransform> screenshotRect;
    Ref<GameObject> bottomPanelParent;
    float cachedTime = 0.0f;
    bool closing = false;
    // Leave routines run to their close, pictures written, for checks.
    int leaves = 0;
    int shares = 0;

    // Binds the buttons (once).
    void SetUp();
    void Show() override;
    void OnBackButtonPressed() override;

    void ShowSubMenu(CosmeticType type);
    // Shows a pet model in the pose; without setUp the current pet. A camera given renders into its
    // target texture (the event shop's pose pictures) instead of the booth's pose camera.
    void CreateCharacterModels(bool setUp, int characterID, int pose, Camera* camera = nullptr);
    void SetPetAnimation(int pose, Camera* camera = nullptr);
    bool GetPoseUnlockkCondition(int charID, int pose);
    void CheckIfPosesUnlocked(int pose);
    void ChangePose(int step);
    // A card was tapped: places (or brings back) its sticker.
    void SetItemImage(const std::string& picture);
    Cosmetic* GetCosmetic(CosmeticType type, const std::string& picture);
    Cosmetic* CreateCosmetic(CosmeticType type, const std::string& picture);
    void ShareAndDownloadOnClick();
    Routine TakeScreenshotAndShare();
    // The picture's rectangle in screen pixels: full width, from scale × (canvas height − frame height)
    // up, scale × frame height high; clamped to the captured picture by the crop.
    static Texture2D CropFramed(const Texture2D& screen, float scale, float canvasHeight, float frameHeight);
    // Written whole into the user folder's cache under its one fixed name.
    static bool WriteShared(const Texture2D& picture);

    // Every placed sticker of a category, shown or hidden.
    const std::vector<Ref<Cosmetic>>& Placed(CosmeticType type) { return pooledCosmeticList[type]; }
    bool ShareEnabled() const;
    // The strip scrolls horizontally: no slide is running, so sharing and leaving may go on.
    bool ListScrolls() const;

private:
    Routine LeaveRoutine();
    Routine ShowLockedScreen(bool locked);
    void SetListScrolls(bool on);
    void OnModelLoaded(std::uint64_t request, GameObject* model, const std::string& path, int pose, Camera* camera);
    Routine RenderPose(Ref<Camera> camera);
    void RenderNow(Camera* camera);
    // Another camera rendering the booth's pet (the event shop's) takes the pose camera's place and lens.
    void FrameLikePoseCamera(Camera& camera) const;
    void Close();
    bool bound = false;
    std::uint64_t modelRequest = 0;
    RoutineHandle poseRoutine = 0, listRoutine = 0;
};
