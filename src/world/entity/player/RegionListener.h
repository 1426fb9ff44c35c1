#pragma once

// What looks at the world through another player's region (a client's
// copies of the other players look through its own player's chunks) hears
// when that region goes.
class RegionListener {
public:
    virtual ~RegionListener() = default;
    // The region is about to be destroyed; it must not be used from now on.
    virtual void onRegionDestroyed() = 0;
};

// A player whose region others look through keeps their listeners (not
// owned) and tells them before the region goes.
class RegionListenerSet {
public:
    virtual ~RegionListenerSet() = default;
    virtual void addRegionListener(RegionListener& listener) = 0;
    virtual void removeRegionListener(RegionListener& listener) = 0;
};
