#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TestResets.h"

// What the game hands to the phone's share sheet.
struct ShareIntent {
    std::string action;          // "ACTION_SEND"
    std::string contentAddress;  // the stream extra
    std::string type;
    std::string subject;
    std::string chooserTitle;
    bool grantsReadPermission = false;
};

// The phone's share sheet as a local stand-in on a hidden persistent object "ShareSheet": it records
// each request and, as the system chooser does, takes the focus away and gives it back
// ReturnFrames frames later. Main thread.
class LocalShareSheet : public Component {
public:
    static constexpr int ReturnFrames = 2;

    static LocalShareSheet& Current();
    static void ResetForTests() { instance.Reset(); }

    // False (and nothing recorded) when the profile's device cannot start the chooser.
    bool StartChooser(ShareIntent intent);
    const std::vector<ShareIntent>& Requests() const { return requests; }

protected:
    void Update() override;

private:
    static inline Ref<LocalShareSheet> instance;
    std::vector<ShareIntent> requests;
    int framesToReturn = 0;
};
HOPLARK_TEST_RESET(Services, LocalShareSheet, &LocalShareSheet::ResetForTests);
