#include "world/level/tile/SoulSandBlock.h"

SoulSandBlock::SoulSandBlock(const std::string& textureName) : Tile(88, textureName, *Material::sand) {}
