#pragma once
#include <string>

// One mediation network attached to the advert layer. Made by the advert controller and handed to the
// layer, which initialises the network's client and forwards every consent decision to it. The local
// layer has no network behind it: an adapter records what its client was told. Main thread.
class KVMediationAdapter {
public:
    virtual ~KVMediationAdapter() = default;
    virtual const char* Name() const = 0;

    // Takes the network's client from the layer and initialises it.
    void Initialise() { initialised = true; }
    // The consent decision: personalised adverts allowed, and whether the adverts are child-directed.
    void SetConsent(bool personalisedAds, bool childDirectedAds) {
        personalised = personalisedAds;
        childDirected = childDirectedAds;
        ++consentUpdates;
    }
    bool Initialised() const { return initialised; }
    bool Personalised() const { return personalised; }
    bool ChildDirected() const { return childDirected; }
    int ConsentUpdates() const { return consentUpdates; }
    std::string Describe() const;

private:
    bool initialised = false;
    bool personalised = false;
    bool childDirected = false;
    int consentUpdates = 0;
};
