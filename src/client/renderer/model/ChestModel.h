#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The box model of a chest: a lid hinged at the back, the bottom and the
// lock, which follows the lid. The large model spans two tiles on a 128 by
// 64 texture. Draws with "entity_static".
class ChestModel : public Model {
public:
    explicit ChestModel(bool large);

    // Lock, lid and bottom at 1/16, the lock turned with the lid.
    void renderAll() override;

    ModelPart lid;
    ModelPart bottom;
    ModelPart lock;
    const bool large;
};
