// Empty bodies for the frame's sky, entity, shadow, outline and weather
// steps until their renderers land; the frame calls them in order.

#include "client/renderer/LevelRenderer.h"

void LevelRenderer::renderSky(Mob& /*camera*/, float /*partialTicks*/) {}
void LevelRenderer::renderSunAndMoon(float /*partialTicks*/, bool /*sun*/) {}
void LevelRenderer::renderStars(float /*partialTicks*/) {}
void LevelRenderer::renderClouds(float /*partialTicks*/) {}
void LevelRenderer::renderTileEntities(Frustum& /*frustum*/, float /*partialTicks*/) {}
void LevelRenderer::renderNameTags(float /*partialTicks*/) {}
void LevelRenderer::renderShadows(const std::multimap<int32_t, Entity*>& /*entities*/,
                                  const std::vector<TileEntity*>& /*tileEntities*/, float /*partialTicks*/) {}
void LevelRenderer::renderHitSelect(TileSource& /*source*/, const TilePos& /*pos*/, float /*partialTicks*/,
                                    bool /*withSecondPart*/) {}
void LevelRenderer::renderHitCracks(TileSource& /*source*/, HitResult& /*hit*/, float /*partialTicks*/) {}
void LevelRenderer::_tickWeather() {}
void LevelRenderer::_renderWeather(float /*partialTicks*/) {}
float LevelRenderer::_getPrecipitationAmount() const {
    return 0.0f;
}
void LevelRenderer::_renderWaterHoles(float /*partialTicks*/) {}
