/*
 * Ties registration to a listener's lifetime: skipped while no platform exists, and undone only if
 * `platform` is set.
 */
#include "Core/Platform/AppPlatformListener.h"

#include "Core/Platform/AppPlatform.h"

AppPlatformListener::AppPlatformListener() {
    if (AppPlatform* current = AppPlatform::instance()) {
        current->addListener(*this, 1.0f);
    }
}

AppPlatformListener::~AppPlatformListener() {
    if (platform != nullptr) {
        platform->removeListener(*this);
    }
}
