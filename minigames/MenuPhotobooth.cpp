/*
 * Lets the player dress a photo of the pet and save it as a picture. Show resets the screen, lists
 * the hat cards and requests the pet's model; a chosen card becomes a sticker that can be dragged,
 * pinched and binned. Pose changes play a clip, render the pet again at the frame's end and check
 * the pose's lock, which governs sharing and the card list. Model loads, the list's slide, the
 * capture and leaving all run over several frames, so request numbers, routine handles and flags
 * keep late results and repeated presses apart.
 */
#include "minigames/MenuPhotobooth.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/SaturatingInt.h"
#include "core/Characters.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/ScreenCapture.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WholeFile.h"
#include "frontend/GameAudioController.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/NMenuManager.h"
#include "frontend/PetCareSound.h"
#include "minigames/MinigameInterstitial.h"
#include "minigames/PhotoBooth.h"
#include "minigames/PhotoboothPoses.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/PoolingManager.h"
#include "services/AnalyticsParameter.h"
#include "services/FirebaseManager.h"

namespace {
// Indexed by CosmeticType's value, so the order must follow that enum. The names go into the
// logged events and the sticker objects' names.
constexpr const char* CategoryNames[] = {"Hat", "Glasses", "Ribbon", "Misc", "Background"};
// Indexed by character number for logging. Show checks that number against CharacterCount, so
// there must be at least that many names here, in character order.
constexpr const char* PetNames[] = {"Labrador", "WhiteKitten", "BlackKitten", "GingerKitten", "Husky", "Pug", "Rabbit",
                                    "Dachshund", "Reindeer", "Unicorn", "Donkey", "Piglet", "Duckling", "Lamb", "Lion",
                                    "XmasCat", "ElfCat", "Lioness", "LoveHeartCat", "EasterDuckling", "EasterRabbit",
                                    "Dalmatian", "SpottedPig", "YellowLamb", "Zebra"};

void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void Clicked(const std::string& what) {
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance()) firebase->LogEvent("PhotoboothButtons", "Clicked", what);
}
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void MenuPhotobooth::Cosmetic::OnPointerDown(const PointerEventData& e) {
    if (!screen) return;
    // Pointer ids of 0 and below drag the sticker, and id 1 is the second finger that pinches it.
    // The pressed sticker comes to the front of its siblings, and the bin shows while it is held.
    if (e.pointerId <= 0) {
        screen->currentButton = this;
        transform().SetAsLastSibling();
        SetActive(screen->deleteBin.Get(), true);
    } else if (e.pointerId == 1 && screen->currentButton.Get() == this) {
        // The starting distance is taken when the second finger lands, so the first drag measures
        // only the movement since then and the sticker does not jump in size.
        screen->previousZoomDelta = Distance(e.position, Flat(transform().GetPosition()));
    }
}

void MenuPhotobooth::Cosmetic::OnDrag(const PointerEventData& e) {
    if (!screen) return;
    if (e.pointerId <= 0) {
        transform().SetPosition({e.position.x, e.position.y - DragOffset, 0.0f});
    } else if (e.pointerId == 1 && screen->currentButton.Get() == this) {
        screen->zoomDelta = Distance(e.position, Flat(transform().GetPosition()));
        // The size changes by the growth in distance between the second finger and the sticker,
        // divided by PinchPerScale. The last distance is stored after each step, so the steps add
        // up, and the clamp keeps the result between MinScale and MaxScale.
        const float scale = std::clamp(transform().localScale.x + (screen->zoomDelta - screen->previousZoomDelta) / PinchPerScale,
                                       MinScale, MaxScale);
        transform().localScale = {scale, scale, scale};
        screen->previousZoomDelta = screen->zoomDelta;
    }
}

