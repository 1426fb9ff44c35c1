/*
 * Checks the chunk tool from outside, as a child process: its raw chunk bytes are compared with
 * the generator called in this process and with pinned hashes, and its text summary and exit codes
 * are checked as well. Each case passes a line of arguments to runTool, which collects the output
 * to its end and then the exit status. The byte comparisons come after checks of status and
 * length, so a tool that fails is reported as such and not as a difference in terrain.
 */
#include "support/GeneratedWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// The tool's standard output and exit status.
struct ToolRun {
    std::string out;
    // Stays -1 when no pipe could be opened; a real exit status is 0 to 255, so the two can't be
    // confused.
    int status = -1;
};

ToolRun runTool(const std::string& arguments) {
    ToolRun run;
    // The shell splits this line, so the arguments arrive as separate words. Error text is
    // dropped; tests see failures through the status alone.
    const std::string command = std::string(KUBRIN_CHUNK_TOOL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        // Appending by count keeps zero bytes, which raw chunk data may hold.
        run.out.append(buffer, n);
    }
    // Waits for the child. The loop above has read to the end by now, so the child can't be stuck
    // on a full pipe.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(KubrinChunkTest, RawTerrainIsTheGeneratorsAndSeedsAreThirtyTwoBits) {
    const ToolRun negative = runTool("--seed -1 --raw 3 -4");
    // 4294967295 is 2^32 - 1, the same 32 bits as -1, so both spellings must give one world.
    const ToolRun positive = runTool("--seed 4294967295 --raw 3 -4");
    ASSERT_EQ(negative.status, 0);
    ASSERT_EQ(negative.out.size(), 83200u);
    EXPECT_EQ(negative.out, positive.out);
    GeneratedWorld world(4294967295u, GeneratorType::Infinite);
    EXPECT_EQ(negative.out, GeneratedWorld::terrain(world.load(ChunkPos(3, -4))));
    EXPECT_NE(runTool("--seed 1 --raw 3 -4").out, negative.out);
}

// FNV-1a, 64 bits.
uint64_t fingerprint(const std::string& bytes) {
    uint64_t hash = 0xCBF29CE484222325u;
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended: as a signed char, 0xFF
        // would flip all 64 bits of the hash instead of the low eight. The product wraps modulo
        // 2^64, as the hash needs.
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3u;
    }
    return hash;
}

// Decorated and lit chunks of fixed seeds, pinned byte for byte (tiles, data,
// light, heights, biomes and grass colours): generation, decoration and
// lighting keep producing exactly these.
TEST(KubrinChunkTest, DecoratedChunksKeepTheirBytes) {
    struct Case {
        const char* arguments;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {"--seed 1234567 0 0", 0x609065EF0569E3E9u},
        {"--seed 1234567 3 -4", 0x846DB83BE343F91Cu},
        {"--seed 1234567 -9 6", 0x003100DE01DC0E6Au}, // a mineshaft corridor
        {"--seed 1234567 21 17", 0xADFB87EAD7F303E8u},
        {"--seed 1234567 20 15", 0x1323942D84B7D5ECu}, // swampland beside plains
        {"--seed -1 40 -33", 0xD2D6B6132701E1BCu},
        {"--seed 99 -120 77", 0xD7420D1393CD7841u},
        {"--seed 1234567 --type limited 2 2", 0x40AD84F82870F2E0u},
        {"--seed 1234567 --dimension 1 1 -2", 0x16E38E73067FEFFEu},
        {"--seed 7 --type flat 0 1", 0xB050A783625CAD92u},
        {"--seed 4242 --dimension 1 6 7", 0x1DE6965A087820E7u}, // a fortress's bridges and castle
        {"--seed 4242 8 -62", 0x8BC2B76E40D984B2u},             // a village's well, roads and houses
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(std::string("--decorated --raw ") + c.arguments);
        ASSERT_EQ(run.status, 0) << c.arguments;
        ASSERT_EQ(run.out.size(), 83200u) << c.arguments;
        // A wrong hash lets the loop go on, so one run lists each chunk that changed.
        EXPECT_EQ(fingerprint(run.out), c.fingerprint) << c.arguments;
    }
}

TEST(KubrinChunkTest, ASummaryAndItsErrors) {
    const ToolRun summary = runTool("--seed 7 --type flat 0 0");
    ASSERT_EQ(summary.status, 0);
    EXPECT_NE(summary.out.find("heights"), std::string::npos);
    EXPECT_NE(summary.out.find("Plains"), std::string::npos);
    EXPECT_NE(summary.out.find("  7:0 "), std::string::npos) << summary.out;
    EXPECT_EQ(runTool("--seed 7 --dimension 1 --decorated 2 2").status, 0);
    // Usage errors exit with 64: here a missing coordinate, then a seed of 2^32, one past the
    // largest, then an unknown type. A world that can't be opened exits with 1 instead.
    EXPECT_EQ(runTool("--seed 7 0").status, 64);
    EXPECT_EQ(runTool("--seed 4294967296 0 0").status, 64);
    EXPECT_EQ(runTool("--seed 7 --type round 0 0").status, 64);
    EXPECT_EQ(runTool("--world /nonexistent/kubrin 0 0").status, 1);
}

} // namespace
