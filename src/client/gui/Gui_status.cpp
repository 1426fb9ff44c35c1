// The HUD's status rows and overlays: hearts with armour, air, food, the
// experience bar, sleep, vignette, portal and the crosshair or touch ring.

#include "client/gui/Gui.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/TextureUVSet.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Font.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/texture/TextureManager.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "world/effect/MobEffect.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kPi = 3.14159265358979f;

// The shader colour is global, so a tint set for one overlay would colour whatever is drawn next
// unless it is put back to opaque white.
void resetShaderColor() {
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

float attribute(const Player& player, const AttributeDefinition& definition) {
    return player.getAttribute(definition).getCurrentValue();
}

} // namespace

// Sets the anchors that the heart, food and air rows are placed from, so it has to run before them
// and again when the GUI size changes. Above the hot bar, extra rows stack upwards (negative
// rowStep); at the top of the screen they stack downwards. In a 320 by 240 GUI the first case
// gives statusY 201, leftX 70 and rightX 251. Icons are laid leftwards from rightX, which is the
// row's outer edge.
void Gui::_layoutStatusRows() {
    const AppPlatform* platform =
        client.getPlatform() != nullptr ? client.getPlatform() : AppPlatform::instance();
    aboveHotbar = platform != nullptr && platform->placeStatusAboveHotbar();
    const int32_t w = _guiWidth();
    const int32_t h = _guiHeight();
    iconStep = 8;
    if (aboveHotbar) {
        statusY = h - 39;
        rowStep = -10;
        leftX = w / 2 - 90;
        rightX = w / 2 + 91;
    } else {
        statusY = 2;
        rowStep = 10;
        leftX = 2;
        rightX = w - 2;
    }
}

