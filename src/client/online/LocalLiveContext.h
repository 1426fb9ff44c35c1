#pragma once

#include <string>
#include <utility>

namespace Social {

// The offline user kit's service context of a signed-in user: the presence
// it is handed is kept on this device, published nowhere. Frame thread only.
class LocalLiveContext {
public:
    struct Presence {
        std::string serviceConfigurationId;
        std::wstring presenceId;
    };

    // The title's service configuration id of the application's
    // configuration; offline it names only this game.
    static constexpr const char* kServiceConfigurationId = "kubrin-offline";

    const std::string& getServiceConfigurationId() const { return serviceConfigurationId; }
    // The user's presence, as active.
    void setPresence(Presence record) { presence = std::move(record); }
    const Presence& getPresence() const { return presence; }

private:
    std::string serviceConfigurationId = kServiceConfigurationId;
    Presence presence;
};

} // namespace Social
