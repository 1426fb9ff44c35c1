/*
 * Keeps the command line as text and tokens, looks up the value after a name, and holds the quit
 * flag.
 */
#include "Core/Platform/App.h"

#include "util/Util.h"

App::App(int argc, const char* const* argv) : AppPlatformListener(Unregistered{}) {
    for (int i = 0; i < argc; ++i) {
        commandLine += argv[i];
        commandLine += ' ';
    }
    arguments = Util::tokenizeArguments(commandLine);
}

App::~App() = default;

AppPlatform* App::getPlatform() const {
    return platformHolder != nullptr ? platformHolder->platform : nullptr;
}

void App::quit() {
    quitRequested = true;
}

bool App::wantToQuit() const {
    return quitRequested;
}

const ArgumentToken* App::findArgument(const std::string& name) const {
    // Comparing i + 1 keeps the following token in range and copes with an empty list, where
    // size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        const ArgumentToken& token = arguments[i];
        if (token.isNumber != 0) {
            continue;
        }
        // A token marked empty compares as the empty string, whatever its text holds.
        if ((token.isEmpty ? std::string() : token.text) == name) {
            return &arguments[i + 1];
        }
    }
    return nullptr;
}