void MenuPhotobooth::Cosmetic::OnPointerUp(const PointerEventData& e) {
    if (!screen || e.pointerId > 0) return;
    if (GameObject* bin = screen->deleteBin.Get()) {
        const RectTransform* rect = bin->GetComponent<RectTransform>();
        const Vector2 at = Flat(bin->GetTransform().GetPosition());
        const Vector2 half = rect ? Vector2{rect->size().x / 2.0f, rect->size().y / 2.0f} : Vector2{0.0f, 0.0f};
        // The test uses the pointer and not the sticker, which is drawn DragOffset away from it.
        // The bin's position is taken as its centre. A binned sticker is only switched off, so
        // GetCosmetic can find it and bring it back.
        if (std::fabs(e.position.x - at.x) <= half.x && std::fabs(e.position.y - at.y) <= half.y) gameObject().SetActive(false);
        bin->SetActive(false);
    }
}

void MenuPhotobooth::PetHandle::OnPointerDown(const PointerEventData& e) {
    if (e.pointerId <= 0) MoveTo(e.position);
}

void MenuPhotobooth::PetHandle::OnDrag(const PointerEventData& e) {
    if (e.pointerId <= 0) MoveTo(e.position);
}

void MenuPhotobooth::PetHandle::MoveTo(Vector2 point) {
    // The canvas is measured once the run's layout has run; the screen's height until then.
    const float half = TempData::halfCanvasHeight > 0.0f ? TempData::halfCanvasHeight : static_cast<float>(Device::ScreenHeight()) / 2.0f;
    // The pet moves only up and down, from half of the half-height below its origin to a full
    // half-height above. With a half-height of 960 the offset runs from -480 to 960, so a point
    // 1100 above the origin puts the pet 960 above it.
    const float y = std::clamp(point.y - origin.y, -0.5f * half, half);
    transform().SetPosition({origin.x, origin.y + y, 0.0f});
}

void MenuPhotobooth::PetHandle::ResetToOrigin() { transform().SetPosition({origin.x, origin.y, 0.0f}); }

void MenuPhotobooth::SetUp() {
    // Show calls this on each visit, but the handlers may be connected only once. A second set
    // would make one press of an arrow move two poses.
    if (bound) return;
    bound = true;
    const std::array<std::pair<Button*, CosmeticType>, 5> categories{{{hatsButton.Get(), CosmeticType::Hat},
                                                                      {glassesButton.Get(), CosmeticType::Glasses},
                                                                      {ribbonsButton.Get(), CosmeticType::Ribbon},
                                                                      {miscButton.Get(), CosmeticType::Misc},
                                                                      {backgroundsButton.Get(), CosmeticType::Background}}};
    // Plain copies of the pair: a lambda may not capture structured bindings on every compiler.
    for (const auto& category : categories)
        if (Button* button = category.first; button)
            button->onClick.Connect([this, type = category.second] {
                Clicked(std::string("Menu") + CategoryNames[static_cast<int>(type)]);
                ShowSubMenu(type);
            });
    if (closeButton) closeButton->onClick.Connect([this] { OnBackButtonPressed(); });
    if (changePoseLeft) changePoseLeft->onClick.Connect([this] { ChangePose(-1); });
    if (changePoseRight) changePoseRight->onClick.Connect([this] { ChangePose(1); });
    if (shareButton) shareButton->onClick.Connect([this] { ShareAndDownloadOnClick(); });
}

void MenuPhotobooth::Show() {
    IMenu::Show();
    SetUp();
    // A locked pose on the last visit may have left the card row slid out, so scrolling and the
    // row's x are both put back before the list is filled.
    SetListScrolls(true);
    if (cardRow) cardRow->SetAnchoredPosition({0.0f, cardRow->anchoredPosition().y});
    SetActive(lockedButtonHolder.Get(), false);
    if (petHandle) petHandle->ResetToOrigin();
    ShowSubMenu(CosmeticType::Hat);
    // With setUp false the character number is ignored and the saved current character is used, in
    // pose 1. That pose has no lock, which is why the lock panel and mask can simply be switched
    // off below.
    CreateCharacterModels(false, 0, 1);
    SetActive(eolPetHolder.Get(), false);
    SetActive(petRenderMask.Get(), false);
    SetActive(unlockWindowPanel.Get(), false);
    if (shareButton) shareButton->interactable = true;
    // The saturating add keeps the visit count at its largest value instead of letting it
    // overflow.
    const int entered = SaturatingInt::Add(SaveData::PhotoboothTimesEntered(), 1);
    SaveData::SetPhotoboothTimesEntered(entered);
    const int pet = SaveData::CurrentCharacter();
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("Photobooth", std::vector<AnalyticsParameter>{
                                             {"Count", std::to_string(entered)},
                                             {"Character", pet >= 0 && pet < CharacterCount ? PetNames[pet] : PetNames[0]}});
    // OnBackButtonPressed subtracts this from the time of leaving to log the length of the visit
    // in whole seconds.
    cachedTime = TempData::time;
}

