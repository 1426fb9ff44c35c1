/*
 * Replaces the rule table of the base selection with a plain draw, so every call advances the
 * random state once.
 */
#include "world/level/levelgen/layer/FuzzyZoomLayer.h"

FuzzyZoomLayer::FuzzyZoomLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : ZoomLayer(constant, std::move(parent)) {}

int32_t FuzzyZoomLayer::selectModeOrRandom(int32_t a, int32_t b, int32_t c, int32_t d) {
    const int32_t values[4] = {a, b, c, d};
    return selectRandom(values, 4);
}