// Draws the heart rows and, in the same loop, the armour icons. Each heart i stands for health
// points 2i + 1 and 2i + 2, and its layers are painted in order: empty heart, previous health
// while blinking, then absorption or current health.
void Gui::renderHearts() {
    const Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    // Alternates in groups of three ticks while the timer is at least 10: values 15 to 17 blink,
    // 12 to 14 do not.
    const bool blink = player->invulnerableTime >= 10 && (player->invulnerableTime / 3) % 2 == 1;
    const int32_t health = Mth::truncToInt(player->getHealth());
    const int32_t lastHealth = player->lastHealth;
    // A host may send any health; beyond these the rows lie far off the
    // screen, and the loop below must stay short.
    constexpr int32_t kMaxDrawnHealth = 1024;
    const float sentAbsorption = attribute(*player, SharedAttributes::absorption);
    // NaN is caught first because clamping does not remove it, and converting it to an integer
    // below would be undefined.
    const float absorption = std::isnan(sentAbsorption)
                                 ? 0.0f
                                 : std::clamp(sentAbsorption, 0.0f, static_cast<float>(kMaxDrawnHealth));
    const int32_t armour = player->getArmorValue();
    // The lower bound of 0 also keeps the divisor maxHealth + 5 positive in the regeneration step.
    const int32_t maxHealth = std::clamp(Mth::truncToInt(player->getMaxHealth()), 0, kMaxDrawnHealth);
    // Seeded from the tick, so every frame within one tick draws the same offsets and the hearts
    // shake per tick, not per frame.
    Random jitter(static_cast<uint32_t>(tickCount) * 312871u);
    // Picks one heart per tick to shift, running along the row. With a maximum of 20 and no
    // absorption, the ten hearts take ticks 0 to 9 and ticks 10 to 24 are a pause; -1 matches no
    // heart.
    const int32_t regenIndex = player->hasEffect(MobEffect::kRegeneration) ? tickCount % (maxHealth + 5) : -1;
    // Horizontal offset of the heart set in the icon texture; poison takes precedence when wither
    // is active too.
    int32_t t = 16;
    if (player->hasEffect(MobEffect::kPoison)) {
        t = 52;
    } else if (player->hasEffect(MobEffect::kWither)) {
        t = 88;
    }
    // Two points make a heart: a maximum of 20 with 4 absorption gives 12 hearts in 2 rows.
    const int32_t hearts = Mth::truncToInt(std::ceil(static_cast<float>(maxHealth) + absorption)) / 2;
    const auto rows = static_cast<int32_t>(std::ceil(static_cast<float>(hearts) * 0.1f));
    float remaining = absorption;
    // Runs from the last heart down, so absorption is used up on the highest positions and
    // ordinary health fills the rest.
    for (int32_t i = hearts - 1; i >= 0; --i) {
        // The odd point of this heart decides its state. With health 7, j = 5 is below it and
        // draws full, j = 7 equals it and draws half, and j = 9 stays empty.
        const int32_t j = 2 * i + 1;
        const int32_t x = (i % 10) * iconStep + leftX;
        const auto row = static_cast<int32_t>(std::ceil(static_cast<float>(i + 1) * 0.1f));
        int32_t y = statusY + (row - 1) * rowStep;
        if (armour > 0) {
            // Armour sits one row beyond the last row of hearts, so it moves outwards as rows are
            // added.
            const int32_t ay = statusY + rows * rowStep;
            if (j < armour) {
                blit(x, ay, 34, 9, 9, 9);
            } else if (j == armour) {
                // Equality means an odd armour value ending in a half icon; empty icons stop at j
                // = 20, which limits them to the first ten places.
                blit(x, ay, 25, 9, 9, 9);
            } else if (j <= 20) {
                blit(x, ay, 16, 9, 9, 9);
            }
        }
        if (health <= 4) {
            // Adds -1 or 0, so a shaking heart only ever moves up by one unit.
            y += static_cast<int32_t>(jitter.nextInt(2)) - 1;
        }
        if (i == regenIndex) {
            y += 2;
        }
        blit(x, y, 16 + 9 * (blink ? 1 : 0), 0, 9, 9);
        if (blink) {
            // Drawn under the current health, so the points just lost show through for as long as
            // the blink lasts.
            if (j < lastHealth) {
                blit(x, y, t + 54, 0, 9, 9);
            } else if (j == lastHealth) {
                blit(x, y, t + 63, 0, 9, 9);
            }
        }
        if (remaining > 0.0f) {
            // Only the first absorption heart can be the half one, as remaining still equals the
            // total there. Absorption 5 draws a half and then two full hearts while remaining goes
            // 5, 3, 1, -1.
            const bool half = remaining == absorption && Mth::truncToInt(absorption) % 2 == 1;
            blit(x, y, t + (half ? 153 : 144), 0, 9, 9);
            remaining -= 2.0f;
        } else if (j < health) {
            blit(x, y, t + 36, 0, 9, 9);
        } else if (j == health) {
            blit(x, y, t + 45, 0, 9, 9);
        }
    }
}

// Draws ten food icons from right to left, for game type 0 only. The odd-point rule is the same as
// for hearts: food 7 gives three full icons and a half one.
void Gui::renderHunger() {
    const Player* player = client.getLocalPlayer();
    if (player == nullptr || player->gameType != 0) {
        return;
    }
    const int32_t food = Mth::truncToInt(attribute(*player, Player::hungerAttribute));
    const int32_t saturation = Mth::truncToInt(attribute(*player, Player::saturationAttribute));
    const bool hungry = player->hasEffect(MobEffect::kHunger);
    const int32_t base = hungry ? 52 : 16;
    const int32_t background = hungry ? 133 : 16;
    for (int32_t i = 0; i < 10; ++i) {
        const int32_t j = 2 * i + 1;
        const int32_t x = rightX - (i + 1) * iconStep;
        int32_t y = statusY;
        // With saturation gone, the icons shake more often as food falls: every 61 ticks at food
        // 20 and every tick at food 0, where the added 1 keeps the divisor from being zero.
        if (saturation <= 0 && tickCount % (food * 3 + 1) == 0) {
            y += static_cast<int32_t>(random.nextInt(2)) - 1;
        }
        blit(x, y, background, 27, 9, 9);
        if (j < food) {
            blit(x, y, base + 36, 27, 9, 9);
        } else if (j == food) {
            blit(x, y, base + 45, 27, 9, 9);
        }
    }
}

