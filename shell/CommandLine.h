#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace maputil {

// What the command line asks of the tool. Texts keep the bytes they were given in: a folder
// whose name is not valid in the locale's encoding still names that folder.
struct CommandLine {
    bool help = false;
    bool version = false;
    // FOLDER: the folder whose maps the tool opens instead of its default one.
    std::optional<std::filesystem::path> folder;
    // --fit NAME, and --write with it.
    std::optional<std::string> fitName;
    bool write = false;
    // Qt's own options with their values, in the order given: what QApplication is built on.
    std::vector<std::string> qtArguments;

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// Why a command line was refused, e.g. "unknown option '--bogus'".
struct CommandLineRefusal {
    std::string reason;

    friend bool operator==(const CommandLineRefusal&, const CommandLineRefusal&) = default;
};

// Reads the arguments that follow the program's name. Options may come in any order around
// FOLDER; "--" ends them. --help and --version are answered whatever else the line holds.
std::variant<CommandLine, CommandLineRefusal> ParseCommandLine(
    std::span<const std::string> arguments);

// The usage line, ending in a line feed.
std::string UsageLine();

// The text --help prints. `defaultFolder` is the folder the tool opens when it is given none.
std::string HelpText(const std::filesystem::path& defaultFolder);

}  // namespace maputil
