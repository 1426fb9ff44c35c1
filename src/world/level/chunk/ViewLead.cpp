#include "world/level/chunk/ViewLead.h"

#include <cmath>

Vec3 ViewLead::centreFor(const Vec3& position) {
    const Vec3 flat(position.x, 0.0f, position.z);
    constexpr int32_t kSlots = kSampleTicks + 1;
    _positions[static_cast<size_t>(_next)] = flat;
    _next = (_next + 1) % kSlots;
    if (_count < kSlots) {
        ++_count;
    }
    // Over the whole window once there is one, over what there is before.
    const int32_t ticks = _count - 1;
    Vec3 motion;
    if (ticks > 0) {
        // The position `back` ticks before this one.
        const auto before = [&](int32_t back) {
            return _positions[static_cast<size_t>((_next - 1 - back + kSlots) % kSlots)];
        };
        const Vec3 overWindow = (flat - before(ticks)) / static_cast<float>(ticks);
        motion = overWindow;
        if (ticks > kQuickTicks) {
            const Vec3 quick = (flat - before(kQuickTicks)) / static_cast<float>(kQuickTicks);
            if (quick.lengthSquared() > motion.lengthSquared()) {
                motion = quick;
            }
        }
        // A jump anywhere in the window leads nowhere; NaN fails the test
        // too.
        const float limit = kMaxSpeed * kMaxSpeed;
        const bool moving = overWindow.lengthSquared() <= limit && motion.lengthSquared() <= limit;
        if (!moving) {
            motion = Vec3();
        }
    }
    Vec3 lead = motion * kLeadTicks;
    const float length = lead.length();
    if (length > kMaxLead) {
        lead *= kMaxLead / length;
    }
    return flat + lead;
}
