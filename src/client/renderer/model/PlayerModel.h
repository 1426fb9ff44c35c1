#pragma once

class Entity;

// Stand-in for the player's box model until entity rendering is built: it
// keeps its scale and arm shape, and its UI pose draws nothing yet.
class PlayerModel {
public:
    PlayerModel(float scale, bool slimArms) : scale(scale), slimArms(slimArms) {}

    // The whole model in its UI pose with the bound skin texture.
    void renderUI(Entity* entity, float time, bool flag);

    float scale;
    bool slimArms;
};
