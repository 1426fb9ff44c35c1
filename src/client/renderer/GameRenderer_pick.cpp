// What the player aims at: the crosshair ray of the camera entity (or the
// touched point's ray), entities within reach before tiles, and the side of
// the tile under the feet when looking steeply down.

#include "client/renderer/GameRenderer.h"

#include "Core/Math/AABB.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/input/KubrinInputHandler.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <cmath>

namespace {

constexpr float kTouchReach = 12.0f;

bool _clipsLiquids(const ItemInstance* carried) {
    return carried != nullptr && carried->item != nullptr &&
           carried->item->isLiquidClipItem(carried->getAuxValue());
}

} // namespace

// Under liquid this is false, so the touched ray passes through the liquid around the player and
// can reach the tiles behind it. The crosshair branch of pick asks _clipsLiquids directly and has
// no such exception.
bool GameRenderer::_heldItemClipsLiquids() const {
    Player* local = client.getLocalPlayer();
    if (local == nullptr) {
        return false;
    }
    const ItemInstance* held = local->inventory.getItem(local->inventory.selectedSlot);
    return held != nullptr && !local->isUnderLiquid(nullptr) && _clipsLiquids(held);
}

// Casts the touched point's ray into the tiles and stores the result in the level, along with a
// new viewDirection. It returns false before writing anything when touch input has no held
// pointer, so the previous hit and direction stay for pick to deal with.
bool GameRenderer::_pickTouch(float partialTicks, Vec3& origin) {
    KubrinInputHandler* input = client.getInputHandler();
    if (client.getInputMode() == InputMode::Touch && (input == nullptr || !input->isPointerHeld())) {
        return false;
    }
    Entity* camera = _camera();
    const auto width = static_cast<float>(client.getWidth());
    const auto height = static_cast<float>(client.getHeight());
    const float sx = pointerX;
    // The pointer's y counts from the top while unproject wants a bottom-left origin: with a
    // height of 720, a pointerY of 100 becomes 620.
    const float sy = height - static_cast<float>(pointerY);
    const Vec3 at = camera->getInterpolatedPos(partialTicks);
    // The unprojected points are relative to the camera entity, so its interpolated position is
    // added to bring both into world space. Depth 1 gives the far end of the ray and depth 0 the
    // near end.
    const Vec3 farPoint = unproject(Vec3(sx, sy, 1.0f), projection, modelView, width, height) + at;
    const Vec3 nearPoint = unproject(Vec3(sx, sy, 0.0f), projection, modelView, width, height) + at;
    origin = nearPoint;
    viewDirection = (farPoint - nearPoint).normalized();
    const Vec3 end = nearPoint + viewDirection * kTouchReach;
    HitResult hit;
    if (camera->region != nullptr) {
        camera->region->clip(hit, nearPoint, end, _heldItemClipsLiquids(), false);
    }
    // Outside camera mode 0 the ray need not start at the entity, so a hit can lie within 12
    // blocks of the ray's start and still be too far from the entity itself. Such a hit is
    // dropped.
    if (client.getOptions().cameraMode != 0 && hit.isHit() &&
        hit.pos.distanceToSqr(camera->getPos()) > kTouchReach * kTouchReach) {
        hit = HitResult();
    }
    level->hitResult = hit;
    return true;
}

