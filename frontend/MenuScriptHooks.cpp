/*
 * Turns the state of the menus into short texts for scripts and lets a script check which menu is
 * on top. Register ties the three describing functions to printer names and adds one expectation;
 * nothing here changes a menu. Each function looks up the manager or the bar afresh and returns a
 * text in brackets if it is missing.
 */
#include "frontend/MenuScriptHooks.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ScriptHooks.h"
#include "frontend/IMenu.h"
#include "frontend/MenuTopBarNew.h"
#include "frontend/NMenuManager.h"

namespace {
// Walks the tree depth first, so a parent's menus are listed before its children's. Hidden objects
// are still searched, but a menu counts only if its panel is showing and its object is active.
void AddMenus(const GameObject& go, std::string& out) {
    for (IMenu* menu : go.GetComponents<IMenu>()) {
        if (menu->IsPanelShowing() && menu->gameObject().activeInHierarchy()) out += (out.empty() ? "" : ", ") + menu->MenuName();
    }
    for (GameObject* child : go.GetChildren()) AddMenus(*child, out);
}
}  // namespace

std::string MenuScriptHooks::DescribeStack() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!manager) return "(no menu manager)";
    std::string out;
    for (const Ref<IMenu>& menu : manager->MenuStack) {
        // An entry whose menu was destroyed keeps its place as "(gone)", so the depth of the stack
        // stays readable.
        out += (out.empty() ? "" : " > ") + (menu ? menu->MenuName() : std::string("(gone)"));
    }
    return out.empty() ? "(empty)" : out;
}

std::string MenuScriptHooks::DescribePanels() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    if (!manager) return "(no menu manager)";
    std::string out;
    // The menus are the manager's scene's objects.
    if (Scene* scene = manager->gameObject().GetScene()) {
        for (GameObject* root : scene->GetRootGameObjects()) AddMenus(*root, out);
    }
    return out.empty() ? "(none)" : out;
}

std::string MenuScriptHooks::DescribeTopBar() {
    MenuTopBarNew* bar = MenuTopBarNew::instance.Get();
    if (!bar) return "(no top bar)";
    std::string out = MenuTopBarNew::FlagNames(bar->currentTopBarState);
    if (Canvas* c = bar->persistentCanvas.Get()) out += " (sort order " + std::to_string(c->sortingOrder) + ")";
    return out;
}

void MenuScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("menus", &DescribeStack, true);
    ScriptHooks::RegisterPrinter("panels", &DescribePanels, true);
    ScriptHooks::RegisterPrinter("topbar", &DescribeTopBar, true);
    // An empty result means success; otherwise the text says what was found. Without an argument
    // the wanted name is empty.
    ScriptHooks::RegisterExpectation("menu", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        NMenuManager* manager = NMenuManager::Manager.Get();
        IMenu* top = manager ? manager->Top() : nullptr;
        std::string want = args.empty() ? std::string() : args[0];
        if (top && top->MenuName() == want) return std::nullopt;
        return "menu " + (top ? top->MenuName() : std::string("(none)")) + ", stack " + DescribeStack();
    });
}
