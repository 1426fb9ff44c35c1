#pragma once

#include "client/renderer/renderer/MaterialPtr.h"

// Stand-in for the entity shader set-up until entity rendering is built: the
// three entity materials and the glint's UV animation.
class EntityShaderManager {
public:
    EntityShaderManager();
    virtual ~EntityShaderManager() = default;

    // Sets the glint's offsets from the clock (-(ms x 0.0008) / scale u and
    // (ms x 0.0005) / scale v), its rotations (-20 and 80 degrees) and its UV
    // scale into the entity constants, when they exist.
    void setupGlintUVAnimation(float scaleU, float scaleV);

    MaterialPtr entityMaterial;
    MaterialPtr entityAlphatestMaterial;
    MaterialPtr entityStaticMaterial;
};
