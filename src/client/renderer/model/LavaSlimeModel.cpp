/*
 * Draws a stack of thin slices that part as the slime stretches. prepareMobModel moves the slices
 * and render draws them where they were left, so it has to run before each mob's render.
 */
#include "client/renderer/model/LavaSlimeModel.h"

#include "client/renderer/model/PartArray.h"
#include "world/entity/monster/Slime.h"

#include <algorithm>

LavaSlimeModel::LavaSlimeModel() : slices(defaultParts<8>()), core(0, 16, 64, 32) {
    for (size_t i = 0; i < slices.size(); ++i) {
        int u = 0;
        auto v = static_cast<int>(i);
        if (i == 2) {
            u = 24;
            v = 10;
        } else if (i == 3) {
            u = 24;
            v = 19;
        }
        // The assignment clears the slice, so it must come before buildPart gives it a box and an
        // owner.
        slices[i] = ModelPart(u, v, 64, 32);
        buildPart(slices[i], *this, -4.0f, 16.0f + static_cast<float>(i), -4.0f, 8, 1, 8, 0.0f, 0.0f, 0.0f,
                  0.0f);
    }
    buildPart(core, *this, -2.0f, 18.0f, -2.0f, 4, 4, 4, 0.0f, 0.0f, 0.0f, 0.0f);
}

void LavaSlimeModel::prepareMobModel(Mob& mob, float, float, float a) {
    float s = 0.0f;
    if (auto* slime = dynamic_cast<Slime*>(&mob)) {
        s = std::max(slime->oSquish + (slime->squish - slime->oSquish) * a, 0.0f);
    }
    for (size_t i = 0; i < slices.size(); ++i) {
        // Slice 4 stays put: s = 0.5 moves slice 0 by -3.4 and slice 7 by 2.55. A negative squish
        // counts as 0, which closes the stack.
        slices[i].y = (static_cast<float>(i) - 4.0f) * s * 1.7f;
    }
}

void LavaSlimeModel::render(Entity&, float, float, float, float, float, float scale) {
    core.render(scale);
    for (ModelPart& slice : slices) {
        slice.render(scale);
    }
}
