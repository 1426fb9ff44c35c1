#include "client/renderer/model/EnchantingBookModel.h"

#include <cmath>
#include <numbers>

EnchantingBookModel::EnchantingBookModel()
    : leftCover(0, 0, 64, 32), rightCover(16, 0, 64, 32), leftPages(0, 10, 64, 32),
      rightPages(12, 10, 64, 32), flipPage1(24, 10, 64, 32), flipPage2(24, 10, 64, 32), spine(12, 0, 64, 32) {
    for (ModelPart* part :
         {&leftCover, &rightCover, &leftPages, &rightPages, &flipPage1, &flipPage2, &spine}) {
        part->setModel(this);
    }
    leftCover.addBox(-6.0f, -5.0f, 0.0f, 6, 10, 0, 0.0f);
    leftCover.z = -1.0f;
    rightCover.addBox(0.0f, -5.0f, 0.0f, 6, 10, 0, 0.0f);
    rightCover.z = 1.0f;
    leftPages.addBox(0.0f, -4.0f, -0.99f, 5, 8, 1, 0.0f);
    rightPages.addBox(0.0f, -4.0f, -0.01f, 5, 8, 1, 0.0f);
    flipPage1.addBox(0.0f, -4.0f, 0.0f, 5, 8, 0, 0.0f);
    flipPage2.addBox(0.0f, -4.0f, 0.0f, 5, 8, 0, 0.0f);
    spine.addBox(-1.0f, -5.0f, 0.0f, 2, 10, 0, 0.0f);
    spine.yRot = std::numbers::pi_v<float> / 2.0f;
}

void EnchantingBookModel::setupAnim(float time, float flip1, float flip2, float open) {
    const float o = (0.1f * std::sin(0.02f * time) + 1.25f) * open;
    leftCover.yRot = std::numbers::pi_v<float> + o;
    rightCover.yRot = -o;
    leftPages.yRot = o;
    rightPages.yRot = -o;
    flipPage1.yRot = o - 2.0f * o * flip1;
    flipPage2.yRot = o - 2.0f * o * flip2;
    const float pivot = std::sin(o);
    for (ModelPart* part : {&leftPages, &rightPages, &flipPage1, &flipPage2}) {
        part->x = pivot;
    }
}

void EnchantingBookModel::render(float time, float flip1, float flip2, float open, float /*pitch*/,
                                 float scale) {
    setupAnim(time, flip1, flip2, open);
    for (ModelPart* part :
         {&leftCover, &rightCover, &leftPages, &rightPages, &flipPage1, &flipPage2, &spine}) {
        part->render(scale);
    }
}
