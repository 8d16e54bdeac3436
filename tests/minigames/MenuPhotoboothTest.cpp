/*
 * Exercises the photo booth through its menu, its pointer events and its static helpers: placing
 * stickers, dragging and pinching them, posing the pet, cropping and sharing the picture, and
 * leaving. The fixture pushes the booth onto the menu stack and points the persistent data path at
 * a folder of its own, where the shared picture lands. Pointer tests send an event and then run a
 * frame before the next one. Pet models load asynchronously and renders wait for the frame's end,
 * so those tests advance frames before they look. Load latency, the render hook and the advert
 * flag are static and are reset after use.
 */
#include "minigames/MenuPhotobooth.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RemoteConfigData.h"
#include "core/Characters.h"
#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Transform.h"
#include "engine/WholeFile.h"
#include "minigames/PhotoBooth.h"
#include "minigames/PhotoboothCard.h"
#include "petcare/PetTitleCharacterManager.h"
#include "runner/PoolingManager.h"
#include "platform/KVAdMobManager.h"
#include "tests/frontend/MenuWorld.h"
#include "tests/support/TestFolder.h"

namespace {
using Cosmetic = MenuPhotobooth::Cosmetic;

class MenuPhotoboothTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        // Set before the booth is pushed, so that its files go to the test's folder.
        Device::SetPersistentDataPath(folder.path());
        M().PushMenu(&Booth(), true);
        Frames(2);
    }
    void TearDown() override {
        // The advert flag is static and would otherwise stay set for the next test.
        KVAdMobManager::Interstitial::IsOpen = false;
        MenuWorld::TearDown();
    }
    static MenuPhotobooth& Booth() { return *M().menuPhotobooth.Get(); }
    // Takes the same path as a card: show the category, select it, set the picture. Returns the
    // last sticker in that category's list, or null when the list is empty. A background makes no
    // sticker, and a picture already placed adds none, so the result is then not necessarily the
    // one asked for.
    static Cosmetic* Place(CosmeticType type, const std::string& picture) {
        Booth().ShowSubMenu(type);
        Booth().currentType = type;
        Booth().SetItemImage(picture);
        return Booth().Placed(type).empty() ? nullptr : Booth().Placed(type).back().Get();
    }
    static Vector2 At(const Cosmetic& c) {
        const Vector3 p = c.transform().GetPosition();
        return {p.x, p.y};
    }
    // A second finger's pinch on the sticker, from 40 px out to `to` px, through the pointer path.
    void Pinch(const Cosmetic& c, float to) {
        const Vector2 at = At(c);
        // Pointer 1 is the second finger, and its 40 px distance at the press is the reference for
        // the pinch. A drag to 60 px is 20 px out and adds one to the scale.
        EventSystem::PointerDown(1, {at.x + 40.0f, at.y});
        Frames(1);
        EventSystem::PointerDrag(1, {at.x + to, at.y});
        Frames(1);
        EventSystem::PointerUp(1, {at.x + to, at.y});
        Frames(1);
    }
    // A press and release without movement makes the sticker the booth's current one, which the
    // pinch then scales.
    void Touch(const Cosmetic& c) {
        const Vector2 at = At(c);
        EventSystem::PointerDown(0, at);
        Frames(1);
        EventSystem::PointerUp(0, at);
        Frames(1);
    }
    TestFolder folder{"photobooth"};
};

TEST_F(MenuPhotoboothTest, TheSameCardTwiceLeavesOneStickerBackAtItsStartAtScaleOne) {
    Cosmetic* hat = Place(CosmeticType::Hat, "HatA");
    ASSERT_NE(hat, nullptr);
    const Vector2 start = At(*hat);
    // Moved and enlarged first, so that the checks below can tell a reset from a sticker that was
    // never touched.
    hat->transform().SetPosition({100.0f, 100.0f, 0.0f});
    hat->transform().localScale = {2.5f, 2.5f, 2.5f};
    Place(CosmeticType::Hat, "HatA");
    ASSERT_EQ(Booth().Placed(CosmeticType::Hat).size(), 1u);
    EXPECT_EQ(At(*hat).x, start.x);
    EXPECT_EQ(At(*hat).y, start.y);
    EXPECT_EQ(hat->transform().localScale.x, 1.0f);
    // Only the same picture is reused; another picture of the same category adds a second sticker.
    Place(CosmeticType::Hat, "HatB");
    EXPECT_EQ(Booth().Placed(CosmeticType::Hat).size(), 2u);
}

