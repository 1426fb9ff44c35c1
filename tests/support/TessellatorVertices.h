#pragma once

#include "client/renderer/Tessellator.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// The vertices of a tessellator's open batch, unpacked from its GPU layout
// (texture coordinates as packed at feature level 11: u * 65535 rounded
// up). Header-only, for the client's tests.
struct TessellatorVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    // Packed light back from the second pair (block x 16 low, sky x 16
    // high), when the batch has it.
    uint32_t light = 0;
    // Bytes r, g, b, a.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool hasNormal = false;
    int8_t nx = 0, ny = 0, nz = 0;
};

inline std::vector<TessellatorVertex> tessellatorVertices(const Tessellator& tessellator) {
    std::vector<TessellatorVertex> out;
    const zge::VertexFormat& format = tessellator.getVertexFormat();
    const std::vector<uint8_t>& data = tessellator.getData();
    if (format.stride == 0) {
        return out;
    }
    for (uint32_t i = 0; i < tessellator.getVertexCount(); ++i) {
        const uint8_t* record = data.data() + static_cast<size_t>(i) * format.stride;
        TessellatorVertex vertex;
        float position[3];
        std::memcpy(position, record + format.getFieldOffset(zge::VertexField::POSITION), sizeof(position));
        vertex.x = position[0], vertex.y = position[1], vertex.z = position[2];
        if (format.hasField(zge::VertexField::TEXCOORD_0)) {
            uint16_t uv[2];
            std::memcpy(uv, record + format.getFieldOffset(zge::VertexField::TEXCOORD_0), sizeof(uv));
            vertex.u = static_cast<float>(uv[0]) / 65535.0f;
            vertex.v = static_cast<float>(uv[1]) / 65535.0f;
        }
        if (format.hasField(zge::VertexField::TEXCOORD_1)) {
            uint16_t uv[2];
            std::memcpy(uv, record + format.getFieldOffset(zge::VertexField::TEXCOORD_1), sizeof(uv));
            const auto unpack = [](uint16_t value) {
                return static_cast<uint32_t>(std::lround(static_cast<double>(value) / 65535.0 * 256.0));
            };
            vertex.light = unpack(uv[0]) | unpack(uv[1]) << 16;
        }
        if (format.hasField(zge::VertexField::COLOR)) {
            const uint8_t* c = record + format.getFieldOffset(zge::VertexField::COLOR);
            vertex.r = c[0], vertex.g = c[1], vertex.b = c[2], vertex.a = c[3];
        }
        if (format.hasField(zge::VertexField::NORMAL)) {
            const uint8_t* n = record + format.getFieldOffset(zge::VertexField::NORMAL);
            vertex.hasNormal = true;
            vertex.nx = static_cast<int8_t>(n[0]), vertex.ny = static_cast<int8_t>(n[1]),
            vertex.nz = static_cast<int8_t>(n[2]);
        }
        out.push_back(vertex);
    }
    return out;
}
