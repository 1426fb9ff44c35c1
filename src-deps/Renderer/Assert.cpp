/*
 * Forwards a failed ZGE_ASSERT to the default handler, which takes the message before the
 * condition.
 */
#include "Renderer/Assert.h"

#include "Core/Debug/DebugUtils.h"

void zge::assertFailed(std::string_view condition, std::string_view message, int line, std::string_view file,
                       std::string_view function) {
    DebugUtils::defaultAssertHandler(message, condition, nullptr, line, file, function);
}
