/*
 * Builds a box from boards once, in the constructor, and draws them in that fixed pose whatever
 * the entity.
 */
#include "client/renderer/model/MinecartModel.h"

#include "client/renderer/model/PartArray.h"

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

MinecartModel::MinecartModel() : boards(defaultParts<5>()) {
    boards[0] = ModelPart(0, 10, 64, 32);
    buildPart(boards[0], *this, -10.0f, -8.0f, -1.0f, 20, 16, 2, 0.0f, 0.0f, 4.0f, 0.0f);
    // Lays the floor flat, 2 thick around y = 4, so its upper face is at y = 3, where the walls
    // end.
    boards[0].xRot = kPi / 2.0f;
    // Walls 2 thick centred at x = 9 and z = 7 end flush with the floor's edges at 10 and 8.
    const float pivots[4][3] = {
        {-9.0f, 4.0f, 0.0f}, {9.0f, 4.0f, 0.0f}, {0.0f, 4.0f, -7.0f}, {0.0f, 4.0f, 7.0f}};
    const float yaws[4] = {kPi * 3.0f / 2.0f, kPi / 2.0f, kPi, 0.0f};
    for (size_t i = 1; i < boards.size(); ++i) {
        boards[i] = ModelPart(0, 0, 64, 32);
        const float* p = pivots[i - 1];
        buildPart(boards[i], *this, -8.0f, -9.0f, -1.0f, 16, 8, 2, 0.0f, p[0], p[1], p[2]);
        boards[i].yRot = yaws[i - 1];
    }
}

void MinecartModel::render(Entity&, float, float, float, float, float, float scale) {
    for (ModelPart& board : boards) {
        board.render(scale);
    }
}
