#pragma once
#include <functional>

#include "engine/Object.h"

class Button;
class MenuDeveloperOptions;

// One page of the developer panel: binds its controls once, in in-house builds only.
class DeveloperOptionsPage {
public:
    virtual ~DeveloperOptionsPage() = default;
    virtual void Init(MenuDeveloperOptions& panel) = 0;

protected:
    // Connects the action to the button when the scene made one.
    static void Bind(const Ref<Button>& button, std::function<void()> action);
};
