#include "world/level/tile/Mushroom.h"

Mushroom::Mushroom(int id, const std::string& textureName) : BushTile(id, textureName, *Material::plant) {
    setVisualShape(0.3f, 0.0f, 0.3f, 0.7f, 0.4f, 0.7f);
    renderLayer = 0;
    renderShape = 65;
    shouldTick[this->id] = 1;
}
