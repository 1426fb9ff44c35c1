/*
 * Runs one of three passes over a climate map, chosen by mode at construction. Two passes soften
 * cells that touch an unlike climate on one of four sides; the third looks at single cells only
 * and so asks the parent for no border.
 */
#include "world/level/levelgen/layer/AddEdgeLayer.h"

AddEdgeLayer::AddEdgeLayer(int32_t constant, std::shared_ptr<Layer> parent, Mode mode)
    : Layer(constant, std::move(parent)), mode(mode) {}

bool AddEdgeLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (mode == Mode::SpecialMarks) {
        if (!_fillFromParent(area, x, z, width, height)) {
            return false;
        }
        const int32_t* in = area.current;
        int32_t* out = area.next;
        for (int32_t j = 0; j < height; ++j) {
            for (int32_t i = 0; i < width; ++i) {
                // Seeding by cell position ties the mark to the place, not to the area requested.
                initChunkSeed(_add(x, i), _add(z, j));
                int32_t v = in[j * width + i];
                if (v != 0 && nextRandom(13) == 0) {
                    // A draw of 4 on climate 1 gives 5 * 256 | 1 = 1281, so the climate stays
                    // readable in the low bits.
                    v |= ((1 + nextRandom(15)) * 256) & 0xFFF;
                }
                out[j * width + i] = v;
            }
        }
        area.swap();
        return true;
    }
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            const int32_t n = p.north();
            const int32_t e = p.east();
            const int32_t w = p.west();
            const int32_t s = p.south();
            int32_t c = p.centre();
            if (mode == Mode::WarmToTemperate) {
                // Seeded, though nothing is drawn.
                initChunkSeed(_add(x, i), _add(z, j));
                if (c == 1 &&
                    (n == 3 || n == 4 || e == 3 || e == 4 || w == 3 || w == 4 || s == 3 || s == 4)) {
                    c = 2;
                }
            } else if (c == 4 &&
                       (n == 1 || n == 2 || e == 1 || e == 2 || w == 1 || w == 2 || s == 1 || s == 2)) {
                c = 3;
            }
            out[j * width + i] = c;
        }
    }
    area.swap();
    return true;
}
