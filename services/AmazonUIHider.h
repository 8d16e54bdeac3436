#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "services/AmazonSwitcheroo.h"

// Hides its own object in a build for the store flavour it names.
class AmazonUIHider : public Component {
public:
    AmazonSwitchType whenToHide = AmazonSwitchType::AMAZON_FREE;

protected:
    void Awake() override {
        if (whenToHide == AmazonSwitcheroo::amazonSwitch) gameObject().SetActive(false);
    }
};
