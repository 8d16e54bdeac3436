#include "minigames/PhotoboothSceneBuilder.h"

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "frontend/PooledScrollRect.h"
#include "frontend/ScreenParts.h"
#include "minigames/MenuPhotobooth.h"
#include "minigames/PhotoboothCard.h"
#include "minigames/PhotoboothPoses.h"

using namespace ScreenParts;

namespace {
// The pet's picture: 600 x 700 canvas units, rendered at 480 x 560 pixels.
constexpr int PetTextureWidth = 480, PetTextureHeight = 560;
// Where the posed pet stands, world units: far below every scene's view, so only the pose camera sees it.
constexpr Vector3 StagePosition{0.0f, -5000.0f, 0.0f};
// The pose camera's place from the stage, looking at the pet's middle: in front, a little to its right
// and above (the pets face +z and stand about 1.1 high).
constexpr Vector3 CameraOffset{1.1f, 1.0f, 2.9f};
constexpr Vector3 LookAtOffset{0.0f, 0.55f, 0.0f};
constexpr float CameraFieldOfView = 30.0f;
constexpr float FrameBottom = 550.0f, FrameHeight = 1920.0f - FrameBottom;
// Cards in the strip's pool: more than fit across the screen at once.
constexpr int CardCount = 10;
constexpr float CardWidth = 120.0f, CardGap = 13.0f;

Button* Labelled(const char* name, GameObject* parent, Vector2 centre, Vector2 size, const char* text) {
    Button* button = MakeButton(name, parent, centre, size);
    Label* label = MakeLabel("Text", &button->gameObject(), centre, {size.x - 10.0f, 60.0f});
    label->text = text;
    return button;
}
}  // namespace

