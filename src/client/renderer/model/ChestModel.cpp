/*
 * Builds a small or large chest from three boxes whose pivots let the lid's angle drive the lock
 * as well.
 */
#include "client/renderer/model/ChestModel.h"

ChestModel::ChestModel(bool large)
    : lid(0, 0, large ? 128 : 64, 64), bottom(0, 19, large ? 128 : 64, 64), lock(0, 0, large ? 128 : 64, 64),
      large(large) {
    activeMaterial = &entityStaticMaterial;
    const int width = large ? 30 : 14;
    // Both widths stay centred on x = 8, where the lock sits: 1 to 15 for the small chest, -7 to
    // 23 for the large.
    const float pivotX = large ? -7.0f : 1.0f;
    lid.setModel(this);
    lid.addBox(0.0f, -5.0f, -14.0f, width, 5, 14, 0.0f);
    lid.x = pivotX;
    lid.y = 7.0f;
    lid.z = 15.0f;
    bottom.setModel(this);
    bottom.addBox(0.0f, 0.0f, 0.0f, width, 10, 14, 0.0f);
    bottom.x = pivotX;
    bottom.y = 6.0f;
    bottom.z = 1.0f;
    lock.setModel(this);
    lock.addBox(-1.0f, -2.0f, -15.0f, 2, 4, 1, 0.0f);
    // Shares the lid's y and z pivot, so an equal xRot moves both as one.
    lock.x = 8.0f;
    lock.y = 7.0f;
    lock.z = 15.0f;
}

void ChestModel::renderAll() {
    lock.xRot = lid.xRot;
    lid.render(0.0625f);
    lock.render(0.0625f);
    bottom.render(0.0625f);
}
