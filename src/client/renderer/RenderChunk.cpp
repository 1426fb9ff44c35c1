/*
 * Holds the mesh of a 16-block cube and takes it through its build states. startBuild takes a
 * builder and moves Dirty to Building; endBuild, called after the builder has run, copies the
 * results in and gives the builder back. setDirty returns a finished chunk to Dirty, or turns a
 * running build into Cancelled so that endBuild drops its result. For drawing, getMaterial picks
 * from a table shared by all chunks, which initMaterials has to fill first, and renderLayer draws
 * one layer's part of the mesh.
 */
#include "client/renderer/RenderChunk.h"

#include "Core/Memory/PoolAllocator.h"
#include "Core/Timing/Timing.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "client/renderer/ChunkBuilder.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"

#include <cfloat>
#include <new>
#include <string>

namespace {

// Indexed by TerrainLayer, so the order must match the enum. initMaterials adds "_fog" to each
// name for the fogged set.
constexpr const char* kLayerMaterials[kTerrainLayerCount] = {
    "terrain_opaque",
    "terrain_opaque_seasons",
    "terrain_doubleside",
    "terrain_alpha",
    "terrain_alpha_single_side",
    "terrain_alpha_seasons",
    "terrain_blend",
    "terrain_far",
    "terrain_seasons_far",
    "terrain_seasons_far_alpha",
};
// Indexed by the layer minus Far, so the order follows the layers from Far on.
constexpr const char* kFadeInMaterials[3] = {"terrain_fading_in", "terrain_seasons_fading_in",
                                             "terrain_seasons_fading_in_alpha"};

struct TerrainMaterials {
    std::array<MaterialPtr, kTerrainLayerCount> plain;
    std::array<MaterialPtr, kTerrainLayerCount> fog;
    std::array<MaterialPtr, 3> fadeIn;
    // -1 before the first setUnderWater.
    int underWater = -1;
};

TerrainMaterials& _materials() {
    static TerrainMaterials materials;
    return materials;
}

constexpr int32_t kFaceDirections[6][3] = {{0, -1, 0}, {0, 1, 0},  {0, 0, -1},
                                           {0, 0, 1},  {-1, 0, 0}, {1, 0, 0}};

} // namespace

PoolAllocator& RenderChunk::getPool() {
    static PoolAllocator pool(static_cast<int32_t>(sizeof(RenderChunk)));
    return pool;
}

