/*
 * Poses the real player entity for one draw: its rotations are saved, overwritten with angles
 * derived from the pointer's distance to the control, and put back afterwards. Any new exit
 * between saving and restoring would leave the player in the game turned. Without mouse and
 * keyboard input both distances stay 0, so the figure looks straight ahead.
 */
#include "client/gui/controls/renderers/LivePlayerRenderer.h"

#include "Renderer/MatrixStack.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/controls/UIControl.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/entity/EntityRenderDispatcher.h"
#include "client/renderer/entity/MobRenderer.h"

#include "world/entity/EntityTypes.h"

#include <cmath>

namespace {

// A boat's riders turn with it.
constexpr EntityType kBoat = kEntityTypeBoat;

} // namespace

void LivePlayerRenderer::render(KubrinClient& client, const std::shared_ptr<UIControl>& owner) {
    Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    float dx = 0.0f;
    float dy = 0.0f;
    if (client.getInputMode() == InputMode::MouseAndKeyboard) {
        dx = owner->x - static_cast<float>(client.getMouseX()) * invGuiScale;
        dy = owner->y - static_cast<float>(client.getMouseY()) * invGuiScale;
    }
    world->translate(Vec3(owner->x, owner->y, -50.0f));
    // Together with the half turn about z, the negative x scale leaves x unmirrored and flips y,
    // as GUI coordinates grow downwards.
    world->scale(Vec3(-owner->width, owner->width, owner->width));
    world->rotate(180.0f, Vec3(0.0f, 0.0f, 1.0f));

    const float yRot = player->yRot, xRot = player->xRot;
    const float bodyRot = player->yBodyRot, bodyRotO = player->yBodyRotO;
    const float headRot = player->yHeadRot, headRotO = player->yHeadRotO;
    // atan keeps the tilt within about 31.4 degrees however far the pointer is; a dy of 40 gives
    // -15.7.
    const float pitch = std::atan(dy * 0.025f) * -20.0f;
    world->rotate(pitch, Vec3(1.0f, 0.0f, 0.0f));
    const float a = std::atan(dx * 0.025f);
    // The body turns half as far as the head: a dx of 40 gives 15.7 and 31.4 degrees. Old and
    // current angles are set alike so that interpolating between them changes nothing.
    player->yBodyRot = player->yBodyRotO = a * 20.0f;
    player->yRot = a * 40.0f;
    // Must precede the copy to the head angles, which then include the quarter turn.
    if (player->riding != nullptr && player->riding->getEntityTypeId() == kBoat) {
        player->yRot -= 90.0f;
    }
    player->xRot = pitch;
    player->yHeadRot = player->yHeadRotO = player->yRot;

    EntityRenderDispatcher& dispatcher = EntityRenderDispatcher::getInstance();
    // A renderer of another type skips the draw but still reaches the restore below.
    if (auto* renderer = dynamic_cast<MobRenderer*>(dispatcher.getRenderer(*player))) {
        renderer->fixedLighting = true;
        dispatcher.render(*player, Vec3(0.0f, 0.0f, 0.0f), 0.0f, 1.0f);
        renderer->fixedLighting = false;
    }
    player->yRot = yRot;
    player->xRot = xRot;
    player->yBodyRot = bodyRot;
    player->yBodyRotO = bodyRotO;
    player->yHeadRot = headRot;
    player->yHeadRotO = headRotO;
}
