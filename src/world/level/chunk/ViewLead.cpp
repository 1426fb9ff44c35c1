#include "world/level/chunk/ViewLead.h"

#include <cmath>

Vec3 ViewLead::centreFor(const Vec3& position) {
    const Vec3 flat(position.x, 0.0f, position.z);
    if (_ticks < 0) {
        _sampleStart = flat;
        _ticks = 0;
    } else if (++_ticks >= kSampleTicks) {
        const Vec3 motion = (flat - _sampleStart) / static_cast<float>(_ticks);
        // NaN fails the test too and leads nowhere.
        const bool moving = motion.lengthSquared() <= kMaxSpeed * kMaxSpeed;
        _motion = moving ? motion : Vec3();
        _sampleStart = flat;
        _ticks = 0;
    }
    Vec3 lead = _motion * kLeadTicks;
    const float length = lead.length();
    if (length > kMaxLead) {
        lead *= kMaxLead / length;
    }
    return flat + lead;
}
