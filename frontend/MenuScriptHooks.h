#pragma once
#include <string>

// What the headless script reads of the menus: `expect menu NAME` (the menu on top of the stack) and
// the printers "menus" (the stack, bottom first), "panels" (menus whose panel shows) and "topbar"
// (the flags the top bar applied last), all three part of `print state`. Main thread.
class MenuScriptHooks {
public:
    static void Register();

    static std::string DescribeStack();
    static std::string DescribePanels();
    static std::string DescribeTopBar();
};