// Draws the air left while the player is under water, one row beyond the food icons.
void Gui::renderBubbles() {
    Player* player = client.getLocalPlayer();
    if (player == nullptr || !player->isUnderLiquid(Material::water)) {
        return;
    }
    const auto air = static_cast<float>(player->airSupply);
    const auto maxAir = static_cast<float>(kMaxAirSupply);
    // The two counts differ for a moment as each bubble runs out. If the maximum were 300, air 121
    // would give 4 full and 5 in total, so the fifth uses the other icon. Air of zero or less
    // draws nothing.
    const auto full = static_cast<int32_t>(std::ceil((air - 2.0f) * 10.0f / maxAir));
    const auto count = static_cast<int32_t>(std::ceil(air * 10.0f / maxAir));
    for (int32_t i = 0; i < count; ++i) {
        blit(rightX - (i + 1) * iconStep, statusY + rowStep, i < full ? 16 : 25, 18, 9, 9);
    }
}

void Gui::renderExperienceBar() {
    const Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    const int32_t w = _guiWidth();
    const int32_t h = _guiHeight();
    // Keeps the filled width within 0 to 182, so neither part of the bar gets a negative width.
    const float p = std::clamp(attribute(*player, Player::experienceAttribute), 0.0f, 1.0f);
    const auto filled = static_cast<int32_t>(p * 182.0f);
    const int32_t x0 = w / 2 - 90;
    const int32_t y = h - 29;
    // The empty part begins where the filled part ends and reads its texture from the same column,
    // so the two join without overlap. Half progress splits the bar at 91.
    blit(x0 + filled, y, filled, 64, 182 - filled, 5);
    blit(x0, y, 0, 69, filled, 5);
    const int32_t level = Mth::truncToInt(attribute(*player, Player::levelAttribute));
    Font* font = client.getFont();
    if (level > 0 && font != nullptr) {
        const std::string text = std::to_string(level);
        // Centred on the middle of the bar, 91 units from its left end.
        font->drawShadow(text, static_cast<float>(x0 + 91 - font->width(text) / 2),
                         static_cast<float>(h - 35), Color(0.5f, 1.0f, 0.125f, 1.0f));
    }
}

void Gui::renderSleepOverlay(int32_t w, int32_t h) {
    const Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    const auto s = static_cast<float>(player->getSleepTimer());
    // Darkens over the first 100 ticks, then clears over ten: a timer of 50 or of 105 both give
    // 0.5, which is alpha 110.
    float a = s * 0.01f;
    if (a > 1.0f) {
        a = 1.0f - (s - 100.0f) * 0.1f;
    }
    const int32_t alpha = static_cast<int32_t>(a * 220.0f) & 0xFF;
    fill(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h),
         Color(16.0f / 255.0f, 16.0f / 255.0f, 32.0f / 255.0f, static_cast<float>(alpha) / 255.0f));
    resetShaderColor();
}

// Darkens the screen's edges with a mesh that is kept between frames. The opacity is stored in its
// vertices, so the mesh is rebuilt only when the wanted value has moved by more than 0.02 from the
// one it was built with.
void Gui::renderVignette(float strength, int32_t w, int32_t h) {
    const float a = strength * 0.6f;
    if (a <= 0.02f) {
        return;
    }
    if (vignetteMesh.isEmpty() || std::abs(lastVignetteAlpha - a) > 0.02f) {
        // Points in a unit square: the first four are the screen corners, the other eight a ring
        // inside them. The triangles cover only the area between the two and leave the middle
        // open.
        static constexpr float kPoints[12][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f},
                                                 {0.2f, 0.2f}, {0.1f, 0.5f}, {0.2f, 0.8f}, {0.5f, 0.9f},
                                                 {0.8f, 0.8f}, {0.9f, 0.5f}, {0.8f, 0.2f}, {0.5f, 0.1f}};
        static constexpr uint32_t kTriangles[12][3] = {{0, 5, 4},  {0, 1, 5},   {5, 1, 6},  {6, 1, 7},
                                                       {7, 1, 2},  {8, 7, 2},   {9, 8, 2},  {3, 9, 2},
                                                       {3, 10, 9}, {3, 11, 10}, {0, 11, 3}, {0, 4, 11}};
        Tessellator& t = Tessellator::instance;
        t.begin(zge::PrimitiveMode::TriangleList, 12);
        for (int32_t i = 0; i < 12; ++i) {
            // Only the corners carry opacity, so the darkness fades to nothing at the inner ring.
            t.color(0.0f, 0.0f, 0.0f, i < 4 ? a : 0.0f);
            t.vertex(kPoints[i][0], kPoints[i][1], 0.0f);
        }
        t.beginIndices(36);
        for (const auto& triangle : kTriangles) {
            t.triangle(triangle[0], triangle[1], triangle[2]);
        }
        vignetteMesh = t.end();
        lastVignetteAlpha = a;
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    // Stretches the unit square over the screen, so a new screen size needs no new mesh.
    world->scale(Vec3(static_cast<float>(w), static_cast<float>(h), 1.0f));
    vignetteMesh.render(fillGradientMaterial.get());
}