void* RenderChunk::operator new(std::size_t size) {
    (void)size;
    // The pool's blocks are sized for RenderChunk itself, so size is ignored and a larger derived
    // class would not fit.
    void* block = getPool().get();
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void RenderChunk::operator delete(void* block) noexcept {
    getPool().release(block);
}

RenderChunk::RenderChunk(const TilePos& newOrigin) : distanceSq(FLT_MAX) {
    setOrigin(newOrigin);
}

RenderChunk::~RenderChunk() = default;

void RenderChunk::setOrigin(const TilePos& newOrigin) {
    if (newOrigin == origin) {
        return;
    }
    visible = false;
    hasBeenBuilt = false;
    skyLit = false;
    firstBuildTime = 0.0;
    mesh.reset();
    origin = newOrigin;
    center = TilePos(origin.x + 8, origin.y + 8, origin.z + 8);
    box.set(static_cast<float>(origin.x), static_cast<float>(origin.y), static_cast<float>(origin.z),
            static_cast<float>(origin.x + 16), static_cast<float>(origin.y + 16),
            static_cast<float>(origin.z + 16));
    for (int face = 0; face < 6; ++face) {
        faceCenters[face] = Vec3(static_cast<float>(center.x + 8 * kFaceDirections[face][0]),
                                 static_cast<float>(center.y + 8 * kFaceDirections[face][1]),
                                 static_cast<float>(center.z + 8 * kFaceDirections[face][2]));
    }
    // Reaches past the chunk on all four sides: origin x = 16 asks for 15 to 33, so _scheduleChunk
    // waits for the neighbouring level chunks too.
    chunkArea =
        Bounds(TilePos(origin.x - 1, 0, origin.z - 1), TilePos(origin.x + 17, 0, origin.z + 17), 16, false);
}

bool RenderChunk::startBuild(std::unique_ptr<ChunkBuilder> newBuilder) {
    builder = std::move(newBuilder);
    builder->prepare(origin);
    builder->needsVisibility = needsVisibility;
    needsVisibility = false;
    // Handed over because endBuild copies the builder's connectivity back over the chunk's after a
    // finished build.
    builder->connectivity = connectivity;
    return tryChangeState(Dirty, Building);
}

std::unique_ptr<ChunkBuilder> RenderChunk::endBuild() {
    if (builder == nullptr) {
        return nullptr;
    }
    builder->release();
    Tessellator& tessellator = builder->getTessellator();
    if (getState() == Building) {
        if (tessellator.isActive()) {
            mesh = tessellator.end();
            tessellator.offset = glm::vec3(0.0f);
            if (builder->ownsTessellator()) {
                builder->releaseTessellatorStorage();
            }
        } else {
            mesh.reset();
        }
        connectivity = builder->connectivity;
        skyLight = builder->skyLight;
        dark = builder->dark;
        skyLit = builder->skyLit;
        layerRanges = builder->layerRanges;
        tryChangeState(Building, isEmpty() ? Empty : Built);
        // Only the first build sets the time, so a rebuilt chunk does not fade in again in
        // getMaterial.
        if (!hasBeenBuilt) {
            firstBuildTime = Timing::getTimeS();
        }
        urgent = false;
        hasBeenBuilt = true;
    } else if (getState() == Cancelled) {
        // The mesh of an earlier build stays in place, and the visibility request is handed back
        // so that the next build still gets it.
        tessellator.resetBatch();
        tessellator.offset = glm::vec3(0.0f);
        needsVisibility = needsVisibility || builder->needsVisibility;
        tryChangeState(Cancelled, Dirty);
    }
    return std::move(builder);
}

bool RenderChunk::setEmpty() {
    mesh.reset();
    dark = false;
    skyLight = 15.0f;
    skyLit = true;
    // With all bits set the flood fill can pass from any face to any other.
    connectivity.fill(0xFF);
    layerRanges = {};
    hasBeenBuilt = true;
    return tryChangeState(Dirty, Empty);
}

bool RenderChunk::setDirty(bool urgentBuild) {
    if (getState() == Dirty) {
        urgent = urgent || urgentBuild;
        return true;
    }
    if (tryChangeState(Built, Dirty) || tryChangeState(Empty, Dirty)) {
        urgent = urgent || urgentBuild;
        return true;
    }
    // The builder may still be at work, so the state only records the cancel and endBuild later
    // moves it to Dirty. False tells the caller that the chunk is not Dirty yet.
    tryChangeState(Building, Cancelled);
    return false;
}

bool RenderChunk::hasGeometry() const {
    const bool hasVertices =
        (mesh.getVertexBuffer().hasBuffer() && mesh.getVertexCount() > 0) || mesh.isTemporary();
    return hasVertices && mesh.getVertexFormat() != zge::VertexFormat::EMPTY;
}

bool RenderChunk::isEmpty() const {
    // A chunk that has not been built does not count as empty, so simpleVisibility still marks it
    // visible.
    return hasBeenBuilt && !hasGeometry();
}

const MaterialPtr& RenderChunk::getMaterial(TerrainLayer layer, double now, bool fog) const {
    TerrainMaterials& materials = _materials();
    const auto index = static_cast<int32_t>(layer);
    if (index >= static_cast<int32_t>(TerrainLayer::Far)) {
        const double age = now - firstBuildTime;
        if (age < static_cast<double>(1.2f)) {
            // Besides returning a material, this sets a global colour: red falls from 0.24 at age
            // 0 through 0.12 at 0.6 seconds towards 0 at 1.2. The fog argument has no effect
            // meanwhile.
            zge::currentShaderColor.r = static_cast<float>((1.2 - age) * 0.2);
            return materials.fadeIn[index - static_cast<int32_t>(TerrainLayer::Far)];
        }
    }
    return fog ? materials.fog[index] : materials.plain[index];
}

void RenderChunk::renderLayer(TerrainLayer layer, const MaterialPtr& material) const {
    const LayerRange& range = layerRanges[static_cast<size_t>(layer)];
    if (range.second > 0) {
        mesh.render(material.get(), static_cast<uint32_t>(range.first), static_cast<uint32_t>(range.second));
    }
}

void RenderChunk::initMaterials() {
    TerrainMaterials& materials = _materials();
    RenderMaterialGroup& group = RenderMaterialGroup::graphicsMode;
    for (int i = 0; i < 3; ++i) {
        materials.fadeIn[i] = MaterialPtr(group, kFadeInMaterials[i]);
    }
    for (int i = 0; i < kTerrainLayerCount; ++i) {
        materials.plain[i] = MaterialPtr(group, kLayerMaterials[i]);
    }
    for (int i = 0; i < kTerrainLayerCount; ++i) {
        materials.fog[i] = MaterialPtr(group, std::string(kLayerMaterials[i]) + "_fog");
    }
    // Forgets the last water state, so the next setUnderWater call loads the blend pair again.
    materials.underWater = -1;
}

void RenderChunk::setUnderWater(bool underWater) {
    TerrainMaterials& materials = _materials();
    const int value = underWater ? 1 : 0;
    if (materials.underWater == value) {
        return;
    }
    materials.underWater = value;
    const auto blend = static_cast<size_t>(TerrainLayer::Blend);
    RenderMaterialGroup& group = RenderMaterialGroup::graphicsMode;
    const std::string name = underWater ? "terrain_blend_below" : "terrain_blend";
    materials.plain[blend] = MaterialPtr(group, name);
    materials.fog[blend] = MaterialPtr(group, name + "_fog");
}

void RenderChunkHandle::reset() {
    // Emptied first, so a second reset does nothing. fetch_sub returns the count before the drop,
    // so 1 marks the last reference; acq_rel lets the deleting thread see what the other holders
    // wrote before letting go.
    RenderChunk* held = std::exchange(chunk, nullptr);
    if (held != nullptr && held->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete held;
    }
}