void MenuPhotobooth::ShowSubMenu(CosmeticType type) {
    currentType = type;
    const auto index = static_cast<std::size_t>(type);
    // The screen's own data comes first and the current photo booth stands in for it. With
    // neither, or with a category outside its range, the list is empty and no cards are laid out.
    const PhotoBooth* booth = photoBoothData ? photoBoothData.Get() : PhotoBooth::current.Get();
    currentList = booth && index < PhotoBooth::CategoryCount ? booth->unlocked[index] : std::vector<std::string>{};
    if (PooledScrollRect* list = pooledScrollRect.Get()) {
        // The grid is one row with a column for each unlocked picture.
        list->cardGridSize = {static_cast<int>(currentList.size()), 1};
        list->direction = PooledScrollRect::SwipeDirection::Up;
        list->ResetScrollPosition();
    }
}

void MenuPhotobooth::SetItemImage(const std::string& picture) {
    // The result is not used, since a background gives null: it changes the backdrop and makes no
    // sticker.
    GetCosmetic(currentType, picture);
    Clicked(std::string("Placed") + CategoryNames[static_cast<int>(currentType)]);
}

MenuPhotobooth::Cosmetic* MenuPhotobooth::GetCosmetic(CosmeticType type, const std::string& picture) {
    // Stickers are looked up by picture within their category, including binned ones and those
    // hidden when the screen closed. Backgrounds are never put in this list, so they fall through
    // to CreateCosmetic each time.
    for (const Ref<Cosmetic>& placed : pooledCosmeticList[type])
        if (Cosmetic* c = placed.Get(); c && c->picture == picture) {
            // Each picture is on the photo once: tapping its card again brings it back to its start.
            const auto slot = static_cast<std::size_t>(type);
            c->transform().localScale = Vector3::one();
            if (slot < templatePositions.size())
                c->transform().SetPosition({templatePositions[slot].x, templatePositions[slot].y, 0.0f});
            c->gameObject().SetActive(true);
            return c;
        }
    return CreateCosmetic(type, picture);
}

MenuPhotobooth::Cosmetic* MenuPhotobooth::CreateCosmetic(CosmeticType type, const std::string& picture) {
    if (type == CosmeticType::Background) {
        if (backgroundImage) backgroundImage->sprite = picture;
        return nullptr;
    }
    const auto slot = static_cast<std::size_t>(type);
    GameObject* parent = slot < parents.size() ? parents[slot].Get() : nullptr;
    if (!parent) return nullptr;
    // The number in the name is the count of stickers already in this category, so the first hat
    // is HatSticker0. Positions and sizes are read without a range check, so both arrays need an
    // entry for each slot that has a parent.
    GameObject* sticker = MenuSceneBuilder::ScreenBox(std::string(CategoryNames[slot]) + "Sticker" + std::to_string(pooledCosmeticList[type].size()),
                                                      parent, templatePositions[slot], templateSizes[slot]);
    Image* image = sticker->AddComponent<Image>();
    image->sprite = picture;
    Cosmetic* cosmetic = sticker->AddComponent<Cosmetic>();
    cosmetic->screen = this;
    cosmetic->type = type;
    cosmetic->picture = picture;
    cosmetic->image = image;
    // A new misc sticker goes behind the misc stickers already placed.
    if (type == CosmeticType::Misc) sticker->GetTransform().SetAsFirstSibling();
    // Adding it to the list is what lets GetCosmetic reuse it and Close hide it.
    pooledCosmeticList[type].emplace_back(cosmetic);
    sticker->SetActive(true);
    return cosmetic;
}

