/*
 * Fills in the two gift-box screens from code: under each screen's panel it creates the tap area,
 * buttons, texts, box model, camera and reward holders, and stores them in the screen's own
 * fields. Build does the single-reward screen first and then the mega one with the same helpers,
 * and neither half depends on the other. Both screens must already have their panels, because the
 * new objects are parented to them.
 */
#include "screens/GiftBoxSceneBuilder.h"

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/VirtualCamera.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/ScreenParts.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"

namespace {
using namespace ScreenParts;
// A layer belongs to one object and is not inherited, so the walk visits each child; a model part
// left out would stay on its own layer, apart from the rest of the box.
void SetLayerRecursively(GameObject& go, int layer) {
    go.layer = layer;
    Transform& t = go.GetTransform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}

// The box model with its animator ("OpenBox" trigger), in front of the screen's camera, on the layer
// the rewards use so the same cameras draw it.
Animator* MakeBox(const char* address, GameObject* parent) {
    GameObject* box = GameObject::Create("Box", parent);
    // An address missing from the manifest leaves an empty box, and the caller still gets an
    // animator, so boxAnim is set either way. The layer is set after Build because the model's
    // children exist only from then on.
    if (auto look = Assets::Manifest().Find(address)) look->Build(*box);
    SetLayerRecursively(*box, MenuMegaGiftBox::GiftBoxLayer);
    box->GetTransform().localPosition = Vector3{0.0f, 0.0f, 3.0f};
    Animator* animator = box->GetComponent<Animator>();
    return animator ? animator : box->AddComponent<Animator>();
}

// A camera under the panel, so it leads only while the screen shows: it frames the box from slightly
// above, with the reward holders between it and the box. Above every house and run camera.
void MakeStageCamera(GameObject* panel) {
    GameObject* eye = GameObject::Create("BoxCamera", panel);
    const Vector3 from{0.0f, 1.0f, -0.6f}, at{0.0f, 0.2f, 3.0f};
    eye->GetTransform().localPosition = from;
    // The view direction is at - from = (0, -0.8, 3.6), which tilts the camera about 12.5 degrees
    // downwards.
    eye->GetTransform().localRotation = Quaternion::LookRotation(at - from);
    eye->AddComponent<VirtualCamera>()->SetPriority(30);
}

// A template because the two screens are separate classes that share these field names; renaming a
// field in just one of them stops the code from compiling.
template <typename Screen>
void Templates(Screen& screen) {
    screen.carrotTemplate = "GiftBox/Rewards/Carrot";
    screen.fishTemplate = "GiftBox/Rewards/Fish";
    screen.boneTemplate = "GiftBox/Rewards/Bone";
    screen.jackpotTemplate = "GiftBox/Rewards/Coins";
    screen.shieldTemplate = "GiftBox/Rewards/Shield";
    screen.gemTemplate = "GiftBox/Rewards/Gem";
    screen.headStartTemplate = "GiftBox/Rewards/HeadStart";
}
}  // namespace

void GiftBoxSceneBuilder::Build(MenuGiftBox& giftBox, MenuMegaGiftBox& megaBox) {
    GameObject* panel = giftBox.Panel.Get();
    // The box fills the middle of the screen and takes the taps that open it and continue.
    Button* tap = MakeButton("TapToOpenButton", panel, {540.0f, 1000.0f}, {700.0f, 700.0f});
    // The image is made transparent rather than switched off, so the button keeps its 700 x 700
    // area (y 650 to 1350) while the box shows through.
    tap->gameObject().GetComponent<Image>()->color = Color::clear();
    giftBox.tapToOpenButton = tap;
    giftBox.closeButton = MakeButton("CloseButton", panel, {540.0f, 400.0f});
    giftBox.doubleUpButton = MakeButton("DoubleUpButton", panel, {540.0f, 560.0f});
    giftBox.boxAnim = MakeBox("GiftBox/Box", panel);
    MakeStageCamera(panel);
    giftBox.rewardHolder = GameObject::Create("RewardHolder", panel);
    giftBox.rewardHolder->GetTransform().localPosition = Vector3{0.0f, 0.3f, 2.5f};
    giftBox.tapText = Text("TapText", panel, {540.0f, 650.0f}, "Tap to open");
    giftBox.tapToContinueText = Text("TapToContinueText", panel, {540.0f, 250.0f}, "Tap to continue");
    giftBox.prizeDescription = Text("PrizeDescription", panel, {540.0f, 1450.0f}, "You won");
    giftBox.doublePrizeText = Text("DoublePrizeText", panel, {540.0f, 1550.0f}, "Double prize");
    // Stands at the same point as prizeDescription, so the two texts overlap if both are shown at
    // once.
    giftBox.doublePrizeDescription = Text("DoublePrizeDescription", panel, {540.0f, 1450.0f}, "You won it twice");
    giftBox.jackpotParticles = GameObject::Create("JackpotParticles", panel);
    giftBox.jackpotParticles->SetActive(false);
    giftBox.jackpotText = Text("JackpotText", panel, {540.0f, 1650.0f}, "Jackpot");
    giftBox.playPassText = MakeLabel("PlayPassText", panel, {540.0f, 1250.0f}, {600.0f, 80.0f});
    giftBox.playPassText->gameObject().SetActive(false);
    giftBox.rewardNameEvent = MakeLabel("RewardName", panel, {540.0f, 1350.0f}, {600.0f, 80.0f});
    Templates(giftBox);

    GameObject* mega = megaBox.Panel.Get();
    Button* megaTap = MakeButton("TapButton", mega, {540.0f, 1000.0f}, {700.0f, 700.0f});
    megaTap->gameObject().GetComponent<Image>()->color = Color::clear();
    megaBox.tapBtn = megaTap;
    megaBox.continueBtn = MakeButton("ContinueButton", mega, {540.0f, 400.0f});
    megaBox.doubleUpButton = MakeButton("DoubleUpButton", mega, {540.0f, 560.0f});
    megaBox.boxAnim = MakeBox("GiftBox/MegaBox", mega);
    MakeStageCamera(mega);
    const char* holders[] = {"RewardHolder1", "RewardHolder2", "RewardHolder3"};
    Ref<GameObject>* slots[] = {&megaBox.rewardHolder1, &megaBox.rewardHolder2, &megaBox.rewardHolder3};
    // The slots hold the addresses of three separate fields, which lets one loop fill them. The
    // holders share one position, so rewards under them overlap unless they are moved or shown in
    // turn.
    for (int i = 0; i < 3; ++i) {
        GameObject* holder = GameObject::Create(holders[i], mega);
        holder->GetTransform().localPosition = Vector3{0.0f, 0.3f, 2.5f};
        *slots[i] = holder;
    }
    megaBox.tapText = Text("TapText", mega, {540.0f, 650.0f}, "Tap to open");
    megaBox.tapToContinueText = Text("TapToContinueText", mega, {540.0f, 250.0f}, "Tap to continue");
    megaBox.doublePrizeText = Text("DoublePrizeText", mega, {540.0f, 1650.0f}, "Double prize");
    megaBox.doublePrizeDescription = Text("DoublePrizeDescription", mega, {540.0f, 1550.0f}, "You won them twice");
    megaBox.starburst = GameObject::Create("Starburst", mega);
    megaBox.starburst->SetActive(false);
    // The height of 240 leaves room for three lines of the 80 that the single screen's labels use.
    megaBox.prizeDescription = MakeLabel("PrizeDescription", mega, {540.0f, 1400.0f}, {700.0f, 240.0f});
    megaBox.prizeDescription->gameObject().SetActive(false);
    Templates(megaBox);
}
