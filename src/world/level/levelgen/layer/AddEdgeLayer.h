#pragma once

#include "world/level/levelgen/layer/Layer.h"

// Separates unlike climates and marks cells for special biomes, by mode.
class AddEdgeLayer : public Layer {
public:
    enum class Mode : int32_t {
        // Warm beside cold or frozen becomes temperate.
        WarmToTemperate = 0,
        // Frozen beside warm or temperate becomes cold.
        FrozenToCold = 1,
        // One land cell in 13 gets a mark 1 to 15 in bits 8 to 11.
        SpecialMarks = 2,
    };

    AddEdgeLayer(int32_t constant, std::shared_ptr<Layer> parent, Mode mode);

    bool fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) override;

    const Mode mode;
};
