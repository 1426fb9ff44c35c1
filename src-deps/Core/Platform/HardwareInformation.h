#pragma once

#include <cstdint>
#include <string>

// What the platform knows of the device, filled by the platform
// implementation when it starts. The field names are the keys of the
// client's hardware report. Empty texts and zeros until filled.
struct HardwareInformation {
    std::string deviceName;
    std::string os;
    std::string cpuType;
    std::string cpuName;
    std::string cpuFeatures;
    int32_t cpuCores = 0;
    int64_t memorySize = 0; // bytes
    std::string graphicsVendor;
    std::string graphicsRenderer;
    std::string graphicsVersion;
    std::string graphicsExtensions;
    int32_t screenWidth = 0;  // pixels
    int32_t screenHeight = 0; // pixels
};