void PhotoboothSceneBuilder::Build(MenuPhotobooth& booth) {
    GameObject* panel = booth.Panel.Get();
    // The framed picture: everything the share captures lies in it, from the top of the screen down to
    // just above the bottom panel (the capture takes the frame's height from the top).
    GameObject* frame = Box("ScreenshotRect", panel, {540.0f, FrameBottom + FrameHeight / 2.0f}, {1080.0f, FrameHeight});
    booth.screenshotRect = frame->GetComponent<RectTransform>();
    booth.backgroundImage = Picture("BackgroundImage", frame, {540.0f, FrameBottom + FrameHeight / 2.0f}, {1080.0f, FrameHeight});
    booth.backgroundImage->color = Color(0.95f, 0.9f, 0.8f, 1.0f);
    // The stage is a root of its own, not under the panel: the event shop renders the booth's pet while
    // the booth's panel is hidden.
    GameObject* render = GameObject::Create("PetRenderParent");
    render->GetTransform().localPosition = StagePosition;
    booth.petRenderParent = render;
    booth.petRenderHolder = GameObject::Create("PetRenderHolder", render);
    // The posed pet's picture is its own drag handle; the stickers, drawn later, take touches first.
    GameObject* pet = Box("PetRender", frame, {540.0f, 1050.0f}, {600.0f, 700.0f});
    RawImage* petPicture = pet->AddComponent<RawImage>();
    petPicture->color = Color::white();
    booth.petHandle = pet->AddComponent<MenuPhotobooth::PetHandle>();
    booth.petHandle->origin = {540.0f, 1050.0f};
    petPicture->texture = std::make_shared<RenderTexture>(PetTextureWidth, PetTextureHeight);
    GameObject* camera = GameObject::Create("PetPoseCamera", render);
    camera->GetTransform().localPosition = CameraOffset;
    camera->GetTransform().LookAt(StagePosition + LookAtOffset);
    booth.petPoseCamera = camera->AddComponent<Camera>();
    booth.petPoseCamera->fieldOfView = CameraFieldOfView;
    booth.petPoseCamera->targetTexture = petPicture->texture;
    booth.petDragger = pet;
    booth.petRenderMask = &Picture("PetRenderMask", frame, {540.0f, 1050.0f}, {600.0f, 700.0f})->gameObject();
    booth.petRenderMask->GetComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    booth.petRenderMask->SetActive(false);
    const char* parentNames[] = {"HatParent", "GlassesParent", "RibbonParent", "MiscParent"};
    const Vector2 starts[] = {{540.0f, 1450.0f}, {540.0f, 1250.0f}, {540.0f, 1100.0f}, {760.0f, 900.0f}};
    const Vector2 sizes[] = {{260.0f, 180.0f}, {240.0f, 100.0f}, {160.0f, 100.0f}, {160.0f, 160.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
        booth.parents[i] = Box(parentNames[i], frame, {540.0f, 1150.0f}, {1080.0f, 1200.0f});
        booth.templatePositions[i] = starts[i];
        booth.templateSizes[i] = sizes[i];
    }

    // Over the frame, which covers the top bar's own close button; the capture hides it.
    booth.closeButton = MakeButton("CloseButton", panel, {1000.0f, 1850.0f}, {100.0f, 100.0f});
    booth.changePoseLeft = Labelled("ChangePoseLeft", panel, {90.0f, 1050.0f}, {140.0f, 180.0f}, "<");
    booth.changePoseRight = Labelled("ChangePoseRight", panel, {990.0f, 1050.0f}, {140.0f, 180.0f}, ">");

    GameObject* window = Box("UnlockWindowPanel", panel, {540.0f, 700.0f}, {960.0f, 220.0f});
    booth.unlockWindowPanel = window;
    Picture("UnlockWindowBack", window, {540.0f, 700.0f}, {960.0f, 220.0f})->color = Color(0.1f, 0.1f, 0.2f, 0.85f);
    booth.unlockWindowImage1 = Picture("UnlockWindowImage1", window, {160.0f, 700.0f}, {160.0f, 160.0f});
    booth.unlockWindowImage2 = Picture("UnlockWindowImage2", window, {330.0f, 700.0f}, {160.0f, 160.0f});
    booth.unlockWindowInstructions = MakeLabel("UnlockWindowInstructions", window, {700.0f, 700.0f}, {520.0f, 160.0f});
    window->SetActive(false);
    for (int i = 0; i < PhotoboothPoses::PictureCount; ++i) booth.unlockSprites.push_back("PoseUnlock" + std::to_string(i));

    GameObject* bottom = Box("BottomPanelParent", panel, {540.0f, 260.0f}, {1080.0f, 520.0f});
    booth.bottomPanelParent = bottom;
    booth.shareButton = Labelled("ShareButton", bottom, {840.0f, 480.0f}, {300.0f, 100.0f}, "Share");
    booth.lockedButtonHolder = Box("LockedButtonHolder", bottom, {840.0f, 480.0f}, {300.0f, 100.0f});
    Picture("LockedShare", booth.lockedButtonHolder.Get(), {840.0f, 480.0f}, {300.0f, 100.0f})->color = Color(0.4f, 0.4f, 0.4f, 0.9f);
    MakeLabel("Text", booth.lockedButtonHolder.Get(), {840.0f, 480.0f}, {290.0f, 60.0f})->text = "Locked";
    booth.lockedButtonHolder->SetActive(false);
    const char* categoryNames[] = {"HatsButton", "GlassesButton", "RibbonsButton", "MiscButton", "BackgroundsButton"};
    const char* categoryTexts[] = {"Hats", "Glasses", "Ribbons", "Misc", "Backs"};
    Ref<Button>* categoryFields[] = {&booth.hatsButton, &booth.glassesButton, &booth.ribbonsButton, &booth.miscButton,
                                     &booth.backgroundsButton};
    for (std::size_t i = 0; i < 5; ++i)
        *categoryFields[i] = Labelled(categoryNames[i], bottom, {120.0f + 210.0f * static_cast<float>(i), 340.0f}, {200.0f, 90.0f},
                                      categoryTexts[i]);
    // The strip spans the screen; its content starts at the left edge and the cards hang from it.
    GameObject* list = Box("CardList", bottom, {540.0f, 170.0f}, {1080.0f, 220.0f});
    ScrollRect* scroll = list->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* row = GameObject::Create("CardRow", list);
    RectTransform* rowRect = row->AddComponent<RectTransform>();
    rowRect->anchorMin = rowRect->anchorMax = {0.0f, 0.5f};
    rowRect->pivot = {0.0f, 0.5f};
    rowRect->sizeDelta = {1080.0f, 220.0f};
    rowRect->SetAnchoredPosition({0.0f, 0.0f});
    scroll->content = rowRect;
    booth.cardRow = rowRect;
    PooledScrollRect* pooled = list->AddComponent<PooledScrollRect>();
    pooled->scrollRect = scroll;
    pooled->padding = {CardGap, 0.0f};
    for (int i = 0; i < CardCount; ++i) {
        const std::string name = "Card" + std::to_string(i);
        GameObject* card = GameObject::Create(name, row);
        RectTransform* cardRect = card->AddComponent<RectTransform>();
        cardRect->anchorMin = cardRect->anchorMax = {0.0f, 0.5f};
        cardRect->sizeDelta = {CardWidth, 150.0f};
        Image* picture = card->AddComponent<Image>();
        picture->sprite = name;
        PhotoboothCard* slot = card->AddComponent<PhotoboothCard>();
        slot->itemImage = picture;
        slot->spawnObject = card->AddComponent<Button>();
        slot->screen = &booth;
        pooled->cards.push_back(slot);
    }
    booth.pooledScrollRect = pooled;
    // Over the stickers and the frame, so a sticker released on it goes.
    Image* bin = Picture("DeleteBin", panel, {160.0f, 480.0f}, {220.0f, 100.0f});
    bin->color = Color(0.8f, 0.2f, 0.2f, 0.9f);
    Label* binText = MakeLabel("Text", &bin->gameObject(), {160.0f, 480.0f}, {200.0f, 60.0f});
    binText->text = "Bin";
    binText->raycastTarget = false;
    booth.deleteBin = &bin->gameObject();
    booth.deleteBin->SetActive(false);
}
