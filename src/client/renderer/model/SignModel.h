#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The board and stick of a sign (texture 64 by 32); the sign renderer
// hides the stick of a wall sign. Draws with "entity_static".
class SignModel : public Model {
public:
    SignModel();

    // The board at 1/16.5, the stick at 1/16.
    void renderAll() override;

    ModelPart board;
    ModelPart stick;
};
