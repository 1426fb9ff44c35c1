#include "support/GeneratedWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// The tool's standard output and exit status.
struct ToolRun {
    std::string out;
    int status = -1;
};

ToolRun runTool(const std::string& arguments) {
    ToolRun run;
    const std::string command = std::string(KUBRIN_CHUNK_TOOL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(KubrinChunkTest, RawTerrainIsTheGeneratorsAndSeedsAreThirtyTwoBits) {
    const ToolRun negative = runTool("--seed -1 --raw 3 -4");
    const ToolRun positive = runTool("--seed 4294967295 --raw 3 -4");
    ASSERT_EQ(negative.status, 0);
    ASSERT_EQ(negative.out.size(), 83200u);
    EXPECT_EQ(negative.out, positive.out);
    GeneratedWorld world(4294967295u, GeneratorType::Infinite);
    EXPECT_EQ(negative.out, GeneratedWorld::terrain(world.load(ChunkPos(3, -4))));
    EXPECT_NE(runTool("--seed 1 --raw 3 -4").out, negative.out);
}

TEST(KubrinChunkTest, ASummaryAndItsErrors) {
    const ToolRun summary = runTool("--seed 7 --type flat 0 0");
    ASSERT_EQ(summary.status, 0);
    EXPECT_NE(summary.out.find("heights"), std::string::npos);
    EXPECT_NE(summary.out.find("Plains"), std::string::npos);
    EXPECT_NE(summary.out.find("  7:0 "), std::string::npos) << summary.out;
    EXPECT_EQ(runTool("--seed 7 --dimension 1 --decorated 2 2").status, 0);
    EXPECT_EQ(runTool("--seed 7 0").status, 64);
    EXPECT_EQ(runTool("--seed 4294967296 0 0").status, 64);
    EXPECT_EQ(runTool("--seed 7 --type round 0 0").status, 64);
    EXPECT_EQ(runTool("--world /nonexistent/kubrin 0 0").status, 1);
}

} // namespace
