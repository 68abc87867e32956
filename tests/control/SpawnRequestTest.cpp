// The spawn request a control program leaves for the application.
#include "control/SpawnRequest.h"

#include <gtest/gtest.h>

#include <string>

// Works on the process-wide request: a name beyond the limit keeps its first kMaxName characters,
// and Clear returns the mode to 0.
TEST(SpawnRequest, CutsNamesAndCallsTheStepHandler) {
    SpawnRequest& request = SpawnRequest::Global();
    request.SetModelFile(std::string(250, 'm'));
    request.SetProgramFile("run2.prg");
    request.SetMode(2);
    EXPECT_EQ(request.ModelFile(), std::string(SpawnRequest::kMaxName, 'm'));
    EXPECT_EQ(request.ProgramFile(), "run2.prg");
    EXPECT_EQ(request.Mode(), 2);
    request.Clear();
    EXPECT_EQ(request.Mode(), 0);

    SpawnRequest::PostSpawnStep();  // no handler: nothing happens
    int steps = 0;
    SpawnRequest::SetSpawnStepHandler([&] { ++steps; });
    SpawnRequest::PostSpawnStep();
    // The handler refers to the local counter, so it must go before the test returns.
    SpawnRequest::SetSpawnStepHandler(nullptr);
    SpawnRequest::PostSpawnStep();
    EXPECT_EQ(steps, 1);
}
