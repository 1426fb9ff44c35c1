#pragma once

#include "world/level/Brightness.h"

// One of the two light channels. Each carries the brightness assumed outside
// the world: 15 for sky, 0 for block. Compare layers by identity or `id`.
class LightLayer {
public:
    static const LightLayer Sky;
    static const LightLayer Block;

    const Brightness surrounding;
    const int id; // 0 sky, 1 block

    bool operator==(const LightLayer& o) const { return id == o.id; }

private:
    constexpr LightLayer(Brightness surrounding, int id) : surrounding(surrounding), id(id) {}
};

inline constexpr LightLayer LightLayer::Sky{15, 0};
inline constexpr LightLayer LightLayer::Block{0, 1};
