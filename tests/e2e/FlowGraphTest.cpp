/*
 * Drives the sample flow graph scene by key presses, waiting first for the shell and then for the
 * 250 coins.
 */
#include <gmock/gmock.h>

#include "e2e/App.h"

namespace {

TEST(FlowGraphScene, PaysTheBountyOnlyForTheWantedFish) {
    Support::App app;
    const std::string script = "key Alpha1\nuntil You get a shell\nkey Alpha3\nuntil Bounty paid: 250 coins\n";
    EXPECT_EQ(app.Play(script, {"--scene", Support::SampleFile("scenes/flow_graph.json")}), 0) << app.Log();
    EXPECT_THAT(app.Errors(), testing::IsEmpty());
}

}  // namespace