void Gui::renderPortalOverlay(float portalTime, int32_t w, int32_t h) {
    TextureManager* textures = client.getTextures();
    if (textures == nullptr || Tile::portal == nullptr) {
        return;
    }
    const float p = portalTime;
    // Starts at 0.2 and rises slowly at first: 0.5 gives 0.25, and the curve meets 1 at 1. Even a
    // time of 0 leaves the overlay faintly visible, so the caller decides when to draw it at all.
    const float alpha = p >= 1.0f ? p : p * p * p * p * 0.8f + 0.2f;
    textures->bindTexture("terrain-atlas.tga", 0);
    const TextureUVSet& uv = Tile::portal->getTexture(1);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList, 4);
    t.color(1.0f, 1.0f, 1.0f, alpha);
    t.vertexUV(0.0f, fh, -90.0f, uv.u0, uv.v1);
    t.vertexUV(fw, fh, -90.0f, uv.u1, uv.v1);
    t.vertexUV(fw, 0.0f, -90.0f, uv.u1, uv.v0);
    t.vertexUV(0.0f, 0.0f, -90.0f, uv.u0, uv.v0);
    t.draw(textureAndColorMaterial);
}

// Draws the crosshair icon in the centre, or, for plain touch input, a ring at the pointer with a
// disc that shows digging progress. A bow being drawn brings the crosshair back on touch screens
// too.
void Gui::renderCrosshair(int32_t w, int32_t h, float partialTicks) {
    Player* player = client.getLocalPlayer();
    if (player == nullptr) {
        return;
    }
    const ItemInstance* selected = player->getCarriedItem();
    const bool usingBow =
        selected != nullptr && Item::bow != nullptr && selected->item == Item::bow && player->isUsingItem();
    const Options* options = client.findOptions();
    const bool touchPad = options != nullptr && options->useTouchPad;
    if (!client.isTouchInput() || touchPad || usingBow) {
        if (TextureManager* textures = client.getTextures()) {
            textures->bindTexture("gui/icons.png", 0);
        }
        blit(w / 2 - 8, h / 2 - 8, 0, 0, 16, 16, 0, 0, &crosshairMaterial);
        return;
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->translate(
        Vec3(static_cast<float>(pointerX) * invGuiScale, static_cast<float>(pointerY) * invGuiScale, 0.0f));
    // The meshes are built in screen pixels, so the inverse GUI scale keeps their size on the
    // screen independent of the GUI scale.
    world->scale(Vec3(3.5f * invGuiScale, 3.5f * invGuiScale, 3.5f * invGuiScale));
    // Advances one step per call, so the fade is counted in drawn frames, not ticks.
    ringFade = _approach(ringFade, touchHold ? 1.0f : 0.0f);
    const GameSession* session = client.getSession();
    const GameMode* mode = session != nullptr ? session->getGameMode() : nullptr;
    const float progress = mode != nullptr ? mode->destroyProgress : 0.0f;
    // Built on first use and then reused for later frames.
    if (ringMesh.isEmpty() || discMesh.isEmpty()) {
        _buildPointerMeshes();
    }
    if (progress > 0.0f) {
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, ringFade * 0.8f};
        ringMesh.render(invertOverlayMaterial.get());
        // Mode is not null here, because progress stays 0 without one. Blending the last two
        // values smooths the growth between ticks: from 0.2 to 0.4 at half a tick gives 0.3.
        const float smooth =
            mode->lastDestroyProgress + (progress - mode->lastDestroyProgress) * partialTicks;
        // Applied after the ring is drawn, so only the disc changes size. It grows from half scale
        // at no progress to the ring's inner edge at 1; progress 0.3 gives 0.65.
        world->scale(Vec3(0.5f + smooth / 2.0f, 0.5f + smooth / 2.0f, 1.0f));
        discMesh.render(invertOverlayMaterial.get());
    } else if (ringFade > 0.0f) {
        const Level* level = client.getLevel();
        const bool nothing = level != nullptr && !level->hitResult.isHit();
        // With nothing under the pointer the ring is half as strong, 0.4 at most instead of 0.8.
        // Without a level it uses the stronger value.
        const float a = nothing ? std::min(ringFade * 0.4f, 0.4f) : ringFade * 0.8f;
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, a};
        ringMesh.render(invertOverlayMaterial.get());
    }
    resetShaderColor();
}

