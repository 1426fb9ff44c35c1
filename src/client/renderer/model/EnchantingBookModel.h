#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

// The floating book of an enchanting table (texture 64 by 32): two covers,
// two page blocks, two turning pages and the spine, opened by `open` and
// with the turning pages at `flip1` and `flip2` (0 to 1).
class EnchantingBookModel : public Model {
public:
    enum PartIndex {
        kLeftCover,
        kRightCover,
        kLeftPages,
        kRightPages,
        kFlipPage1,
        kFlipPage2,
        kSpine
    };

    EnchantingBookModel();

    // Through the entity form: (time, flip1, flip2, open, pitch, scale).
    void setupAnim(float time, float flip1, float flip2, float open, float pitch, float scale) override;
    void render(Entity& entity, float time, float flip1, float flip2, float open, float pitch,
                float scale) override;
    // setupAnim, then the seven parts in order at the scale; the pitch is
    // ignored.
    void render(float time, float flip1, float flip2, float open, float pitch, float scale);

    std::array<ModelPart, 7> book;
};
