#pragma once

class Level;
class LevelRenderer;
class Options;
class TextureManager;

// The client's particles.
//
// Stand-in until the particle engine exists: it has none.
//
// Frame thread only.
class ParticleEngine {
public:
    ParticleEngine(Options& options, Level* level, TextureManager* textures, LevelRenderer& levelRenderer)
        : options(options), level(level), textures(textures), levelRenderer(levelRenderer) {}
    virtual ~ParticleEngine() = default;

    virtual void tick() {}
    virtual void setLevel(Level* newLevel) { level = newLevel; }

    Options& options;
    Level* level;
    TextureManager* textures;
    LevelRenderer& levelRenderer;
};