// Moves a fade one step towards its target without overshooting. Rising by 0.02 and falling by
// 0.04, it takes about 50 calls to appear and 25 to vanish.
float Gui::_approach(float current, float target) {
    if (current < target) {
        return std::max(std::min(current + 0.02f, target), 0.0f);
    }
    if (current > target) {
        return std::max(std::min(current - 0.04f, 1.0f), target);
    }
    return current;
}

void Gui::_buildPointerMeshes() {
    const AppPlatform* platform =
        client.getPlatform() != nullptr ? client.getPlatform() : AppPlatform::instance();
    const float ppmm = platform != nullptr ? platform->getPixelsPerMillimeter() : 10.0f;
    // About four millimetres on the display, limited to 40 pixels. The fallback of 10 pixels per
    // millimetre gives just under that limit.
    const float r = std::min(ppmm * 12.0f * 0.3333f, 40.0f);
    // The ring's inner radius and the disc's radius are the same value, so a full disc meets the
    // ring exactly.
    _buildRingMesh(r, 0.95f * r);
    _buildDiscMesh(0.95f * r);
}

void Gui::_buildRingMesh(float outer, float inner) {
    const SineTable& table = SineTable::instance();
    Tessellator& t = Tessellator::instance;
    // 24 segments of 15 degrees with four vertices each make 96. Neighbouring segments repeat
    // their shared edge instead of using indices.
    t.begin(zge::PrimitiveMode::QuadList, 96);
    for (int32_t k = 0; k < 24; ++k) {
        const float c = static_cast<float>(k) * kPi / 12.0f;
        const float d = c + kPi / 12.0f;
        t.vertex(table.cos(c) * inner, table.sin(c) * inner, 0.0f);
        t.vertex(table.cos(d) * inner, table.sin(d) * inner, 0.0f);
        t.vertex(table.cos(d) * outer, table.sin(d) * outer, 0.0f);
        t.vertex(table.cos(c) * outer, table.sin(c) * outer, 0.0f);
    }
    ringMesh = t.end();
}

void Gui::_buildDiscMesh(float radius) {
    const SineTable& table = SineTable::instance();
    Tessellator& t = Tessellator::instance;
    // One centre and 25 rim vertices; the last rim vertex falls on the first after a full turn.
    t.begin(zge::PrimitiveMode::TriangleList, 26);
    t.vertex(0.0f, 0.0f, 0.0f);
    for (int32_t n = 0; n >= -24; --n) {
        const float theta = static_cast<float>(n) * kPi / 12.0f;
        t.vertex(table.cos(theta) * radius, table.sin(theta) * radius, 0.0f);
    }
    t.beginIndices(75);
    for (uint32_t e = 1; e <= 25; ++e) {
        // A fan round vertex 0. The remainder wraps the end: e = 24 joins 24 to 25, and e = 25
        // joins 25 back to 1 instead of reaching for a vertex 26 that does not exist.
        t.triangle(0, e, e % 25 + 1);
    }
    discMesh = t.end();
}
