#pragma once

#include "Core/Memory/PoolAllocator.h"
#include "world/level/chunk/LevelChunk.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

// What a host measured in its own process shows: time, memory, chunks.
namespace ProcessFacts {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The process's resident memory, or -1 where /proc does not say.
inline long rssMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6) / 1024;
        }
    }
    return -1;
}

// Chunks alive in the chunk pool, wherever they are.
inline int32_t chunksAlive() {
    return LevelChunk::getPool().getStats().second;
}

} // namespace ProcessFacts
