/*
 * Grows a vertex layout one field at a time, in call order.
 */
#include "Renderer/HAL/Base/VertexFormat.h"

void zge::VertexFormat::enableField(VertexField field) {
    if (hasField(field)) {
        return;
    }
    const auto index = static_cast<uint8_t>(field);
    fieldOffsets[index] = stride;
    unsigned next = stride + kVertexFieldSizes[index];
    // Rounds up to a multiple of 4: 13 becomes 16, 12 stays 12.
    next = (next + 3u) & ~3u;
    stride = static_cast<uint8_t>(next);
    fieldMask = static_cast<uint8_t>(fieldMask | (1u << index));
}
