/*
 * Builds the cards of the weekly hunt's track and redraws them as the list reuses them. Build
 * creates a card's objects once and connects its two claim buttons. After that UpdateCard takes
 * the item's position and index, and UpdateContent draws the two nodes belonging to the card's
 * index. What is earned or collected is asked of WeeklyHuntData at each draw, not kept in the
 * card, so a card can move to another item freely. A claim goes to WeeklyHuntData as well, and
 * then only that node is drawn again.
 */
#include "events/ProgressTrackCards.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace {
// A child rectangle placed from its parent's centre.
GameObject* Part(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(offset);
    return go;
}

// Pictures made here ignore touches, so they do not block the claim button or the dragging of the
// list.
Image* Picture(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size, Color color) {
    Image* image = Part(name, parent, offset, size)->AddComponent<Image>();
    image->sprite = name;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Label* Text(const std::string& name, GameObject* parent, Vector2 offset, Vector2 size, float fontSize) {
    Label* label = Part(name, parent, offset, size)->AddComponent<Label>();
    label->fontSize = fontSize;
    return label;
}

// There is no default case, so a compiler that checks switches over enums can point out a reward
// type added without a picture.
const char* RewardSprite(HuntRewardType type) {
    switch (type) {
        case HuntRewardType::Coins: return "Rewards/Coins";
        case HuntRewardType::Gems: return "Rewards/Gems";
        case HuntRewardType::PinataStandard: return "Rewards/Pinata";
        case HuntRewardType::PinataFree: return "Rewards/PinataFree";
        case HuntRewardType::PinataRare: return "Rewards/PinataRare";
        case HuntRewardType::GiftBoxStandard: return "Rewards/GiftBox";
        case HuntRewardType::GiftBoxMega: return "Rewards/MegaGiftBox";
        case HuntRewardType::Shields: return "Rewards/Shield";
        case HuntRewardType::Headstart: return "Rewards/HeadStart";
        case HuntRewardType::None: break;
    }
    // Also the picture of a claimed node.
    return "Rewards/Claimed";
}

const Color White = Color::white();
const Color Green{0.3f, 0.8f, 0.35f, 1.0f};

void BuildNode(ProgressTrackCards::RewardNode& node, GameObject* card, const std::string& name, Vector2 at) {
    GameObject* holder = Part(name, card, at, {ProgressTrackCards::CardWidth, ProgressTrackCards::NodeSpacing - 10.0f});
    // The bar from this node up to the next.
    Picture("Track", holder, {0.0f, ProgressTrackCards::NodeSpacing / 2.0f}, {16.0f, ProgressTrackCards::NodeSpacing},
            Color(0.0f, 0.0f, 0.0f, 0.35f));
    // The centre lies half a spacing above the node, so the bar runs from the node's own middle,
    // 0, to 166, the height of the next node.
    node.fill = Picture("Fill", holder, {0.0f, ProgressTrackCards::NodeSpacing / 2.0f}, {16.0f, ProgressTrackCards::NodeSpacing}, Green);
    node.fill->type = Image::Type::Filled;
    node.fill->fillMethod = Image::FillMethod::Vertical;
    node.nodeColour = Picture("NodeColour", holder, {0.0f, 0.0f}, {90.0f, 90.0f}, White);
    node.nodeText = Text("NodeText", holder, {0.0f, 0.0f}, {90.0f, 50.0f}, 34.0f);
    node.nodeText->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    GameObject* reward = Part("RewardHolder", holder, {190.0f, 0.0f}, {260.0f, 120.0f});
    node.rewardHolder = reward;
    Image* back = reward->AddComponent<Image>();
    back->color = Color(0.0f, 0.0f, 0.0f, 0.45f);
    back->raycastTarget = false;
    node.rewardImage = Picture("RewardImage", reward, {-85.0f, 0.0f}, {70.0f, 70.0f}, White);
    node.rewardText = Text("RewardText", reward, {0.0f, 0.0f}, {110.0f, 50.0f}, 34.0f);
    GameObject* claim = Part("ClaimRewardButton", reward, {85.0f, 0.0f}, {90.0f, 70.0f});
    // Made directly rather than through Picture, which would turn raycasts off and leave the
    // button without an image to be touched on.
    claim->AddComponent<Image>()->sprite = "ClaimRewardButton";
    node.claimRewardButton = claim->AddComponent<Button>();
    Text("Caption", claim, {0.0f, 0.0f}, {90.0f, 40.0f}, 26.0f)->text = "Claim";
}
}  // namespace