void MenuPhotobooth::ChangePose(int step) {
    const int pose = currentPose + step;
    // Poses run from 1 to 3 and do not wrap round: a step right from 3 or left from 1 changes
    // nothing.
    if (pose < 1 || pose > 3) return;
    currentPose = pose;
    // The pose is played even if it turns out to be locked; the check that follows puts the mask
    // and the lock panel up over it.
    SetPetAnimation(pose);
    CheckIfPosesUnlocked(pose);
}

// Swaps the pet's model. The old one goes back to the pool, a new one is requested and
// OnModelLoaded puts it in place when it arrives. With setUp true the given character is shown,
// otherwise the saved one. The camera may be null, in which case the pose camera renders.
void MenuPhotobooth::CreateCharacterModels(bool setUp, int characterID, int pose, Camera* camera) {
    const int pet = setUp ? characterID : SaveData::CurrentCharacter();
    SetActive(petDragger.Get(), false);
    if (GameObject* old = petObject.Get()) {
        if (PoolingManager* pool = PoolingManager::instance.Get()) pool->DestroyAsset(old, previousPath);
        // The reference is dropped at once, so that the clip started below cannot play on a model
        // that already belongs to the pool.
        petObject.Reset();
    }
    shownPet = pet;
    currentPose = pose;
    // The number is clamped for the lookup only, so a character out of range loads the nearest
    // valid one.
    const auto entry = PetTitleCharacterManager::Standard().GetCharacter(static_cast<Characters>(std::clamp(pet, 0, CharacterCount - 1)),
                                                                         PetTitleCharacterManager::PhotoboothSlot);
    // Each request has its own number: a model arriving for an earlier request goes back to the pool.
    const std::uint64_t request = ++modelRequest;
    if (entry && !entry->path.empty()) {
        // The load may finish after this screen is gone, so the callback holds references and
        // looks them up again. If the screen no longer exists, the model is recycled directly.
        Ref<MenuPhotobooth> self = this;
        const std::string path = entry->path;
        Ref<Camera> target = camera;
        entry->Load([self, request, path, pose, target](GameObject& model) {
            if (MenuPhotobooth* screen = self.Get())
                screen->OnModelLoaded(request, &model, path, pose, target.Get());
            else
                PoolingManager::Recycle(&model);
        });
    }
    SetPetAnimation(pose, camera);
}

void MenuPhotobooth::OnModelLoaded(std::uint64_t request, GameObject* model, const std::string& path, int pose, Camera* camera) {
    // If request 1 is still loading when request 2 is made, the first model arrives with 1 against
    // a current 2. It is returned under its own path and the shown pet is left alone.
    if (request != modelRequest) {
        if (PoolingManager* pool = PoolingManager::instance.Get())
            pool->DestroyAsset(model, path);
        else
            PoolingManager::Recycle(model);
        return;
    }
    if (GameObject* holder = petRenderHolder.Get()) model->SetParent(holder, false);
    model->GetTransform().localPosition = Vector3::zero();
    model->GetTransform().localScale = Vector3::one();
    petObject = model;
    // The path is kept because the pool needs it, together with the model, when the pet is next
    // swapped.
    previousPath = path;
    currentPose = pose;
    SetPetAnimation(pose, camera);
}

void MenuPhotobooth::SetPetAnimation(int pose, Camera* camera) {
    // Pose 1 plays the clip numbered 2, pose 3 the clip numbered 4.
    petClip = "Pose" + std::to_string(pose + 1);
    // The clips sit on the figure under the model's root.
    if (GameObject* model = petObject.Get())
        if (Animation* animation = model->GetComponentInChildren<Animation>(true)) animation->Play(petClip);
    // The render parent stays shown: hiding it would free the pooled model for reuse.
    SetActive(petRenderParent.Get(), true);
    Camera* render = camera ? camera : petPoseCamera.Get();
    // The picture is normally rendered at the frame's end. When no routine could be started it is
    // rendered straight away, so the pet's picture is still refreshed.
    if (!StartRoutine(RenderPose(render))) RenderNow(render);
}

