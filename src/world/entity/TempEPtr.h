#pragma once

// A temporary entity pointer: it caches the entity it resolved by unique id
// and registers with the level while it does, so that the level can make it
// resolve again. Main (user-interface) thread only.
class _TickPtr {
public:
    virtual ~_TickPtr() = default;

    // Forgets the cached entity; the next use looks it up again.
    virtual void invalidate() = 0;
};
