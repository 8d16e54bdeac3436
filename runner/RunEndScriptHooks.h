#pragma once
#include <optional>

#include "core/CloudSaveData.h"

// Script hooks of the revive offer, the end of a run and the run tutorial: `call revive
// accept|decline`, `print revive`, `expect revive FIELD VALUE` (the tally, the saved totals, the
// record stored in the cloud, the post-run sequence, the grace), `print tutorial` and `expect
// tutorial FIELD VALUE`.
class RunEndScriptHooks {
public:
    static void Register();
    // The newest record the games service holds for this player; none without the local stand-in,
    // a record, or when it does not parse.
    static std::optional<CloudSaveData> StoredCloudRecord();
};
