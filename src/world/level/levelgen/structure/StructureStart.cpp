/*
 * Builds a structure chunk by chunk and shifts it vertically; the random shifts work from
 * boundingBox, so computeBox has to run once the pieces are made and before any shift.
 */
#include "world/level/levelgen/structure/StructureStart.h"

#include "util/Random.h"

#include <algorithm>

StructureStart::~StructureStart() = default;

void StructureStart::addAdditionalSaveData(CompoundTag&) const {}

void StructureStart::readAdditionalSaveData(const CompoundTag&) {}

void StructureStart::postProcess(TileSource& source, Random& random, const BoundingBox& chunkBox) {
    // Erasing moves the next piece into slot i, so i advances only when the piece is kept.
    for (size_t i = 0; i < pieces.size();) {
        StructurePiece& piece = *pieces[i];
        if (piece.boundingBox.intersects(chunkBox) && !piece.postProcess(source, random, chunkBox)) {
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void StructureStart::computeBox() {
    boundingBox = BoundingBox::empty();
    for (const auto& piece : pieces) {
        boundingBox.expand(piece->boundingBox);
    }
}

void StructureStart::moveY(int32_t dy) {
    boundingBox.move(0, dy, 0);
    for (const auto& piece : pieces) {
        piece->boundingBox.move(0, dy, 0);
    }
}

void StructureStart::sinkBelowSeaLevel(Random& random, int32_t offset) {
    const int32_t maxTop = 63 - offset;
    // With offset 10 and a box of y 64..73, top is drawn from 11..52; a box too tall for a draw
    // gets its bottom at 2.
    int32_t top = boundingBox.y1 - boundingBox.y0 + 2;
    if (top < maxTop) {
        top += static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(maxTop - top));
    }
    moveY(top - boundingBox.y1);
}

void StructureStart::shiftIntoHeights(Random& random) {
    // A box ten tiles high gives span 13 and a bottom of 48..60; with no room to draw it is 48.
    const int32_t span = 22 - (boundingBox.y1 - boundingBox.y0);
    int32_t y0 = 48;
    if (span > 1) {
        y0 += static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(span));
    }
    moveY(y0 - boundingBox.y0);
}

bool StructureStart::isInsidePiece(int32_t x, int32_t y, int32_t z) const {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const auto& piece) { return piece->boundingBox.isInside(x, y, z); });
}
