#pragma once

#include "client/renderer/entity/HumanoidMobRenderer.h"

#include <functional>
#include <memory>

class Player;
class PlayerModel;
class TextureResource;

// A player: its skin, the sleeping pose in a bed and the first-person arm;
// armour on humanoid models of its own. Frame thread only.
class PlayerRenderer : public HumanoidMobRenderer {
public:
    // The player's skin texture, or null for the package skin of the arm
    // kind; the client answers from its players' skin textures.
    static std::function<const TextureResource*(Player&)> skinTexture;

    explicit PlayerRenderer(std::unique_ptr<PlayerModel> model);

    void setupPosition(Mob& mob, const Vec3& position, zge::Matrix& matrix) override;
    void setupRotations(Mob& mob, float bob, float bodyYaw, zge::Matrix& matrix, float partialTicks) override;
    void bindMobTexture(Mob& mob) override;
    // The right arm and its sleeve in the first person.
    void renderHand(Player& player, float partialTicks);

    PlayerModel* playerModel;
};
