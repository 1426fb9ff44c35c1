#include "world/level/Level.h"

#include "world/entity/player/Player.h"
#include "world/level/Bounds.h"
#include "world/level/LevelListener.h"
#include "world/level/LightLayer.h"
#include "world/level/LightUpdate.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>

int32_t Level::lightUpdateDepth = 0;

Level::Level(bool isClient) : isClient(isClient) {}

Level::~Level() = default;

void Level::updateLight(TileSource& source, const LightLayer& layer, const TilePos& from, const TilePos& to) {
    if (source.dimension->noSky && layer == LightLayer::Sky) {
        return;
    }
    if (++lightUpdateDepth == kMaxLightUpdateDepth) {
        lightUpdateDepth = kMaxLightUpdateDepth - 1;
        return;
    }
    if (source.hasChunksAt(Bounds(TilePos(from.x, 0, from.z), TilePos(to.x, 127, to.z), 16, true))) {
        _requestLightUpdate(source, layer, from, to);
    }
    --lightUpdateDepth;
}

void Level::_requestLightUpdate(TileSource& source, const LightLayer& layer, const TilePos& from,
                                const TilePos& to) {
    const size_t newest = lightUpdateQueue.size();
    for (size_t i = 0; i < std::min<size_t>(5, newest); ++i) {
        LightUpdate& queued = lightUpdateQueue[newest - 1 - i];
        TilePos low = from;
        TilePos high = to;
        if (queued.layer == &layer && queued.expandToContain(low, high)) {
            return;
        }
    }
    LightUpdate box(layer, source, from, to);
    if (immediateLightBudget > 0) {
        --immediateLightBudget;
        box.update();
    } else {
        lightUpdateQueue.push_back(box);
    }
    if (lightUpdateQueue.size() > static_cast<size_t>(kMaxQueuedLightUpdates)) {
        lightUpdateQueue.clear();
    }
}

bool Level::processLightUpdates(int32_t maxBoxes) {
    for (int32_t i = 0; i < maxBoxes && !lightUpdateQueue.empty(); ++i) {
        LightUpdate box = lightUpdateQueue.back();
        lightUpdateQueue.pop_back();
        box.update();
    }
    return lightUpdateQueue.empty();
}

void Level::forgetLightUpdates(const TileSource& source) {
    std::erase_if(lightUpdateQueue, [&](const LightUpdate& box) { return box.source == &source; });
}

void Level::addListener(LevelListener& listener) {
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) {
        listeners.push_back(&listener);
    }
    for (TileSource* source : sources) {
        source->addListener(listener);
    }
}

void Level::removeListener(LevelListener& listener) {
    std::erase(listeners, &listener);
    for (TileSource* source : sources) {
        source->removeListener(listener);
    }
}

void Level::onSourceCreated(TileSource& source) {
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) {
        sources.push_back(&source);
    }
    for (LevelListener* listener : listeners) {
        source.addListener(*listener);
    }
}

void Level::onSourceDestroyed(TileSource& source) {
    std::erase(sources, &source);
    for (LevelListener* listener : listeners) {
        source.removeListener(*listener);
    }
}
