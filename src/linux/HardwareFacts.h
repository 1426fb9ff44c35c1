#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the host learns of the machine before the game starts: the device's
// maker and model, the operating system, and the processor. `main` gathers
// them once (two queries that run side by side, waited for), and the platform
// copies them into its hardware information when it is made.
//
// Threads: gather may run on any thread; process() is set before the
// platform is made and only read afterwards.
struct HardwareFacts {
    std::string deviceName;
    std::string osVersion;
    std::string cpuType;
    std::string cpuName;
    int32_t cpuCores = 0;

    // Runs the two queries (the machine's maker and model; its operating
    // system and processors) as tasks of their own and waits for both.
    static HardwareFacts gather();

    // The process-wide facts: those `setProcess` stored, else gathered on
    // the first call.
    static const HardwareFacts& process();
    static void setProcess(HardwareFacts facts);

    // The maker and the model joined by a blank; either alone when the other
    // is empty.
    static std::string deviceNameOf(std::string_view manufacturer, std::string_view model);
    // From the text of /proc/cpuinfo: the first "model name" and the number
    // of "processor" entries.
    static void readCpuInfo(std::string_view text, std::string& name, int32_t& cores);
    // "x64" for an x86-64 machine, else the machine name uname gives.
    static std::string cpuTypeOf(std::string_view machine);
};
