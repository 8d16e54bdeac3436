/*
 * Builds the objects of the loading screen and hands the ones that change at run time to a
 * GameLoadingScreen component. Under one root canvas stand two separate covers, the loading panel
 * with picture and bar, and the wipe with the logo. Both start switched off, so a freshly built
 * screen covers nothing. The helpers differ only in what they add to a placed box: a coloured
 * image, a partly fillable one, or a text.
 */
#include "frontend/LoadingScreenSceneBuilder.h"

#include "core/GameLoadingScreen.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "frontend/MenuSceneBuilder.h"

namespace {
constexpr Vector2 Screen{1080.0f, 1920.0f};
// Half of Screen in each direction; the two must change together or the full-screen covers no
// longer line up with the canvas.
constexpr Vector2 Centre{540.0f, 960.0f};
// Dark navy under white text; the bar gold like the coins.
constexpr Color Backdrop{0.12f, 0.16f, 0.27f, 1.0f};
// Darker than Backdrop, so the unfilled part of the bar stays visible against the panel.
constexpr Color Track{0.06f, 0.08f, 0.14f, 1.0f};
constexpr Color BarGold{0.91f, 0.69f, 0.13f, 1.0f};
constexpr Color WipeTeal{0.11f, 0.45f, 0.50f, 1.0f};
constexpr Color LogoCream{0.99f, 0.93f, 0.78f, 1.0f};
// The same values as WipeTeal, so the name on the cream logo matches the wipe around it.
constexpr Color LogoInk{0.11f, 0.45f, 0.50f, 1.0f};

// Drawn only: no part of the loading screen takes a touch. No sprite, so the colour is what shows.
Image* Plain(const char* name, GameObject* parent, Vector2 centre, Vector2 size, Color colour) {
    // Centres are canvas coordinates whatever the parent is: LogoText, two levels below the root's
    // panel, still passes (540, 960).
    Image* image = MenuSceneBuilder::ScreenBox(name, parent, centre, size)->AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

Image* Filled(const char* name, GameObject* parent, Vector2 centre, Vector2 size, Color colour, Image::FillMethod method) {
    Image* image = Plain(name, parent, centre, size, colour);
    // The filled type lets the image be drawn in part, which the bar and the wipe rely on; the
    // method sets the direction.
    image->type = Image::Type::Filled;
    image->fillMethod = method;
    return image;
}

Label* Text(const char* name, GameObject* parent, Vector2 centre, Vector2 size, std::string text, float fontSize, Color colour) {
    auto* label = MenuSceneBuilder::ScreenBox(name, parent, centre, size)->AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = colour;
    return label;
}
}  // namespace

GameLoadingScreen* LoadingScreenSceneBuilder::Build(Scene& scene) {
    GameObject* root = scene.CreateGameObject("GameLoadingScreen");
    root->AddComponent<RectTransform>()->sizeDelta = Screen;
    root->GetTransform().localPosition = {Centre.x, Centre.y, 0.0f};
    root->AddComponent<Canvas>()->sortingOrder = SortingOrder;
    auto* loading = root->AddComponent<GameLoadingScreen>();

    // The panel while a scene loads: the event's picture (or a plain frame), the game's name and the bar.
    Image* panel = Plain("LoadingPanel", root, Centre, Screen, Backdrop);
    panel->gameObject().SetActive(false);
    loading->panel = &panel->gameObject();
    loading->perScreenImage = Filled("Picture", &panel->gameObject(), {540.0f, 1060.0f}, {860.0f, 860.0f},
                                     Color{0.20f, 0.30f, 0.48f, 1.0f}, Image::FillMethod::Horizontal);
    // Shares the picture's centre, so the two have to be moved together.
    Text("Title", &panel->gameObject(), {540.0f, 1060.0f}, {800.0f, 200.0f}, "Hoplark", 150.0f, Color::white());
    Plain("LoadingBarTrack", &panel->gameObject(), {540.0f, 420.0f}, {820.0f, 64.0f}, Track);
    // Centred on the track and 20 points smaller each way, which leaves a rim of 10 points on
    // every side: (820 - 800) / 2 and (64 - 44) / 2.
    loading->loadingBarFill = Filled("LoadingBar", &panel->gameObject(), {540.0f, 420.0f}, {800.0f, 44.0f}, BarGold,
                                     Image::FillMethod::Horizontal);
    // Looked up once while building, so the wanted language must be set before Build runs.
    Text("LoadingText", &panel->gameObject(), {540.0f, 320.0f}, {800.0f, 90.0f}, Localization::Get("SinglewordLoading"),
         54.0f, Color::white());

    // The wipe sweeps round the screen's centre under the logo; the logo's name scales with the logo.
    loading->fauxLoadingPanel = Filled("FauxLoadingPanel", root, Centre, Screen, WipeTeal, Image::FillMethod::Radial360);
    loading->fauxLoadingPanel->gameObject().SetActive(false);
    // A child of the wipe panel, so switching that panel on or off takes the logo along.
    loading->logo = Filled("Logo", &loading->fauxLoadingPanel->gameObject(), Centre, {640.0f, 640.0f}, LogoCream,
                           Image::FillMethod::Radial360);
    Text("LogoText", &loading->logo->gameObject(), Centre, {600.0f, 200.0f}, "Hoplark", 130.0f, LogoInk);
    return loading;
}
