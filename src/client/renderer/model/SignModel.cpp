/*
 * Builds a sign from two boxes that meet at y -2, board and stick, and draws them without any
 * posing.
 */
#include "client/renderer/model/SignModel.h"

SignModel::SignModel() : board(0, 0, 64, 32), stick(0, 14, 64, 32) {
    activeMaterial = &entityStaticMaterial;
    board.setModel(this);
    board.addBox(-12.0f, -14.0f, -1.0f, 24, 12, 2, 0.0f);
    stick.setModel(this);
    stick.addBox(-1.0f, -2.0f, -1.0f, 2, 14, 2, 0.0f);
}

void SignModel::renderAll() {
    board.render(0.060606062f);
    stick.render(0.0625f);
}
