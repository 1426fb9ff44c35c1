#include "world/level/tile/OldLogTile.h"

OldLogTile::OldLogTile() : LogTile(17) {
    for (int t = 0; t < 4; ++t) {
        sideTextures.push_back(_getTextureUVCoordinateSet("log", 2 * t));
        endTextures.push_back(_getTextureUVCoordinateSet("log", 2 * t + 1));
    }
}
