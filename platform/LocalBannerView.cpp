/*
 * Builds a banner strip with a caption on its own canvas, then keeps it in step with the advert
 * state by polling each frame. Create makes the objects hidden and hands their references to the
 * view; Update reads visibility and position from KVAdMobManager::Banner and the height from
 * LocalAdverts, then lays the strip out again.
 */
#include "platform/LocalBannerView.h"

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Scene.h"
#include "platform/KVAdMobManager.h"
#include "platform/LocalAdverts.h"

LocalBannerView* LocalBannerView::Create(Scene& scene) {
    GameObject* canvasObject = scene.CreateGameObject("LocalAdvertsCanvas");
    auto* canvasRect = canvasObject->AddComponent<RectTransform>();
    canvasRect->sizeDelta = {1080.0f, 1920.0f};
    // Half of 1080 by 1920, the centre of the canvas area.
    canvasObject->GetTransform().localPosition = {540.0f, 960.0f, 0.0f};
    // Under the message box (20) and over the game's screens.
    canvasObject->AddComponent<Canvas>()->sortingOrder = 18;
    auto* view = canvasObject->AddComponent<LocalBannerView>();
    view->canvasRect = canvasRect;
    GameObject* stripObject = GameObject::Create("Banner", canvasObject);
    auto* rt = stripObject->AddComponent<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 0.0f};
    rt->pivot = {0.5f, 0.0f};
    auto* image = stripObject->AddComponent<Image>();
    // No picture: a plain light strip, with its caption over it.
    image->color = Color(0.85f, 0.85f, 0.8f, 1.0f);
    image->raycastTarget = false;
    // Hidden until Update first finds the banner showing, as is the caption below.
    image->SetEnabled(false);
    view->strip = image;
    GameObject* captionObject = GameObject::Create("BannerCaption", stripObject);
    auto* captionRect = captionObject->AddComponent<RectTransform>();
    // Stretched anchors with a zero sizeDelta make the caption fill the strip and follow its
    // height.
    captionRect->anchorMin = {0.0f, 0.0f};
    captionRect->anchorMax = {1.0f, 1.0f};
    captionRect->sizeDelta = {0.0f, 0.0f};
    captionRect->SetAnchoredPosition({0.0f, 0.0f});
    auto* caption = captionObject->AddComponent<Label>();
    caption->text = Localization::Get("AdvertBannerStandIn");
    caption->color = Color(0.25f, 0.25f, 0.25f, 1.0f);
    caption->fontSize = 32.0f;
    caption->SetEnabled(false);
    view->caption = caption;
    return view;
}

void LocalBannerView::Update() {
    Image* image = strip.Get();
    const RectTransform* canvas = canvasRect.Get();
    if (!image || !canvas) return;
    const bool shown = KVAdMobManager::Banner::IsBannerShowing;
    if (image->enabled() != shown) image->SetEnabled(shown);
    if (Label* label = caption.Get(); label && label->enabled() != shown) label->SetEnabled(shown);
    if (!shown) return;
    RectTransform* rt = image->gameObject().GetComponent<RectTransform>();
    // Pixels become canvas units by the ratio of heights: 150 pixels on a 2400-pixel screen with a
    // canvas 1920 high give 120 units.
    const float height = LocalAdverts::BannerRawHeight() * canvas->size().y / static_cast<float>(Device::ScreenHeight());
    const bool top = KVAdMobManager::Banner::Position == KVBannerPosition::Top;
    // Anchors and pivot share one edge, so the strip grows inwards from it, and the zero offset
    // keeps it flush when the position changes.
    rt->anchorMin = {0.0f, top ? 1.0f : 0.0f};
    rt->anchorMax = {1.0f, top ? 1.0f : 0.0f};
    rt->pivot = {0.5f, top ? 1.0f : 0.0f};
    rt->sizeDelta = {0.0f, height};
    rt->SetAnchoredPosition({0.0f, 0.0f});
}
