/*
 * Collects one thread's sections and packed sample bits in memory and writes them as a binary dump
 * from the destructor. The destructor asks Profiler for the output folder, which locks the
 * registry, so a record must not be destroyed while that lock is held.
 */
#include "Core/Debug/PerfTimer.h"

#include "Core/Debug/Profiler.h"
#include "Core/Threading/WorkerPool.h"

#include <cstdio>

PerfTimer::PerfTimer(int32_t threadId) : threadId(threadId) {
    if (const WorkerPool* pool = WorkerPool::instance()) {
        if (const BackgroundWorker* worker = pool->getWorkerForThread(threadId)) {
            threadName = worker->getName();
        }
    }
}

PerfTimer::~PerfTimer() {
    // fopen makes no folders: the "profiler" folder has to exist or there is no dump.
    std::FILE* file = std::fopen(getDumpPath().c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    const std::string bytes = serialize();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void PerfTimer::addSection(int32_t id, std::string name) {
    if (name.size() > 255) {
        name.resize(255);
    }
    sections[id] = std::move(name);
}

void PerfTimer::writeSampleBits(uint32_t value, int bitCount) {
    if (bitCount > 32) {
        bitCount = 32;
    }
    for (int bit = bitCount - 1; bit >= 0; --bit) {
        if (sampleBitCount % 8 == 0) {
            sampleBytes.push_back(0);
        }
        if ((value >> bit) & 1u) {
            // Bits fill a byte from the top: 5 written in 3 bits to an empty record sets 0x80 and
            // 0x20, giving 0xA0, and the next bit lands on 0x10.
            sampleBytes.back() |= static_cast<uint8_t>(0x80u >> (sampleBitCount % 8));
        }
        ++sampleBitCount;
    }
}

std::string PerfTimer::getDumpPath() const {
    return Profiler::getOutputFolder() + "/profiler/profile" + std::to_string(threadId) + ".txt";
}

std::string PerfTimer::serialize() const {
    std::string out;
    const size_t count = sections.size() > 0xFFFF ? 0xFFFF : sections.size();
    out += static_cast<char>(count >> 8);
    out += static_cast<char>(count & 0xFF);
    size_t written = 0;
    for (const auto& [id, name] : sections) {
        // The map runs by ascending id, so past 65535 sections the highest ids are left out and
        // the count still matches.
        if (written++ == count) {
            break;
        }
        // One byte is enough because addSection cuts names to 255.
        out += static_cast<char>(name.size());
        out += name;
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((counter >> shift) & 0xFF);
    }
    out.append(sampleBytes.begin(), sampleBytes.end());
    return out;
}