Routine MenuPhotobooth::RenderPose(Ref<Camera> camera) {
    // At the frame's end the late pass has put the clip's pose on the figure.
    co_await EndOfFrame{};
    RenderNow(camera.Get());
}

void MenuPhotobooth::RenderNow(Camera* camera) {
    // Without a model yet the picture comes out empty; its arrival plays the pose again.
    if (camera && camera != petPoseCamera.Get()) FrameLikePoseCamera(*camera);
    if (camera) camera->Render();
    // CreateCharacterModels hid the dragger, and it returns only here, once the new picture has
    // been drawn.
    SetActive(petDragger.Get(), true);
}

// Copies the place, the rotation, the projection and the culling mask. The camera's target is left
// as it was, so the same view is drawn into that camera's own picture.
void MenuPhotobooth::FrameLikePoseCamera(Camera& camera) const {
    const Camera* pose = petPoseCamera.Get();
    if (!pose) return;
    const Transform& from = pose->gameObject().GetTransform();
    Transform& to = camera.gameObject().GetTransform();
    to.SetPosition(from.GetPosition());
    to.SetRotation(from.GetRotation());
    camera.fieldOfView = pose->fieldOfView;
    camera.orthographic = pose->orthographic;
    camera.orthographicSize = pose->orthographicSize;
    camera.nearClipPlane = pose->nearClipPlane;
    camera.farClipPlane = pose->farClipPlane;
    camera.cullingMask = pose->cullingMask;
}

// Returns whether the pose is open. For a locked pose it also fills the unlock window with the
// instructions and up to two pictures; for an open one the window is left untouched.
bool MenuPhotobooth::GetPoseUnlockkCondition(int charID, int pose) {
    const PhotoboothPoses::Lock lock = PhotoboothPoses::Check(charID, pose);
    if (lock.open) return true;
    if (unlockWindowInstructions) unlockWindowInstructions->text = lock.instructions;
    // A picture number outside unlockSprites gives an empty sprite name instead of reading past
    // the list.
    const auto sprite = [this](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < unlockSprites.size() ? unlockSprites[static_cast<std::size_t>(index)] : std::string();
    };
    if (Image* first = unlockWindowImage1.Get()) first->sprite = lock.pictures.empty() ? std::string() : sprite(lock.pictures[0]);
    if (Image* second = unlockWindowImage2.Get()) {
        const bool two = lock.pictures.size() > 1;
        second->sprite = two ? sprite(lock.pictures[1]) : std::string();
        // With a single picture the second image is hidden, which is why CheckIfPosesUnlocked
        // switches it on again before each check.
        second->gameObject().SetActive(two);
    }
    return false;
}

void MenuPhotobooth::CheckIfPosesUnlocked(int pose) {
    if (petHandle) petHandle->ResetToOrigin();
    bool open = true;
    // Pose 1 is never checked, so it stays open for each pet.
    if (pose == 2 || pose == 3) {
        SetActive(unlockWindowImage2 ? &unlockWindowImage2->gameObject() : nullptr, true);
        SetActive(unlockWindowInstructions ? &unlockWindowInstructions->gameObject() : nullptr, true);
        open = GetPoseUnlockkCondition(shownPet, pose);
    }
    SetActive(unlockWindowPanel.Get(), !open);
    SetActive(petRenderMask.Get(), !open);
    SetActive(lockedButtonHolder.Get(), !open);
    if (shareButton) shareButton->interactable = open;
    // A slide still under way has to stop before the row is put back, or its next frame would move
    // the row out again.
    if (open && listRoutine) {
        StopRoutine(listRoutine);
        listRoutine = 0;
    }
    listRoutine = StartRoutine(ShowLockedScreen(!open));
}

