/*
 * Turns the world's time, or the way to the spawn, into a frame number for the clock and compass
 * icons. getAnimationFrameFor works out a target, lets _swing move the needle stored on the
 * holder, and reduces the result with _wrapFrame; getIcon then looks that frame up. The clock
 * counts in turns and the compass in radians, so each passes its own half turn to _swing. Every
 * call with a valid holder and level advances the needle, so the number of calls sets its pace.
 */
#include "world/item/ClockItem.h"

#include "world/entity/Mob.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TextureUVSet _frame(float u0, float v0, float u1, float v1, float width, float height) {
    TextureUVSet uv;
    uv.u0 = u0;
    uv.v0 = v0;
    uv.u1 = u1;
    uv.v1 = v1;
    uv.texelWidth = width;
    uv.texelHeight = height;
    uv.index = -1;
    return uv;
}

// The holder's dimension when it has a day cycle, else null.
Dimension* _cycling(const Mob& holder) {
    if (holder.region == nullptr || holder.region->dimension == nullptr ||
        !holder.region->dimension->hasNaturalSky()) {
        return nullptr;
    }
    return holder.region->dimension;
}

// One damped step of the needle towards t; `wrap` is half a turn.
void _swing(float& rot, float& rota, float t, float wrap) {
    // Brought into [-wrap, wrap) by whole turns; fmod first, so that a needle
    // turned far from its target takes no endless stepping.
    float d = std::fmod(t - rot, 2.0f * wrap);
    // fmod leaves d within one full turn either way, so a single correction is enough. With wrap
    // 0.5, a needle at 0.9 and a target of 0.1 give -0.8, then 0.2: the short way round.
    if (d < -wrap) {
        d += 2.0f * wrap;
    }
    if (d >= wrap) {
        d -= 2.0f * wrap;
    }
    // Limits the pull of a far target. It matters for the compass, whose d can reach pi; the
    // clock's stays within 0.5.
    d = std::clamp(d, -1.0f, 1.0f);
    // The speed gains a tenth of the distance, then keeps 80 percent: from rest, d = 0.2 gives
    // 0.016. The remaining speed lets the needle overshoot and settle.
    rota = (rota + d * 0.1f) * 0.8f;
    rot += rota;
}

// (int)value modulo count, made non-negative; taken in floating point so
// that no needle, however far it turned, overflows the conversion.
int _wrapFrame(float value, int count) {
    int frame = static_cast<int>(std::fmod(std::trunc(value), static_cast<float>(count)));
    // fmod keeps the sign, so -3 of 64 becomes 61.
    while (frame < 0) {
        frame += count;
    }
    return frame;
}

} // namespace

ClockItem::ClockItem() : Item(91) {
    textureFile = "watch-atlas.png";
    frameCount = kFrames;
    for (int k = 0; k < kFrames; ++k) {
        // Frames run down each column of an 8 by 8 sheet: k = 10 is column 1, row 2, at u 0.125
        // and v 0.25.
        const float u = static_cast<float>(k / 8) * 0.125f;
        const float v = static_cast<float>(k % 8) * 0.125f;
        frames[static_cast<size_t>(k)] = _frame(u, v, u + 0.125f, v + 0.125f, 128.0f, 128.0f);
    }
}

const TextureUVSet& ClockItem::getIcon(int, int frame, bool inInventory) const {
    if (inInventory || frame < 0 || frame >= kFrames) {
        return icon;
    }
    return frames[static_cast<size_t>(frame)];
}

int ClockItem::getAnimationFrameFor(Mob* holder) const {
    if (holder == nullptr || holder->level == nullptr) {
        return 0;
    }
    float t = 0.0f;
    if (const Dimension* dimension = _cycling(*holder)) {
        const LevelData& data = holder->level->getLevelData();
        // A stop time of 0 or more freezes the clock there; a negative one lets the running time
        // through.
        const int32_t time = data.dayCycleStopTime >= 0 ? data.dayCycleStopTime : data.time;
        t = dimension->getTimeOfDay(time, 1.0f);
    } else {
        t = Random::globalNextFloat();
    }
    _swing(holder->clockRot, holder->clockRota, t, 0.5f);
    // The added turn keeps a slightly negative needle from truncating to frame 0: -0.01 gives
    // 63.36, frame 63.
    return _wrapFrame((holder->clockRot + 1.0f) * static_cast<float>(kFrames), kFrames);
}

CompassItem::CompassItem() : Item(89) {
    textureFile = "compass.png";
    frameCount = kFrames;
    for (int k = 0; k < kFrames; ++k) {
        frames[static_cast<size_t>(k)] = _frame(0.0f, static_cast<float>(k) / kFrames, 1.0f,
                                                static_cast<float>(k + 1) / kFrames, 16.0f, 512.0f);
    }
}

const TextureUVSet& CompassItem::getIcon(int, int frame, bool inInventory) const {
    if (inInventory || frame < 0 || frame >= kFrames) {
        return icon;
    }
    return frames[static_cast<size_t>(frame)];
}

int CompassItem::getAnimationFrameFor(Mob* holder) const {
    if (holder == nullptr || holder->level == nullptr) {
        return 0;
    }
    float t = 0.0f;
    if (_cycling(*holder) != nullptr) {
        const TilePos& spawn = holder->level->getLevelData().spawn;
        const Vec3& pos = holder->getPos();
        const double dx = static_cast<double>(spawn.x) - pos.x;
        const double dz = static_cast<double>(spawn.z) - pos.z;
        // (int)yaw % 360, the remainder with the yaw's sign.
        const float yaw = std::trunc(std::fmod(holder->getRotation().y, 360.0f));
        // The angle from holder to spawn, less the yaw turned by 90 degrees, makes the needle
        // relative to the view.
        t = static_cast<float>(std::atan2(dz, dx)) - (yaw - 90.0f) * kPi / 180.0f;
    } else {
        t = Random::globalNextFloat() * kPi * 2.0f;
    }
    _swing(holder->compassRot, holder->compassRota, t, kPi);
    // 0.15915494 is 1 / (2 * pi), radians to turns.
    return _wrapFrame(
        static_cast<int>((holder->compassRot * 0.15915494f + 1.0f) * static_cast<float>(kFrames)), kFrames);
}