void GameRenderer::pick(float partialTicks) {
    Entity* camera = _camera();
    if (level == nullptr || camera == nullptr || !camera->isAlive()) {
        return;
    }
    Player* local = client.getLocalPlayer();
    GameSession* session = client.getSession();
    const GameMode* mode = session != nullptr ? session->getGameMode() : nullptr;
    const auto inputMode = static_cast<int32_t>(client.getInputMode());
    const float range = mode != nullptr ? mode->getPickRange(local, inputMode) : 5.0f;
    // A reference into the level, so what _pickTouch stores there is what the steps below read and
    // change.
    HitResult& hit = level->hitResult;
    bool proceed = true;
    if (client.getInputMode() == InputMode::Touch && !client.getOptions().useTouchPad) {
        Vec3 origin;
        proceed = _pickTouch(partialTicks, origin);
    } else {
        const bool hitLiquids = local != nullptr && _clipsLiquids(local->getCarriedItem());
        if (auto* mob = dynamic_cast<Mob*>(camera)) {
            hit = mob->pick(range, partialTicks, hitLiquids);
        }
        viewDirection = camera->getViewVector(partialTicks);
    }
    const Vec3 eye = camera->getInterpolatedPos(partialTicks);
    // A tile hit shortens the reach to its distance, which keeps entities behind the tile from
    // being picked. In first person without instabuild, a tile at 2 blocks gives reach 2, while a
    // tile at 4 blocks gives 3 because of the cap.
    float reach = hit.isHit() ? eye.distanceTo(hit.pos) : range;
    if (local != nullptr && camera == local) {
        if (!local->abilities.instabuild) {
            reach = std::min(reach, 3.0f);
            if (client.getOptions().cameraMode != 0) {
                reach += cameraDistance;
            }
        } else {
            reach = std::min(reach, 7.0f);
        }
    }
    const Vec3 end = eye + viewDirection * range;
    Entity* chosen = nullptr;
    float best = 0.0f;
    int32_t face = 0;
    if (camera->region != nullptr) {
        // The entity's box is stretched along the whole view ray, with a margin of one block, to
        // gather candidates. The exact test against each grown box follows in the loop.
        const AABB area = camera->bb.expand(viewDirection * range).grow(1.0f);
        for (Entity* candidate : camera->region->getEntities(camera, area)) {
            if (!candidate->isPickable()) {
                continue;
            }
            const AABB box = candidate->bb.grow(candidate->getPickRadius());
            const HitResult boxHit = box.clip(eye, end);
            if (box.contains(eye)) {
                chosen = candidate;
                best = 0.0f;
                face = boxHit.face;
                continue;
            }
            if (!boxHit.isHit()) {
                continue;
            }
            const float d = eye.distanceTo(boxHit.pos);
            if (d < best || best == 0.0f) {
                // The ridden entity is taken only while no distance has been recorded, and best
                // stays 0 for it. Another entity struck later in the loop therefore replaces it,
                // however far along the ray it is.
                if (candidate != camera->riding) {
                    chosen = candidate;
                    best = d;
                    face = boxHit.face;
                } else if (best == 0.0f) {
                    chosen = candidate;
                    face = boxHit.face;
                }
            }
        }
    }
    if (chosen != nullptr) {
        // An entity at or beyond the reach leaves the tile hit as it was, and the search under the
        // feet is skipped too.
        if (best < reach) {
            hit = HitResult(*chosen, chosen->pos);
            hit.face = face;
            hit.tile = TilePos(0, 0, 0);
            hit.flag = false;
        }
    } else if (!proceed || hit.isHit()) {
        if (hit.type == HitResultType::ENTITY) {
            hit = HitResult();
        }
    } else if (viewDirection.y < -0.7f && camera->region != nullptr) {
        HitResult below;
        camera->region->clip(below, eye, eye - Vec3(0.0f, 2.0f, 0.0f), false, false);
        if (below.isHit()) {
            hit = below;
            hit.flag = true;
            if (std::fabs(viewDirection.x) <= std::fabs(viewDirection.z)) {
                hit.face = 2 + (viewDirection.z >= 0.0f ? 1 : 0);
            } else {
                hit.face = 4 + (viewDirection.x >= 0.0f ? 1 : 0);
            }
        }
    }
    if (hit.isHit()) {
        // For a tile the distance is measured to its integer corner, not to the point struck, so
        // the limit can differ slightly from the length of the ray.
        const Vec3 target = hit.isTile()
                                ? Vec3(static_cast<float>(hit.tile.x), static_cast<float>(hit.tile.y),
                                       static_cast<float>(hit.tile.z))
                                : hit.pos;
        const Vec3& position = camera->getPos();
        if (target.distanceToSqr(position) > range * range) {
            hit = HitResult();
        } else if (client.getOptions().cameraMode != 0) {
            const float yaw = camera->yRot * 3.1415927f / 180.0f;
            const float fx = -std::sin(yaw);
            const float fz = std::cos(yaw);
            // Compares target and entity along the entity's horizontal facing and drops targets
            // more than 0.1 behind it. At yaw 0 the facing is +z, so a target at z 9.5 is dropped
            // for an entity at z 10.
            if ((fx * target.x + fz * target.z) - (fx * position.x + fz * position.z) < -0.1f) {
                hit = HitResult();
            }
        }
    }
}