// Brings the card row back for an open pose, or slides it out for a locked one. Scrolling is
// switched off during the slide, and ListScrolls reads that same switch to hold back sharing and
// leaving.
Routine MenuPhotobooth::ShowLockedScreen(bool locked) {
    RectTransform* row = cardRow.Get();
    if (!locked) {
        if (row) row->SetAnchoredPosition({0.0f, row->anchoredPosition().y});
        SetListScrolls(true);
        if (ScrollRect* scroll = pooledScrollRect ? pooledScrollRect->GetScrollRect() : nullptr)
            scroll->SetHorizontalNormalizedPosition(0.5f);
        listRoutine = 0;
        co_return;
    }
    // A row that is not at 0 is already out or on its way, so going from one locked pose to
    // another does not start the slide again.
    if (!row || row->anchoredPosition().x != 0.0f) {
        listRoutine = 0;
        co_return;
    }
    // The list slides out to the left while the lock shows; sharing and leaving wait for it.
    SetListScrolls(false);
    // The row moves one and a half times its width each second: a row 1000 wide moves 1500 units a
    // second. Capping the time at LockedSlideSeconds keeps a long last frame from carrying it too
    // far.
    const float distance = 1.5f * row->size().x;
    float elapsed = 0.0f;
    while (elapsed < LockedSlideSeconds) {
        elapsed += Time::deltaTime();
        // The row is looked up again each frame, as it may have gone during the wait.
        if (RectTransform* r = cardRow.Get()) r->SetAnchoredPosition({-std::min(elapsed, LockedSlideSeconds) * distance, r->anchoredPosition().y});
        co_await NextFrame();
    }
    // Scrolling comes back although the row is out of sight, because leaving would otherwise stay
    // blocked for as long as the pose is locked.
    SetListScrolls(true);
    listRoutine = 0;
}

bool MenuPhotobooth::ListScrolls() const {
    const ScrollRect* scroll = pooledScrollRect ? pooledScrollRect->GetScrollRect() : nullptr;
    // With no scroll area there is no slide to wait for, so this counts as scrolling and blocks
    // nothing.
    return !scroll || scroll->horizontal;
}

void MenuPhotobooth::SetListScrolls(bool on) {
    if (ScrollRect* scroll = pooledScrollRect ? pooledScrollRect->GetScrollRect() : nullptr) scroll->horizontal = on;
}

bool MenuPhotobooth::ShareEnabled() const { return shareButton && shareButton->interactable; }

void MenuPhotobooth::ShareAndDownloadOnClick() {
    // No picture is taken while the list slides or while the pose is locked, since
    // CheckIfPosesUnlocked makes the share button inactive for a locked pose.
    if (!ListScrolls() || !ShareEnabled()) return;
    // Set before the picture is taken, as the pose condition that asks for a shared photo expects.
    SaveData::SetHasTakenPhotoboothImage(true);
    Clicked("Share");
    StartRoutine(TakeScreenshotAndShare());
}

// Cuts the framed part out of a screen picture at full width. With scale 1, a canvas and screen
// 1920 high and a frame of 1500, y is 420 and the height 1500, so the cut starts at row 0 and
// leaves out the bottom 420 rows. A scale that is not positive or a value that is not finite gives
// an empty picture.
Texture2D MenuPhotobooth::CropFramed(const Texture2D& screen, float scale, float canvasHeight, float frameHeight) {
    if (!std::isfinite(scale) || !std::isfinite(canvasHeight) || !std::isfinite(frameHeight) || scale <= 0.0f) return {};
    // To the nearest pixel: the products carry float error either side of whole pixels.
    const auto toPixels = [](double v) { return static_cast<int>(std::clamp(std::round(v), -1.0e9, 1.0e9)); };
    const int y = toPixels(static_cast<double>(scale) * (static_cast<double>(canvasHeight) - frameHeight));
    const int height = toPixels(static_cast<double>(scale) * frameHeight);
    // y and the height run up from the screen's bottom; the picture's rows run down from its top.
    const int top = toPixels(static_cast<double>(screen.height()) - y - height);
    return screen.Cropped(0, top, screen.width(), height, MaxShareSide);
}