ProgressTrackCards* ProgressTrackCards::Build(GameObject& content, int number) {
    GameObject* go = GameObject::Create("Card" + std::to_string(number), &content);
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Anchored and pivoted at the bottom centre, like the list's content, so a card's anchored y
    // is the height of its lower edge above the content's bottom.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
    rt->pivot = {0.5f, 0.0f};
    rt->sizeDelta = {CardWidth, CardHeight};
    ProgressTrackCards* card = go->AddComponent<ProgressTrackCards>();
    // Even nodes sit left of the track's middle, odd ones right: the marker's wiggle.
    BuildNode(card->rewardNode01, go, "RewardNode01", {-25.0f, -NodeSpacing / 2.0f});
    // The nodes lie 83 below and 83 above the card's middle, 166 apart. The upper node is also 83
    // from the card's top edge, so the spacing stays even where one card meets the next.
    BuildNode(card->rewardNode02, go, "RewardNode02", {25.0f, NodeSpacing / 2.0f});
    card->rewardNode01.SetButton();
    card->rewardNode02.SetButton();
    return card;
}

void ProgressTrackCards::RewardNode::SetButton() {
    // The handler keeps the address of this node, which is a member of its card. The node must
    // therefore stay where it is once connected; a copy would still have clicks sent to the old
    // one.
    if (Button* button = claimRewardButton.Get()) button->onClick.Connect([this] { ClaimReward(); });
}

// Draws one of four states: not yet earned, no reward, collected, or ready to claim. The reward,
// its holder and the button are reset first, because a reused card still shows its previous node.
void ProgressTrackCards::RewardNode::Draw(int node) {
    index = node;
    const WeeklyHuntData::NodeReward reward = WeeklyHuntData::RewardForLevel(node);
    huntRewardType = reward.type;
    rewardAmount = reward.amount;
    if (Image* picture = rewardImage.Get()) picture->sprite = RewardSprite(reward.type);
    if (Label* text = rewardText.Get()) text->text = std::to_string(reward.amount);
    if (Label* text = nodeText.Get()) text->text = std::to_string(WeeklyHuntData::TokensPerNode * node);
    if (GameObject* holder = rewardHolder.Get()) holder->SetActive(true);
    Button* button = claimRewardButton.Get();
    if (button) button->interactable = false;
    // A node without a reward does not stop here even when it is not earned: it is drawn green,
    // and its bar still follows the progress.
    if (!WeeklyHuntData::Earned(node) && reward.type != HuntRewardType::None) {
        if (Image* colour = nodeColour.Get()) colour->color = White;
        if (Image* bar = fill.Get()) bar->SetFillAmount(0.0f);
        return;
    }
    if (Image* colour = nodeColour.Get()) colour->color = Green;
    // Progress is measured in nodes, and its part beyond this node fills the bar. At 3.4, node 2
    // gets 1.4 clamped to 1, and node 3 gets 0.4.
    if (Image* bar = fill.Get()) bar->SetFillAmount(std::clamp(WeeklyHuntData::WeeklyProgress() - static_cast<float>(node), 0.0f, 1.0f));
    if (reward.type == HuntRewardType::None) {
        if (GameObject* holder = rewardHolder.Get()) holder->SetActive(false);
    } else if (WeeklyHuntData::Collected(node)) {
        // The amount goes and the picture changes to the claimed one. The button stays off, as set
        // near the top.
        if (Label* text = rewardText.Get()) text->text.clear();
        if (Image* picture = rewardImage.Get()) picture->sprite = RewardSprite(HuntRewardType::None);
    } else if (button) {
        button->interactable = true;
    }
}

void ProgressTrackCards::RewardNode::ClaimReward() {
    // The result is not needed, because the redraw reads the state afresh: the button goes off if
    // the node is now collected and stays on if it can still be claimed. The index is that of the
    // node last drawn.
    WeeklyHuntData::ClaimReward(index);
    Draw(index);
}

// The card's present index is compared with the new one before the base class receives it. A card
// going from item 2 to item 8 becomes the last sibling, one going from 8 to 2 the first, and an
// unchanged index leaves the order alone.
void ProgressTrackCards::UpdateCard(Vector2 anchoredPosition, int index) {
    // Cards keep their children's order with the items, so later items draw over earlier ones.
    if (Index < index) gameObject().GetTransform().SetAsLastSibling();
    else if (Index > index) gameObject().GetTransform().SetAsFirstSibling();
    ICardBase::UpdateCard(anchoredPosition, index);
}

void ProgressTrackCards::UpdateContent() {
    // Item 4 shows nodes 8 and 9, and the last of the 13 items, 12, shows nodes 24 and 25.
    rewardNode01.Draw(2 * Index);
    rewardNode02.Draw(2 * Index + 1);
}
