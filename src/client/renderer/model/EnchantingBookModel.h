#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The enchanting book (texture 64 by 32): two covers, two page blocks, two
// turning pages and the spine. `open` 0 shuts it; the flips (0 to 1) carry
// each turning page from the right block to the left one.
//
// Stand-in until the tile-entity models exist: the book the enchanting
// screen draws.
class EnchantingBookModel : public Model {
public:
    EnchantingBookModel();

    using Model::render;
    using Model::setupAnim;

    void setupAnim(float time, float flip1, float flip2, float open);
    // Poses the book (the pitch is not used), then draws its seven parts.
    void render(float time, float flip1, float flip2, float open, float pitch, float scale);

    ModelPart leftCover;
    ModelPart rightCover;
    ModelPart leftPages;
    ModelPart rightPages;
    ModelPart flipPage1;
    ModelPart flipPage2;
    ModelPart spine;
};
