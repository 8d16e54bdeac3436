// The one main of every test program: before each test it puts every process-wide store back to its
// starting state, so tests pass alone, in any order and repeated in one process.
#include <gtest/gtest.h>

#include "app/ProcessState.h"
#include "engine/TextResources.h"
#include "tests/support/TestDataDir.h"

namespace {
void ResetProcessState() {
    ProcessState::ResetForTests();
    // Tests read the source tree's data folder whether or not HOPLARK_DATA is set.
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
}

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetProcessState(); }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
