/*
 * Turns the program's arguments into a CommandLine or a refusal, and words the usage and help
 * texts. ParseCommandLine goes through the arguments once from left to right, and an option that
 * needs a value takes the next argument with it. A refusal doesn't stop the loop, because a later
 * --help or --version still overrides it. Qt's options are only recognized by name and collected
 * in their order.
 */
#include "shell/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace maputil {
namespace {

// The options QApplication takes out of its arguments (Qt 6, the X11 platform's included),
// each also with two dashes. Those that take a value take the next argument; the first three
// take "=value" too. They are handed to Qt as they were given, and nothing else is.
constexpr std::array<std::string_view, 17> QtOptionsWithValue = {
    "style",         "stylesheet", "qmljsdebugger",   "platform",     "platformpluginpath",
    "platformtheme", "plugin",     "qwindowgeometry", "qwindowtitle", "qwindowicon",
    "session",       "display",    "geometry",        "title",        "icon",
    "name",          "visual",
};
// Counted from the front of QtOptionsWithValue, so reordering that table changes which options
// accept "=value".
constexpr std::size_t QtOptionsTakingEquals = 3;
constexpr std::array<std::string_view, 5> QtFlags = {
    "reverse", "widgetcount", "testability", "nograb", "dograb",
};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name without its one or two dashes.
std::string_view OptionName(std::string_view argument) {
    // Needs an argument that starts with a dash. "-style" and "--style" both give "style".
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

}  // namespace

std::variant<CommandLine, CommandLineRefusal> ParseCommandLine(
    std::span<const std::string> arguments) {
    CommandLine line;
    std::optional<std::string> refusal;
    // Keeps the first reason only; later ones are ignored.
    const auto refuse = [&refusal](std::string reason) {
        if (!refusal) {
            refusal = std::move(reason);
        }
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short for an option and counts as FOLDER, as does "-x" once "--" has
        // been seen.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (argument.empty()) {
                refuse("FOLDER is empty");
            } else if (line.folder) {
                refuse("more than one FOLDER: '" + argument + "'");
            } else {
                line.folder = std::filesystem::path(argument);
            }
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A view into the argument's own text, which stays unchanged during the loop.
        const std::string_view name = OptionName(argument);
        const bool hasValue = i + 1 < arguments.size();
        // Compared without dashes, so "-help" and "--h" work too. --fit and --write are compared
        // whole: "-fit" ends up as an unknown option.
        if (name == "h" || name == "help") {
            line.help = true;
        } else if (name == "v" || name == "version") {
            line.version = true;
        } else if (argument == "--fit") {
            if (hasValue) {
                // The next argument is the name whatever it looks like: "--fit --write" asks for a
                // map called "--write" and leaves line.write false.
                line.fitName = arguments[++i];
            } else {
                refuse("option '--fit' needs a map's NAME");
            }
        } else if (argument.starts_with("--fit=")) {
            // "--fit=" is six characters long, so "--fit=World" gives "World". With nothing after
            // the equals sign the name is empty but still counts as given.
            line.fitName = argument.substr(6);
        } else if (argument == "--write") {
            line.write = true;
        } else if (Contains(QtOptionsWithValue, name)) {
            if (hasValue) {
                line.qtArguments.push_back(argument);
                // The value is stepped over here, or the next round would read it as FOLDER or as
                // an option.
                line.qtArguments.push_back(arguments[++i]);
            } else {
                refuse("option '" + argument + "' needs a value");
            }
        } else if (Contains(QtFlags, name) ||
                   std::any_of(QtOptionsWithValue.begin(),
                               QtOptionsWithValue.begin() + QtOptionsTakingEquals,
                               [name](std::string_view option) {
                                   // The equals sign must follow the name directly.
                                   // "stylesheet=a.qss" also starts with "style", but the rest,
                                   // "sheet=a.qss", fails the test, and the entry "stylesheet" is
                                   // the one that matches.
                                   return name.starts_with(option) &&
                                          name.substr(option.size()).starts_with('=');
                               })) {
            line.qtArguments.push_back(argument);
        } else {
            refuse("unknown option '" + argument + "'");
        }
    }
    // Comes before the refusal is looked at, so "--bogus --help" still gets its help.
    if (line.help || line.version) {
        return line;
    }
    // Checked only after the loop, since --write may stand before --fit.
    if (line.write && !line.fitName) {
        refuse("option '--write' goes with --fit NAME");
    }
    if (refusal) {
        return CommandLineRefusal{*refusal};
    }
    return line;
}

std::string UsageLine() {
    return "Usage: map-utility [OPTION]... [FOLDER]\n";
}

std::string HelpText(const std::filesystem::path& defaultFolder) {
    return UsageLine() +
           "Calibrates world-map backgrounds: lists the maps of a folder, shows one with marks at\n"
           "the places typed in, and writes the corrected calibration back.\n"
           "\n"
           "The maps are read from, and written to, FOLDER. Without it, they are those of the\n"
           "folder that holds the program when the tool can write there, or else those of the\n"
           "user's map folder, $XDG_DATA_HOME/map-utility/maps (~/.local/share/map-utility/maps\n"
           "when XDG_DATA_HOME is not set), which is made when missing and given a copy of each\n"
           "map file installed beside the program that it lacks. Started now without FOLDER, the\n"
           "tool reads and writes the maps of:\n"
           "  " +
           defaultFolder.string() +
           "\n"
           "\n"
           "Options:\n"
           "  -h, --help     Shows this help.\n"
           "  -v, --version  Shows the version.\n"
           "Qt's own options, such as -style NAME, -platform NAME or -reverse, are taken too.\n";
}

}  // namespace maputil
