/*
 * Builds a book from thin boxes and opens it by turning covers and pages about y from a single
 * opening angle. Both render forms end in the same path, which poses the parts before drawing
 * them.
 */
#include "client/renderer/model/EnchantingBookModel.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

} // namespace

EnchantingBookModel::EnchantingBookModel()
    : book{ModelPart(0, 0, 64, 32),   ModelPart(16, 0, 64, 32),  ModelPart(0, 10, 64, 32),
           ModelPart(12, 10, 64, 32), ModelPart(24, 10, 64, 32), ModelPart(24, 10, 64, 32),
           ModelPart(12, 0, 64, 32)} {
    for (ModelPart& part : book) {
        part.setModel(this);
    }
    book[kLeftCover].addBox(-6.0f, -5.0f, 0.0f, 6, 10, 0, 0.0f);
    book[kLeftCover].z = -1.0f;
    book[kRightCover].addBox(0.0f, -5.0f, 0.0f, 6, 10, 0, 0.0f);
    book[kRightCover].z = 1.0f;
    // The two page blocks cover z -0.99 to 0.01 and -0.01 to 0.99, so they overlap slightly at the
    // middle.
    book[kLeftPages].addBox(0.0f, -4.0f, -0.99f, 5, 8, 1, 0.0f);
    book[kRightPages].addBox(0.0f, -4.0f, -0.01f, 5, 8, 1, 0.0f);
    book[kFlipPage1].addBox(0.0f, -4.0f, 0.0f, 5, 8, 0, 0.0f);
    book[kFlipPage2].addBox(0.0f, -4.0f, 0.0f, 5, 8, 0, 0.0f);
    book[kSpine].addBox(-1.0f, -5.0f, 0.0f, 2, 10, 0, 0.0f);
    book[kSpine].yRot = kPi / 2.0f;
}

void EnchantingBookModel::setupAnim(float time, float flip1, float flip2, float open, float, float) {
    // Breathes slowly with time: fully open, the angle stays between 1.15 and 1.35 radians; open =
    // 0 makes it zero.
    const float o = (0.1f * std::sin(time * 0.02f) + 1.25f) * open;
    book[kLeftCover].yRot = kPi + o;
    book[kRightCover].yRot = -o;
    book[kLeftPages].yRot = o;
    book[kRightPages].yRot = -o;
    // Runs from the left block's angle to the right one's: flip 0 gives o, 0.5 gives 0 and 1 gives
    // -o.
    book[kFlipPage1].yRot = o - o * 2.0f * flip1;
    book[kFlipPage2].yRot = o - o * 2.0f * flip2;
    const float pageX = std::sin(o);
    // Relies on the enum keeping page blocks and turning pages next to each other.
    for (int i = kLeftPages; i <= kFlipPage2; ++i) {
        book[static_cast<size_t>(i)].x = pageX;
    }
}

void EnchantingBookModel::render(Entity&, float time, float flip1, float flip2, float open, float pitch,
                                 float scale) {
    render(time, flip1, flip2, open, pitch, scale);
}

void EnchantingBookModel::render(float time, float flip1, float flip2, float open, float pitch, float scale) {
    setupAnim(time, flip1, flip2, open, pitch, scale);
    for (ModelPart& part : book) {
        part.render(scale);
    }
}
