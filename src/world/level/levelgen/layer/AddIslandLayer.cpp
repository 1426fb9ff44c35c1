/*
 * Roughens coastlines by looking at the four diagonal cells: ocean may take a value from a land
 * diagonal, and land with an ocean diagonal may become ocean. Each cell is seeded by its position
 * before its draws.
 */
#include "world/level/levelgen/layer/AddIslandLayer.h"

AddIslandLayer::AddIslandLayer(int32_t constant, std::shared_ptr<Layer> parent)
    : Layer(constant, std::move(parent)) {}

bool AddIslandLayer::fillArea(LayerWorkArea& area, int32_t x, int32_t z, int32_t width, int32_t height) {
    if (!_fillBorderedFromParent(area, x, z, width, height)) {
        return false;
    }
    int32_t* out = area.next;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            const Around p(area.current, width, i, j);
            const int32_t diagonals[4] = {p.northWest(), p.northEast(), p.southWest(), p.southEast()};
            const bool oceanDiagonal =
                diagonals[0] == 0 || diagonals[1] == 0 || diagonals[2] == 0 || diagonals[3] == 0;
            const int32_t c = p.centre();
            initChunkSeed(_add(x, i), _add(z, j));
            int32_t result = c;
            if (c != 0) {
                // The draw precedes the test for 4, so a frozen cell uses a number but does not
                // sink. Others sink one time in five.
                if (c > 0 && oceanDiagonal && nextRandom(5) == 0 && c != 4) {
                    result = 0;
                }
            } else if (diagonals[0] != 0 || diagonals[1] != 0 || diagonals[2] != 0 || diagonals[3] != 0) {
                int32_t choice = 1;
                int32_t k = 1;
                for (const int32_t diagonal : diagonals) {
                    if (diagonal != 0) {
                        // The k-th land diagonal replaces the choice with chance 1 in k, which
                        // makes all of them equally likely: with 0, 3, 0, 4 the 3 is taken first
                        // and the 4 replaces it half the time.
                        if (nextRandom(k) == 0) {
                            choice = diagonal;
                        }
                        ++k;
                    }
                }
                if (nextRandom(3) == 0) {
                    result = choice;
                } else {
                    // Frozen land spreads whatever the draw; other choices take hold one time in
                    // three.
                    result = choice == 4 ? 4 : 0;
                }
            }
            out[j * width + i] = result;
        }
    }
    area.swap();
    return true;
}
