#pragma once

#include "Core/Math/Color.h"
#include "Core/Math/Vec2.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <cstdint>
#include <functional>

class Entity;
class TileSource;
struct TextureUVSet;
struct TilePos;

// Fills the entity shader constants ("EntityConstants": overlay, light and
// change colours, the UV animation and the glint) before a draw, and
// uploads them. The base of every renderer that draws with the entity
// materials. Frame thread only.
class EntityShaderManager {
public:
    // The glint's change colour.
    static constexpr Color kGlintColor{0.501961f, 0.25098f, 0.8f, 1.0f};

    EntityShaderManager();
    virtual ~EntityShaderManager() = default;

    // Fire (orange, its alpha from the fire ticks) before the red of a hurt
    // or dying mob; else transparent.
    virtual Color getOverlayColor(Entity& entity, float partialTicks);

    // The full form. The light colour is white while the entity's
    // ignore-lighting mark is set, else the light texture's colour at the
    // entity, times the brightness when that is not 1.
    void setupShaderParameters(Entity& entity, const Color& overlay, const Color& changeColor,
                               const Vec2& uvOffset, const Vec2& uvRotationDegrees, const Vec2& glintUVScale,
                               const Vec2& uvAnim, float brightness);
    // The normal set-up of an entity draw: its overlay and tint.
    void setupShaderParameters(Entity& entity, float partialTicks);
    void setupShaderParameters(Entity& entity, const Color& overlay);
    // The glint scrolling with the clock, scaled by uvScale.
    void setupGlintShaderParameters(Entity& entity, const Vec2& uvScale, float partialTicks);
    // Light (b, b, b, 1) and the overlay; the rest kept.
    static void setupShaderParameters(float brightness, const Color& overlay);
    // A tile entity's: the light at the position, white change colour, no
    // overlay.
    static void setupShaderParameters(TileSource& source, const TilePos& pos);
    static void setupGlintUVAnimation(const Vec2& scale);
    // With the scale (1 / |u1 - u0|, 1 / |v1 - v0|) of the icon.
    static void setupGlintUVAnimation(const TextureUVSet& icon);

    // The renderers' ignore-lighting mark of an entity.
    static void setIgnoreLighting(const Entity& entity, bool ignore);
    static bool ignoresLighting(const Entity& entity);

    // The light texture's colour of a packed light ((block | sky << 16) <<
    // 4): the light texture's while a game renderer has one, else
    // defaultLightColor.
    static std::function<Color(int32_t)> lightTexture;
    // A grey of the brighter of the two levels.
    static Color defaultLightColor(int32_t packedLight);

    MaterialPtr entityMaterial;
    MaterialPtr entityAlphatestMaterial;
    MaterialPtr entityStaticMaterial;

protected:
    static Color _lightAt(Entity& entity);
};
