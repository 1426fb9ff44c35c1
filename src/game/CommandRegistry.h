#pragma once

#include "game/CommandOverload.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The chat commands of the running game: named commands, each with one or
// more forms. The game object makes a new, empty registry for every game it
// hosts and every world it joins, and hands it to its hook for registering
// commands; nothing is registered in this system, so every command line ends
// in "not found". Main (user-interface) thread only.
class CommandRegistry {
public:
    // Adds a form of the command `name`; forms are tried in the order they
    // were added.
    void add(const std::string& name, std::unique_ptr<CommandOverload> overload);

    // Runs a command line (with its leading "/") and returns the text to
    // show. The line is split as Util::tokenizeArguments splits it; the first
    // argument names the command and is then replaced by the whole line. The
    // first form whose parameters fit runs, with empty arguments added until
    // the list holds one more than the form has parameter kinds. Texts:
    // "Error: no command provided" for no arguments; "§cError: Command
    // <name> not found"; "§c" and the error of the last form tried when none
    // fits.
    std::string execute(const std::string& line) const;

private:
    std::unordered_map<std::string, std::vector<std::unique_ptr<CommandOverload>>> commands;
};
