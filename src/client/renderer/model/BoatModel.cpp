/*
 * Builds a hull from five flat boards turned into place, plus two paddles, and draws them in that
 * order. The paddles are posed just before drawing from the phases stored in the boat. An entity
 * of another type is drawn with the paddles as they were last left.
 */
#include "client/renderer/model/BoatModel.h"

#include "client/renderer/model/PartArray.h"
#include "world/entity/item/Boat.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

BoatModel::BoatModel() : hull(defaultParts<5>()), paddles(defaultParts<2>()) {
    for (ModelPart& board : hull) {
        board = ModelPart(0, 0, 128, 32);
    }
    // The floor has its own texture row, which must be set before its box is built.
    hull[0].texOffsY = 8;
    buildPart(hull[0], *this, -14.0f, -9.0f, -3.0f, 28, 16, 3, 0.0f, 0.0f, 3.0f, 1.0f);
    // A quarter turn about x lays the 28 by 16 board flat.
    hull[0].xRot = kPi / 2.0f;
    buildPart(hull[1], *this, -13.0f, -7.0f, -1.0f, 18, 6, 2, 0.0f, -15.0f, 4.0f, 4.0f);
    hull[1].yRot = kPi * 3.0f / 2.0f;
    buildPart(hull[2], *this, -8.0f, -7.0f, -1.0f, 16, 6, 2, 0.0f, 15.0f, 4.0f, 0.0f);
    hull[2].yRot = kPi / 2.0f;
    buildPart(hull[3], *this, -14.0f, -7.0f, -1.0f, 28, 6, 2, 0.0f, 0.0f, 4.0f, -9.0f);
    hull[3].yRot = kPi;
    buildPart(hull[4], *this, -14.0f, -7.0f, -1.0f, 28, 6, 2, 0.0f, 0.0f, 4.0f, 9.0f);
    for (size_t i = 0; i < paddles.size(); ++i) {
        ModelPart& paddle = paddles[i];
        paddle = ModelPart(67, 0, 128, 32);
        buildPart(paddle, *this, -1.0f, 0.0f, -5.0f, 2, 2, 18, 0.0f, 3.0f, -5.0f, i == 0 ? 9.0f : -9.0f);
        // The blade's 0.001 shift keeps its side faces out of the planes of the shaft's sides at x
        // -1 and 1.
        paddle.addBox(i == 0 ? -0.999f : 0.001f, -3.0f, 8.0f, 1, 6, 7, 0.0f);
        paddle.zRot = kPi / 16.0f;
    }
    paddles[1].yRot = kPi;
}

void BoatModel::posePaddle(const Boat& boat, int i, float a) {
    // Masking keeps the index at 0 or 1 for whatever i is passed.
    const auto index = static_cast<size_t>(i & 1);
    const float previous = boat.paddlePhases[index];
    const float current = boat.getPaddlePhase(static_cast<int32_t>(index));
    // Blends the stored phase with the current one: 0.5 and 0.6 at a = 0.5 give 0.55, times 40 is
    // 22 radians.
    const float phase = (previous + (current - previous) * a) * 40.0f;
    ModelPart& paddle = paddles[index];
    // Swings 22.5 degrees around -37.5, so from -60 to -15 degrees.
    paddle.xRot = -kPi / 3.0f + kPi / 8.0f + (kPi / 8.0f) * std::sin(-phase);
    const float yaw = (kPi / 4.0f) * std::sin(1.0f - phase);
    paddle.yRot = index == 0 ? yaw : kPi - yaw;
}

void BoatModel::render(Entity& entity, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    for (ModelPart& board : hull) {
        board.render(scale);
    }
    // Guards the static_cast below, which would be undefined for an entity that is not a Boat.
    const bool isBoat = entity.getEntityTypeId() == Boat::kType;
    for (int i = 0; i < 2; ++i) {
        if (isBoat) {
            posePaddle(static_cast<const Boat&>(entity), i, t);
        }
        paddles[static_cast<size_t>(i)].render(scale);
    }
}
