#pragma once
#include <string>

#include "engine/Prefab.h"

// One asynchronous asset load. Filled on the main thread when the load completes, in a frame after the
// one that asked for it; until then isDone is false.
class AssetHandle {
public:
    explicit AssetHandle(std::string address) : addressText(std::move(address)) {}

    const std::string& address() const { return addressText; }
    bool isDone() const { return done; }
    bool succeeded() const { return done && errorText.empty(); }
    // Why the load failed; empty while loading and on success.
    const std::string& error() const { return errorText; }
    // The loaded template, ready for GameObject::Instantiate; an empty prefab unless succeeded.
    const Prefab& result() const { return prefab; }

private:
    friend class Assets;
    std::string addressText;
    bool done = false;
    std::string errorText;
    Prefab prefab;
};
