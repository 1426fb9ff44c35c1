#include "world/level/tile/FireTile.h"

FireTile::FireTile(const std::string& textureName) : Tile(51, textureName, *Material::fire) {
    struct Odds {
        TileID id;
        int32_t flame;
        int32_t burn;
    };
    static constexpr Odds kOdds[] = {
        {5, 5, 20},    {157, 5, 20},   {158, 5, 20},  {85, 5, 20},   {107, 5, 20}, {183, 5, 20},
        {184, 5, 20},  {185, 5, 20},   {186, 5, 20},  {187, 5, 20},  {63, 5, 20},  {68, 5, 20},
        {53, 5, 20},   {134, 5, 20},   {135, 5, 20},  {136, 5, 20},  {163, 5, 20}, {164, 5, 20},
        {17, 5, 5},    {162, 5, 5},    {18, 30, 60},  {161, 30, 60}, {47, 30, 20}, {46, 15, 100},
        {31, 60, 100}, {175, 60, 100}, {37, 30, 100}, {38, 30, 100}, {35, 30, 60}, {171, 30, 60},
        {173, 5, 5},   {170, 60, 20},  {19, 30, 60},
    };
    for (const Odds& odds : kOdds) {
        flameOdds[odds.id] = odds.flame;
        burnOdds[odds.id] = odds.burn;
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 4;
    renderShape = 3;
    shouldTick[this->id] = 1;
    canBeBuiltOver = true;
}
