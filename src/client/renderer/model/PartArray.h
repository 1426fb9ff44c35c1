#pragma once

#include "client/renderer/model/ModelPart.h"

#include <array>
#include <cstddef>
#include <utility>

// N default parts (texture offset 0, 0 on a 64 by 32 texture), for the
// fixed arrays of a model whose elements its constructor then replaces.
template <size_t N>
std::array<ModelPart, N> defaultParts() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return std::array<ModelPart, N>{((void)I, ModelPart(0, 0, 64, 32))...};
    }
    (std::make_index_sequence<N>{});
}

// Joins `model`, adds one box and sets the pivot.
inline void buildPart(ModelPart& part, Model& model, float x, float y, float z, int w, int h, int d,
                      float inflate, float px, float py, float pz) {
    part.setModel(&model);
    part.addBox(x, y, z, w, h, d, inflate);
    part.x = px;
    part.y = py;
    part.z = pz;
}