TEST_F(MenuPhotoboothTest, TheStripShowsTheCategorysStickersInOrderAndATapPlacesThatOne) {
    PhotoBooth* data = GameObject::Create("StripBooth")->AddComponent<PhotoBooth>();
    // The lists are indexed by the category's number, and their order is the order expected on the
    // strip.
    data->unlocked[static_cast<int>(CosmeticType::Hat)] = {"HatA", "HatB", "HatC"};
    data->unlocked[static_cast<int>(CosmeticType::Glasses)] = {"GlassesA"};
    Booth().photoBoothData = data;
    // Maps index to picture for the active cards only, since the pool also keeps inactive ones in
    // its list. Comparing the whole map therefore also catches a card that should have been
    // hidden.
    const auto shown = [] {
        std::map<int, std::string> out;
        for (ICardBase* card : Booth().pooledScrollRect->Cards())
            if (card->gameObject().activeSelf()) out[card->Index] = static_cast<PhotoboothCard*>(card)->itemImage->sprite;
        return out;
    };
    Booth().ShowSubMenu(CosmeticType::Hat);
    Frames(1);
    EXPECT_EQ(shown(), (std::map<int, std::string>{{0, "HatA"}, {1, "HatB"}, {2, "HatC"}}));
    // The active check matters because an unused pooled card may still carry index 1.
    for (ICardBase* card : Booth().pooledScrollRect->Cards())
        if (card->Index == 1 && card->gameObject().activeSelf()) static_cast<PhotoboothCard*>(card)->spawnObject->Press();
    ASSERT_EQ(Booth().Placed(CosmeticType::Hat).size(), 1u);
    EXPECT_EQ(Booth().Placed(CosmeticType::Hat).back()->picture, "HatB");
    Booth().ShowSubMenu(CosmeticType::Glasses);
    Frames(1);
    // Going from three stickers to one must also hide the two cards left over.
    EXPECT_EQ(shown(), (std::map<int, std::string>{{0, "GlassesA"}}));
}

TEST(PhotoboothCardTest, CardsSinkWithTheSquareOfTheirDistanceFromTheStripsCentre) {
    struct Row {
        float distance, canvasWidth, sink;
    };
    // The sink is -80 times the square of distance over canvas width: 540 / 1080 is 0.5, squared
    // 0.25, giving -20, and 2160 gives 4 times 80, or -320. The sign of the distance drops out. A
    // canvas width of zero gives no sink instead of a division by zero.
    const Row rows[] = {{0.0f, 1080.0f, 0.0f},     {540.0f, 1080.0f, -20.0f}, {-540.0f, 1080.0f, -20.0f},
                        {1080.0f, 1080.0f, -80.0f}, {2160.0f, 1080.0f, -320.0f}, {300.0f, 0.0f, 0.0f}};
    for (const Row& row : rows) EXPECT_FLOAT_EQ(PhotoboothCard::Sink(row.distance, row.canvasWidth), row.sink) << row.distance;
}

TEST_F(MenuPhotoboothTest, APinchScalesTheTouchedStickerBetweenOneAndThree) {
    Cosmetic* hat = Place(CosmeticType::Hat, "HatA");
    ASSERT_NE(hat, nullptr);
    Touch(*hat);
    ASSERT_EQ(Booth().currentButton.Get(), hat);
    Pinch(*hat, 60.0f);  // 20 px out: one unit of scale
    EXPECT_FLOAT_EQ(hat->transform().localScale.x, 2.0f);
    // 60 px out asks for three more units on top of 2, and the limit holds it at 3.
    Pinch(*hat, 100.0f);
    EXPECT_FLOAT_EQ(hat->transform().localScale.x, 3.0f);
    // 20 px in takes the scale from 3 to 2. The next pinch, 30 px in, asks for 0.5 and stops at 1,
    // where the last one must leave it.
    Pinch(*hat, 20.0f);
    Pinch(*hat, 10.0f);
    Pinch(*hat, 10.0f);
    EXPECT_FLOAT_EQ(hat->transform().localScale.x, 1.0f);
}

TEST_F(MenuPhotoboothTest, AStickerDroppedOnTheBinHidesAndABackgroundReplacesThePicture) {
    Cosmetic* glasses = Place(CosmeticType::Glasses, "GlassesA");
    ASSERT_NE(glasses, nullptr);
    const Vector3 binAt = Booth().deleteBin->GetTransform().GetPosition();
    const Vector2 bin = {binAt.x, binAt.y};
    EventSystem::PointerDown(0, At(*glasses));
    Frames(1);
    // The bin is visible only while a sticker is held, and it goes away again on release.
    EXPECT_TRUE(Active(Booth().deleteBin));
    EventSystem::PointerDrag(0, bin);
    Frames(1);
    EventSystem::PointerUp(0, bin);
    Frames(1);
    EXPECT_FALSE(glasses->gameObject().activeSelf());
    EXPECT_FALSE(Active(Booth().deleteBin));
    // The dropped sticker is hidden, not removed: it keeps its place in the category's list.
    EXPECT_EQ(Booth().Placed(CosmeticType::Glasses).size(), 1u);

    EXPECT_EQ(Place(CosmeticType::Background, "BeachBackground"), nullptr);
    EXPECT_EQ(Booth().backgroundImage->sprite, "BeachBackground");
}

