#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct QTVServerInfo;
struct WorldSummary;

// The client's screen factory: the show operations open the named screens.
//
// Stand-in until the screen framework exists: the operations the widgets
// call, which open nothing yet.
//
// Frame thread only.
class ScreenChooser {
public:
    virtual ~ScreenChooser() = default;

    virtual void showDisconnectionScreen(const std::string& /*messageKey*/) {}
    virtual void showEditWorldScreen(const WorldSummary& /*world*/) {}
    virtual void showManageQTVServerScreen(const QTVServerInfo& /*server*/) {}
    // `completion` may be empty.
    virtual void showProgressScreen(int32_t /*kind*/, std::function<void()> /*completion*/) {}
};
