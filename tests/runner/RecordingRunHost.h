/*
 * Stores the run's one-way messages as text in a single list, in the order they arrive, and
 * answers its three questions from public fields that a test sets beforehand. The questions leave
 * no entry, and the two messages that come every frame only raise counters, so Count and Called
 * know nothing of either kind. Nothing here clears the list.
 */
#pragma once
// A run host that writes down what the run told it, one entry a call ("OfferRevive",
// "SetMinecartBar false", "Notify NotificationGiftBox"), for run tests to assert on.
#include <algorithm>
#include <string>
#include <vector>

#include "runner/RunHost.h"

class RecordingRunHost : public RunHost {
public:
    // Public so that a test can also check the order of entries, or clear them between two phases.
    std::vector<std::string> calls;
    // What RunDisplayShowing and InterstitialClockRuns answer.
    bool displayShowing = true;
    bool interstitialClock = false;
    // What AwardTable answers.
    AwardsPanel* awards = nullptr;

    // Matches the whole entry, argument included: after SetMinecartBar(false), counting
    // "SetMinecartBar" gives 0 and "SetMinecartBar false" gives 1.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    bool Called(const std::string& call) const { return Count(call) > 0; }

    void CoinsChanged() override { calls.emplace_back("CoinsChanged"); }
    void MultiplierChanged() override { calls.emplace_back("MultiplierChanged"); }
    void GemPickedUp() override { calls.emplace_back("GemPickedUp"); }
    void SetMinecartBar(bool onFoot) override { calls.push_back(std::string("SetMinecartBar ") + (onFoot ? "true" : "false")); }
    // Leaves displayShowing alone, so RunDisplayShowing goes on answering true after a hide until
    // the test changes the field.
    void ShowRunDisplay(bool shown) override { calls.push_back(std::string("ShowRunDisplay ") + (shown ? "true" : "false")); }
    bool RunDisplayShowing() const override { return displayShowing; }
    void ShowTutorialHint() override { calls.emplace_back("ShowTutorialHint"); }
    void PinataReady() override { calls.emplace_back("PinataReady"); }
    // Asked every frame once the run is past its start: counted, not listed.
    void StartConsumablesOver() override { ++startConsumablesOver; }
    void StartChallengeOver() override { ++startChallengeOver; }
    // Read these directly; Called("StartConsumablesOver") stays false however often the message
    // came.
    int startConsumablesOver = 0;
    int startChallengeOver = 0;
    void DogShowTokensChanged() override { calls.emplace_back("DogShowTokensChanged"); }
    void ChallengeStarted() override { calls.emplace_back("ChallengeStarted"); }
    // Only the message key is kept, so two notifications that differ just in title, image or value
    // make equal entries.
    void Notify(const std::string& /*titleKey*/, const std::string& messageKey, NotificationImage /*image*/,
                const std::string& /*value*/) override {
        calls.push_back("Notify " + messageKey);
    }
    void OfferRevive() override { calls.emplace_back("OfferRevive"); }
    void ReviveUsed() override { calls.emplace_back("ReviveUsed"); }
    void RunEnded() override { calls.emplace_back("RunEnded"); }
    void LeaveRun() override { calls.emplace_back("LeaveRun"); }
    void DogShowEnded() override { calls.emplace_back("DogShowEnded"); }
    // Null unless a test sets a panel. The host doesn't own it, so the panel must outlive its use
    // by the run.
    AwardsPanel* AwardTable() override { return awards; }
    void SceneRevealed() override { calls.emplace_back("SceneRevealed"); }
    void PortalEntered() override { calls.emplace_back("PortalEntered"); }
    void ClearPortalOverlay() override { calls.emplace_back("ClearPortalOverlay"); }
    void FocusLost() override { calls.emplace_back("FocusLost"); }
    bool InterstitialClockRuns() const override { return interstitialClock; }
};