TEST_F(MenuPhotoboothTest, TheLabradorsSecondPoseIsLockedBeforeTheBathTutorialAndBlocksSharing) {
    ASSERT_EQ(Booth().shownPet, 0);
    // Stepping back from the first pose stays there, as the poses do not wrap round.
    Booth().ChangePose(-1);
    EXPECT_EQ(Booth().currentPose, 1);
    Booth().ChangePose(1);
    EXPECT_EQ(Booth().currentPose, 2);
    // Clip names run one ahead of the pose number: pose 2 plays "Pose3".
    EXPECT_EQ(Booth().petClip, "Pose3");
    EXPECT_TRUE(Active(Booth().unlockWindowPanel));
    EXPECT_EQ(Booth().unlockWindowInstructions->text, "Complete the bath in the bathroom");
    EXPECT_FALSE(Booth().ShareEnabled());
    // The strip stops scrolling while it slides out, then scrolls again.
    Frames(2);
    EXPECT_FALSE(Booth().ListScrolls());
    Frames(70);
    EXPECT_TRUE(Booth().ListScrolls());
    Booth().ShareAndDownloadOnClick();
    // A share needs a few frames to finish, so the count is read only after them.
    Frames(3);
    EXPECT_EQ(Booth().shares, 0);
    Booth().ChangePose(-1);
    EXPECT_FALSE(Active(Booth().unlockWindowPanel));
    EXPECT_TRUE(Booth().ShareEnabled());
    // Back at its place with its first card shown.
    Frames(2);
    const auto& cards = Booth().pooledScrollRect->Cards();
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [](ICardBase* c) { return c->gameObject().activeSelf() && c->Index == 0; }));
    Booth().ChangePose(1);
    Booth().ChangePose(1);
    Booth().ChangePose(1);
    // Three steps from pose 1 would reach 4, but the last pose is 3.
    EXPECT_EQ(Booth().currentPose, 3);
}

TEST_F(MenuPhotoboothTest, AModelArrivingForAnEarlierRequestGoesBackToThePool) {
    // The pool has to exist before the first request, since the outdated model is handed back to
    // it.
    SceneManager::PersistentScene()->CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
    // With three frames of latency the first request is still loading when the second replaces it
    // one frame later.
    Assets::SetLoadLatencyFrames(3);
    const auto path = [](Characters pet) {
        return PetTitleCharacterManager::Standard().GetCharacter(pet, PetTitleCharacterManager::PhotoboothSlot)->path;
    };
    Booth().CreateCharacterModels(true, static_cast<int>(Characters::Labrador), 2);
    Frames(1);
    Booth().CreateCharacterModels(true, static_cast<int>(Characters::Husky), 3);
    // Long enough for both models to arrive, the unwanted one first.
    Frames(8);
    ASSERT_TRUE(Booth().petObject);
    EXPECT_EQ(Booth().previousPath, path(Characters::Husky));
    EXPECT_EQ(Booth().currentPose, 3);
    EXPECT_EQ(Booth().petClip, "Pose4");
    // The clip plays on the figure under the model's root.
    const Animation* clips = Booth().petObject->GetComponentInChildren<Animation>(true);
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(clips->IsPlaying("Pose4"));
    // One child means that the model of the earlier request was not left beside the wanted one.
    EXPECT_EQ(Booth().petRenderHolder->GetTransform().childCount(), 1);
    // The latency is global to asset loading, so it goes back to zero for the tests that follow.
    Assets::SetLoadLatencyFrames(0);
}

