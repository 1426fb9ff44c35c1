#pragma once

#include "game/SkinInfoData.h"

#include <cstdint>
#include <memory>

// Makes the skin records of new players. The game object is one.
class SkinInfoFactory {
public:
    virtual ~SkinInfoFactory() = default;
    virtual std::unique_ptr<SkinInfoData> createSkinInfoData(uint8_t value) = 0;
};
