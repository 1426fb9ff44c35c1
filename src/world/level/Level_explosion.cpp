/*
 * Runs explosions, except on a client, and reports them to the dimension. The packet goes out
 * between explode and finalizeExplosion, carrying the tiles that explode has put in toBlow.
 */
#include "world/level/Level.h"

#include "world/level/Explosion.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/LevelPackets.h"

void Level::explode(TileSource& region, Entity* source, float x, float y, float z, float power, bool fire) {
    if (isClient) {
        return;
    }
    Explosion explosion(region, source, x, y, z, power);
    explosion.fire = fire;
    explosion.explode();
    ExplodePacket packet;
    packet.pos = Vec3(x, y, z);
    packet.power = power;
    packet.tiles.assign(explosion.toBlow.begin(), explosion.toBlow.end());
    region.dimension->sendPacketForDimension(packet, nullptr);
    explosion.finalizeExplosion();
}