TEST_F(MenuPhotoboothTest, EachRenderSeesThePetInTheMiddleOfTheViewAlsoFromTheShopsCameraWithTheBoothHidden) {
    SceneManager::PersistentScene()->CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
    Booth().CreateCharacterModels(false, 0, 1);
    Frames(2);
    ASSERT_TRUE(Booth().petObject);
    struct Seen {
        bool petShown;
        Vector3 viewport;
    };
    std::vector<Seen> seen;
    // The hook runs for each camera render and records whether the pet was active and where its
    // middle fell in that view.
    Camera::SetRenderer([&seen](Camera& camera) {
        const GameObject* pet = Booth().petObject.Get();
        // The pets stand about 1.1 high: their middle.
        const Vector3 middle = pet ? pet->GetTransform().GetPosition() + Vector3{0.0f, 0.55f, 0.0f} : Vector3::zero();
        // In viewport coordinates 0.5, 0.5 is the centre, and z is the distance in front of the
        // camera. Without a pet the entry counts as not shown.
        seen.push_back({pet && pet->activeInHierarchy(), camera.WorldToViewportPoint(middle)});
    });
    Booth().ChangePose(1);
    // Hidden within the frame of the pose change, so the render waiting for that frame's end
    // already runs with the booth hidden.
    Booth().Panel->SetActive(false);
    Camera* shop = GameObject::Create("ShopPoseCam")->AddComponent<Camera>();
    // A disabled camera does not draw by itself, so its entries in the list come from the booth's
    // requests.
    shop->SetEnabled(false);
    shop->targetTexture = std::make_shared<RenderTexture>(200, 200);
    Booth().CreateCharacterModels(true, static_cast<int>(Characters::Husky), 2, shop);
    Frames(2);
    // The hook holds a reference to the local list, so it is removed before an assertion can leave
    // the test.
    Camera::SetRenderer(nullptr);
    // Renders wait for the frame's end: the shop's request and its model's arrival both show the pet.
    ASSERT_EQ(seen.size(), 3u);
    // The pose change accounts for one of the three renders and the shop's camera for the other
    // two.
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.petShown);
        EXPECT_NEAR(s.viewport.x, 0.5f, 0.05f);
        EXPECT_NEAR(s.viewport.y, 0.5f, 0.05f);
        EXPECT_GT(s.viewport.z, 1.0f);
    }
    // The shop's camera is given the position and field of view of the booth's own, which is why
    // the pet is centred in both.
    const Vector3 from = Booth().petPoseCamera->transform().GetPosition(), to = shop->transform().GetPosition();
    EXPECT_NEAR(Vector3::Distance(from, to), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shop->fieldOfView, Booth().petPoseCamera->fieldOfView);
}

