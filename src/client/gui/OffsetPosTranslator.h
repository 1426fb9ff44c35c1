/*
 * Both directions read the same three public fields, so changing an offset between translate and
 * untranslate means the position no longer returns to its start.
 */
#pragma once

#include "client/gui/IPosTranslator.h"

// Adds a fixed offset; whole positions add each offset truncated. The
// process-wide `instance` starts at (0, 0, 0). Frame thread only.
class OffsetPosTranslator : public IPosTranslator {
public:
    OffsetPosTranslator() = default;
    OffsetPosTranslator(float x, float y, float z) : x(x), y(y), z(z) {}

    // Created on the first call and returned by reference, so a change to its offset reaches every
    // user.
    static OffsetPosTranslator& instance() {
        static OffsetPosTranslator shared;
        return shared;
    }

    void translate(float& px, float& py, float& pz) const override {
        px += x;
        py += y;
        pz += z;
    }
    void translate(int& px, int& py, int& pz) const override {
        // The offset is cut towards zero before it is added: 2.7 adds 2 and -2.7 adds -2.
        // Untranslating cuts it the same way and so restores the whole position exactly.
        px += static_cast<int>(x);
        py += static_cast<int>(y);
        pz += static_cast<int>(z);
    }
    void untranslate(float& px, float& py, float& pz) const override {
        px -= x;
        py -= y;
        pz -= z;
    }
    void untranslate(int& px, int& py, int& pz) const override {
        px -= static_cast<int>(x);
        py -= static_cast<int>(y);
        pz -= static_cast<int>(z);
    }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
