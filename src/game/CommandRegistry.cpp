/*
 * Stores command forms by name and runs the first one that accepts a given line. Each form judges
 * the arguments itself through checkParameters; the registry handles lookup, padding and the red
 * error texts.
 */
#include "game/CommandRegistry.h"

#include "util/Util.h"

#include <utility>

namespace {

constexpr const char* kRed = "\u00a7c";

} // namespace

void CommandRegistry::add(const std::string& name, std::unique_ptr<CommandOverload> overload) {
    commands[name].push_back(std::move(overload));
}

std::string CommandRegistry::execute(const std::string& line) const {
    std::vector<ArgumentToken> arguments = Util::tokenizeArguments(line);
    if (arguments.empty()) {
        return "Error: no command provided";
    }
    // Copied, because the first argument is overwritten below while the handler expects the whole
    // line there.
    const std::string name = arguments[0].text;
    const auto found = commands.find(name);
    if (found == commands.end() || found->second.empty()) {
        return kRed + ("Error: Command " + name + " not found");
    }
    arguments[0] = ArgumentToken(line);
    std::string result;
    for (const std::unique_ptr<CommandOverload>& overload : found->second) {
        const std::string error = overload->checkParameters(arguments);
        if (error.empty()) {
            // Lets a handler index every declared parameter: with three kinds, a list of two grows
            // to four. Padding must follow the check, which counts parameters by the list's size.
            while (arguments.size() < overload->parameterKinds.size() + 1) {
                arguments.emplace_back(std::string());
            }
            return overload->handler(arguments);
        }
        result = kRed + error;
    }
    return result;
}
