#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One thread's profiling record: named sections, a counter and a stream of
// sample bits, written to a dump file when the record goes. Nothing in the
// game records samples: the record and its file format serve instrumentation
// added by hand. Used only by its own thread (the registry frees it at
// exit).
//
// Dump file "<output folder>/profiler/profile<thread id>.txt":
//   uint16 big-endian  number of sections
//   per section, by ascending id: uint8 name length L, then the L name bytes
//   uint32 big-endian  counter
//   the sample bits, most significant bit first, the last byte zero-padded
class PerfTimer {
public:
    // Takes the thread's name from the worker pool's registry, if any.
    explicit PerfTimer(int32_t threadId);
    // Writes the dump; a file that cannot be written is skipped silently.
    ~PerfTimer();
    PerfTimer(const PerfTimer&) = delete;
    PerfTimer& operator=(const PerfTimer&) = delete;

    // Names section `id`. Names longer than 255 bytes are cut to fit their
    // length byte.
    void addSection(int32_t id, std::string name);
    // Appends the low `bitCount` (at most 32) bits of `value`, high bit first.
    void writeSampleBits(uint32_t value, int bitCount);

    std::string getDumpPath() const;
    // The dump's bytes as the file receives them.
    std::string serialize() const;

    int32_t getThreadId() const { return threadId; }
    const std::string& getThreadName() const { return threadName; }

    uint32_t counter = 0;

private:
    const int32_t threadId;
    std::string threadName;
    std::map<int32_t, std::string> sections;
    std::vector<uint8_t> sampleBytes;
    uint64_t sampleBitCount = 0;
};
