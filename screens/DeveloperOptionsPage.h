#pragma once

class MenuDeveloperOptions;

// One page of the developer panel: binds its controls once, in in-house builds only.
class DeveloperOptionsPage {
public:
    virtual ~DeveloperOptionsPage() = default;
    virtual void Init(MenuDeveloperOptions& panel) = 0;
};
