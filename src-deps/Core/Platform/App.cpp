#include "Core/Platform/App.h"

#include <cstdio>

namespace {

// TODO(util): use Util::tokenizeArguments once the string helpers are on
// main; until then the least of it: quotes group, "%d" numbers, and no
// "[a:b]" random ranges.
AppArgumentToken _makeToken(std::string text) {
    AppArgumentToken token;
    token.isEmpty = text.empty();
    int value = 0;
    if (std::sscanf(text.c_str(), "%d", &value) == 1) {
        token.isNumber = 1;
        token.value = value;
    } else if (text.find_first_not_of(" \t\n\v\f\r") == std::string::npos) {
        token.isNumber = 1; // empty or white only: the number 0
    }
    token.text = std::move(text);
    return token;
}

std::vector<AppArgumentToken> _tokenize(const std::string& line) {
    enum class State {
        Between,
        Plain,
        Quoted
    };
    std::vector<AppArgumentToken> tokens;
    State state = State::Between;
    std::string current;
    // Position 0 is never looked at; the position past the end reads as a
    // terminating zero.
    for (size_t i = 1; i <= line.size(); ++i) {
        const char c = i < line.size() ? line[i] : '\0';
        const bool separator = c == ' ' || c == '\t' || c == '\0';
        switch (state) {
        case State::Between:
            if (c == '"') {
                state = State::Quoted;
            } else if (!separator) {
                current = c;
                state = State::Plain;
            }
            break;
        case State::Plain:
            if (separator) {
                tokens.push_back(_makeToken(std::move(current)));
                current.clear();
                state = State::Between;
            } else {
                current += c;
            }
            break;
        case State::Quoted:
            if (c == '"' || c == '\0') {
                tokens.push_back(_makeToken(std::move(current)));
                current.clear();
                state = State::Between;
            } else {
                current += c;
            }
            break;
        }
    }
    return tokens;
}

} // namespace

App::App(int argc, const char* const* argv) : AppPlatformListener(Unregistered{}) {
    for (int i = 0; i < argc; ++i) {
        commandLine += argv[i];
        commandLine += ' ';
    }
    arguments = _tokenize(commandLine);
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

const AppArgumentToken* App::findArgument(const std::string& name) const {
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        const AppArgumentToken& token = arguments[i];
        if (token.isNumber != 0) {
            continue;
        }
        if ((token.isEmpty ? std::string() : token.text) == name) {
            return &arguments[i + 1];
        }
    }
    return nullptr;
}