// Encodes the picture as PNG and writes it under a fixed name in the cache folder, so a new
// picture takes the same path as the last. Returns false when there is nothing to encode or the
// write fails.
bool MenuPhotobooth::WriteShared(const Texture2D& picture) {
    const std::vector<std::uint8_t> png = Png::Encode(picture);
    if (png.empty()) return false;
    const std::filesystem::path folder = Device::PersistentDataPath() / "cache";
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, the write below fails and
    // is logged.
    std::filesystem::create_directories(folder, error);
    const bool written = WholeFile::Write(folder / ScreenshotName,
                                          std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written) Log::Warning("photo booth: the shared picture could not be written");
    return written;
}

Routine MenuPhotobooth::TakeScreenshotAndShare() {
    // The controls are held as plain pointers across two frame waits, so these objects must
    // outlive the routine. Ones the scene lacks are null and SetActive passes over them.
    const std::array<GameObject*, 5> controls{closeButton ? &closeButton->gameObject() : nullptr,
                                              shareButton ? &shareButton->gameObject() : nullptr, bottomPanelParent.Get(),
                                              changePoseLeft ? &changePoseLeft->gameObject() : nullptr,
                                              changePoseRight ? &changePoseRight->gameObject() : nullptr};
    for (GameObject* c : controls) SetActive(c, false);
    GameAudioController::PlayPetCareSound(PetCareSound::PhotoBoothSnap);
    // The wait lets a frame be drawn without the controls, so they are not in the captured
    // picture.
    co_await NextFrame();
    const RectTransform* frame = screenshotRect.Get();
    const float frameHeight = frame ? frame->size().y : TempData::canvasHeight;
    const float scale = frame ? frame->transform().localScale.y : 1.0f;
    // The canvas height is set once the run's layout has been measured; the screen's height until then.
    const float canvasHeight = TempData::canvasHeight > 0.0f ? TempData::canvasHeight : static_cast<float>(Device::ScreenHeight());
    const Texture2D picture = CropFramed(ScreenCapture::Capture(), scale, canvasHeight, frameHeight);
    // Only a picture that was written counts as a share. The controls come back below in either
    // case.
    if (WriteShared(picture)) {
        ++shares;
        Log::Info(std::string("photo booth: shared ") + ScreenshotName + " with \"" + ShareSubject + "\"");
    }
    co_await NextFrame();
    for (GameObject* c : controls) SetActive(c, true);
}

void MenuPhotobooth::OnBackButtonPressed() {
    // A press after the screen has closed (two in one frame) leaves nothing more.
    if (!IsPanelShowing()) return;
    if (petPoseCamera) petPoseCamera->SetEnabled(true);
    // While the list slides or the screen is already leaving, the press is dropped. The visit is
    // therefore logged once and only one leave routine is started.
    if (!ListScrolls() || closing) return;
    if (FirebaseManager* firebase = FirebaseManager::FirebaseInstance())
        firebase->LogEvent("Photobooth", "Distance", std::to_string(static_cast<int>(TempData::time - cachedTime)));
    StartRoutine(LeaveRoutine());
}

Routine MenuPhotobooth::LeaveRoutine() {
    if (closing) co_return;
    // Set before the advert is waited for, since the screen stays open during that time and may be
    // pressed again.
    closing = true;
    // The shared rule: no advert when none is due, and bounded waits for a ready advert and its close.
    if (MinigameInterstitial::Due()) co_await MinigameInterstitial::Run();
    Close();
}

void MenuPhotobooth::Close() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (manager)
        if (MenuPetCare* house = manager->menuPetCare.Get()) house->DeActivateAction();
    SetActive(eolPetHolder.Get(), true);
    // Another menu may have come on top during the wait, so the stack is popped only when this
    // screen is the top one.
    if (manager && manager->Top() == this) manager->PopMenu(true);
    SetActive(petRenderParent.Get(), false);
    // Stickers are hidden and not destroyed. The next visit starts with a bare photo, and choosing
    // the same picture again reuses its old sticker.
    for (auto& [type, list] : pooledCosmeticList)
        for (const Ref<Cosmetic>& placed : list)
            if (Cosmetic* c = placed.Get()) c->gameObject().SetActive(false);
    ++leaves;
    // Cleared at the end, so that the screen can be left again on the next visit.
    closing = false;
}
