#include "world/level/tile/NewLogTile.h"

NewLogTile::NewLogTile() : LogTile(162) {
    for (int t = 0; t < 2; ++t) {
        sideTextures.push_back(_getTextureUVCoordinateSet("log2", 2 * t));
        endTextures.push_back(_getTextureUVCoordinateSet("log2", 2 * t + 1));
    }
    endTextures.push_back(_getTextureUVCoordinateSet("log", 7));
}
