#pragma once

#include "world/level/levelgen/layer/ZoomLayer.h"

// A zoom whose south-east cells are always one of the four at random.
class FuzzyZoomLayer : public ZoomLayer {
public:
    FuzzyZoomLayer(int32_t constant, std::shared_ptr<Layer> parent);

    int32_t selectModeOrRandom(int32_t a, int32_t b, int32_t c, int32_t d) override;
};