TEST_F(MenuPhotoboothTest, ThePetIsDraggedUpAndDownWithinItsLimitsAndComesBackWithAPose) {
    MenuPhotobooth::PetHandle& handle = *Booth().petHandle.Get();
    const auto height = [&handle] { return handle.transform().GetPosition().y; };
    // The press is at the handle's resting height of 1050, so from here the handle's height equals
    // the finger's until a limit is met.
    EventSystem::PointerDown(0, {540.0f, 1050.0f});
    Frames(1);
    EventSystem::PointerDrag(0, {700.0f, 1300.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(height(), 1300.0f);
    // The finger also moved 160 px sideways, which the handle ignores.
    EXPECT_FLOAT_EQ(handle.transform().GetPosition().x, 540.0f);
    EventSystem::PointerDrag(0, {540.0f, 5000.0f});
    Frames(1);
    // The handle may rise 960 above its resting height and sink 480 below it, so it stays between
    // 570 and 2010.
    EXPECT_FLOAT_EQ(height(), 1050.0f + 960.0f);
    EventSystem::PointerDrag(0, {540.0f, -5000.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(height(), 1050.0f - 480.0f);
    EventSystem::PointerUp(0, {540.0f, -5000.0f});
    Frames(1);
    // Choosing a pose puts the handle back at its resting height, even after a drag ended at the
    // lower limit.
    Booth().ChangePose(1);
    EXPECT_FLOAT_EQ(height(), 1050.0f);
}

TEST_F(MenuPhotoboothTest, TheFramedRectangleIsClampedToTheCapturedScreen) {
    const Texture2D screen(108, 192);
    struct Case {
        float scale, canvasHeight, frameHeight;
        int width, height;
    };
    // Sizes are canvas units times the scale: 1200 * 0.1 gives 120 rows, while 3000 * 0.1 gives
    // 300, cut to the screen's 192. In the row with scale 1.0e30 the products are far beyond the
    // range of an int and the crop must come out empty.
    const Case cases[] = {
        {0.1f, 1920.0f, 1200.0f, 108, 120},  // the frame's top strip
        {0.1f, 1920.0f, 3000.0f, 108, 192},  // taller than the screen: clamped at the bottom and the top
        {0.1f, 1920.0f, -50.0f, 0, 0},       // no height
        {1.0e30f, 1920.0f, 1200.0f, 108, 0},  // far past the screen
        {0.0f, 1920.0f, 1200.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const Texture2D crop = MenuPhotobooth::CropFramed(screen, c.scale, c.canvasHeight, c.frameHeight);
        // An empty crop has neither width nor height, so the width in a row with height 0 is not
        // used.
        EXPECT_EQ(crop.width(), c.height ? c.width : 0) << c.scale << " " << c.frameHeight;
        EXPECT_EQ(crop.height(), c.height) << c.scale << " " << c.frameHeight;
    }
    // The frame hangs from the screen's top: a picture's rows run top down, so the crop is its top rows.
    Texture2D marked(108, 192, Color::blue());
    // Rows 0 to 119 are red and the rest blue. Red in both opposite corners of the crop shows that
    // it starts at row 0 and ends before the blue.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 108; ++x) marked.SetPixel(x, y, Pixel::From(Color::red()));
    const Texture2D top = MenuPhotobooth::CropFramed(marked, 0.1f, 1920.0f, 1200.0f);
    ASSERT_EQ(top.height(), 120);
    EXPECT_EQ(top.GetPixel(0, 0), Pixel::From(Color::red()));
    EXPECT_EQ(top.GetPixel(107, 119), Pixel::From(Color::red()));
}

TEST_F(MenuPhotoboothTest, SharingReplacesTheOneCachedPictureWhole) {
    // Cleared first, so that the check after the press proves that sharing sets it, and does so
    // before a frame has run.
    SaveData::SetHasTakenPhotoboothImage(false);
    Booth().ShareAndDownloadOnClick();
    EXPECT_TRUE(SaveData::HasTakenPhotoboothImage());
    Frames(3);
    const std::filesystem::path file = folder / "cache" / MenuPhotobooth::ScreenshotName;
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(Booth().shares, 1);
    // The controls are back on screen once the picture has been taken.
    EXPECT_TRUE(Active(Booth().bottomPanelParent));
    // A second picture goes over the first. The folder must then hold one entry, so neither an
    // older picture nor a temporary file may remain.
    ASSERT_TRUE(MenuPhotobooth::WriteShared(Texture2D(3, 2, Color::red())));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder / "cache")) ++entries;
    EXPECT_EQ(entries, 1);
    const auto bytes = WholeFile::Read(file, 1 << 20);
    ASSERT_TRUE(bytes.has_value());
    // A PNG file begins with a byte that is not text, followed by the letters, so the comparison
    // starts at offset 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

TEST_F(MenuPhotoboothTest, BackTwiceLeavesOnceAndWithoutADueAdvertAtOnce) {
    AdsUtility* ads = AdsUtility::Instance.Get();
    const int requested = ads->interstitialsRequested;
    // With no time passed since the last interstitial none is due, and leaving has nothing to wait
    // for.
    TempData::timeSinceLastInterstitisal = 0.0f;
    Booth().OnBackButtonPressed();
    // Pressed again before a frame runs, while the first press is still being handled; it must not
    // count as a second leave.
    Booth().OnBackButtonPressed();
    Frames(3);
    EXPECT_EQ(Booth().leaves, 1);
    EXPECT_NE(M().Top(), static_cast<IMenu*>(&Booth()));
    EXPECT_EQ(ads->interstitialsRequested, requested);
    EXPECT_FALSE(Booth().closing);
}

TEST_F(MenuPhotoboothTest, AnAdvertThatNeverClosesEndsTheWaitAtItsBound) {
    AdsUtility* ads = AdsUtility::Instance.Get();
    const int requested = ads->interstitialsRequested;
    // One second more than the configured interval makes an interstitial due.
    TempData::timeSinceLastInterstitisal = static_cast<float>(RemoteConfigData::TimeBetweenInterstitials()) + 1.0f;
    Booth().OnBackButtonPressed();
    for (int second = 0; second < 100; ++second) {
        // Set again before each frame, so that the advert still counts as open whatever else
        // changes the flag.
        KVAdMobManager::Interstitial::IsOpen = true;
        Frames(1, 1.0f);
    }
    EXPECT_EQ(ads->interstitialsRequested, requested + 1);
    EXPECT_TRUE(Booth().closing);
    EXPECT_EQ(Booth().leaves, 0);
    // After 100 s the booth is still waiting and after 130 s it has left once, so the bound lies
    // between the two.
    for (int second = 0; second < 30; ++second) {
        KVAdMobManager::Interstitial::IsOpen = true;
        Frames(1, 1.0f);
    }
    EXPECT_EQ(Booth().leaves, 1);
    EXPECT_FALSE(Booth().closing);
}
}  // namespace
