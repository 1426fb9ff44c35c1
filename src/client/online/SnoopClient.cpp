#include "client/online/SnoopClient.h"

#include "Core/Platform/AppPlatform.h"

const std::string& SnoopClient::getSessionId(AppPlatform* platform) {
    if (sessionId.empty() && platform != nullptr) {
        sessionId = platform->createUUID();
    }
    return sessionId;
}
