#pragma once

#include <cstdint>
#include <string>

// One small behaviour of a mob. A goal says whether it wants to start and to
// keep running and what it does meanwhile; its PrioritizedGoalList starts
// and stops it by priority and by the body parts (control flags) it claims.
class Goal {
public:
    // The control flags.
    static constexpr int32_t kFlagMove = 1;
    static constexpr int32_t kFlagLook = 2;
    static constexpr int32_t kFlagJump = 4;

    virtual ~Goal() = default;
    virtual bool canUse() = 0;
    virtual bool canContinueToUse() { return canUse(); }
    virtual bool canBeInterrupted() { return true; }
    virtual void start() {}
    virtual void stop() {}
    virtual void tick() {}
    virtual void setRequiredControlFlags(int32_t flags) { requiredControlFlags = flags; }
    virtual int32_t getRequiredControlFlags() const { return requiredControlFlags; }
    virtual void appendDebugInfo(std::string& out) = 0;

private:
    int32_t requiredControlFlags = 0;
};
