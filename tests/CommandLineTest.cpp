/*
 * Checks how ParseCommandLine turns arguments into either a CommandLine or a refusal with its
 * message. Small builders make the expected lines by starting from a default CommandLine and
 * setting just the fields in question. Because whole values are compared, a field that the parser
 * sets by mistake fails the case as well.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace maputil {
namespace {

using Parsed = std::variant<CommandLine, CommandLineRefusal>;

// The path takes the string's bytes as they are, which the case with a name that is not UTF-8
// depends on where paths are made of bytes.
CommandLine WithFolder(std::string folder) {
    CommandLine line;
    line.folder = std::filesystem::path(std::move(folder));
    return line;
}

// The Qt arguments are expected in the order typed, each value directly after its option, with the
// folder taken out from between them.
CommandLine WithQt(std::vector<std::string> qt, std::optional<std::string> folder = {}) {
    CommandLine line;
    line.qtArguments = std::move(qt);
    if (folder) {
        line.folder = std::filesystem::path(*folder);
    }
    return line;
}

// Leaves the folder unset, as a fit can be asked for without one.
CommandLine Fit(std::string name, bool write) {
    CommandLine line;
    line.fitName = std::move(name);
    line.write = write;
    return line;
}

// Nothing but help is set, so whatever else was on the line must leave no trace in the result.
CommandLine Help() {
    CommandLine line;
    line.help = true;
    return line;
}

// The arguments start after the program's name: an empty list stands for a call without arguments.
struct ParseCase {
    const char* what;
    std::vector<std::string> arguments;
    Parsed expected;
};

// Gives failures the case's words in place of a dump of the whole struct.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.what;
}

class CommandLineParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParsing, GivesWhatTheLineAsks) {
    // The variant compares the kind of result first and then its content, so a refusal must match
    // word for word.
    EXPECT_EQ(ParseCommandLine(GetParam().arguments), GetParam().expected);
}

// The refusals quote the argument as typed. An equals sign is accepted in "-style=Fusion" but
// makes "-platform=offscreen" unknown, so it cannot be split off for every option alike. "--help"
// after "--bogus" still wins, so a parser may not return at the first bad option.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParsing,
    ::testing::Values(
        ParseCase{"nothing", {}, CommandLine{}},
        ParseCase{"a folder", {"maps"}, WithFolder("maps")},
        // A name that is not UTF-8 keeps its bytes.
        ParseCase{"a folder of raw bytes", {"/tmp/Kart\xe9n"}, WithFolder("/tmp/Kart\xe9n")},
        ParseCase{"a lone dash is a folder", {"-"}, WithFolder("-")},
        ParseCase{"after the end of options", {"--", "-reverse"}, WithFolder("-reverse")},
        ParseCase{"Qt's options with their values around the folder",
                  {"-style", "Fusion", "maps", "--platform", "offscreen", "-reverse"},
                  WithQt({"-style", "Fusion", "--platform", "offscreen", "-reverse"}, "maps")},
        ParseCase{"Qt's options with an equals sign",
                  {"-style=Fusion", "--stylesheet=a.qss"},
                  WithQt({"-style=Fusion", "--stylesheet=a.qss"})},
        ParseCase{"X11's options",
                  {"-display", ":1", "-geometry", "600x400+0+0"},
                  WithQt({"-display", ":1", "-geometry", "600x400+0+0"})},
        ParseCase{"fit",
                  {"--fit", "World", "maps"},
                  [] {
                      // A lambda called on the spot, because the folder has to be added to what
                      // Fit builds within a single expression.
                      CommandLine line = Fit("World", false);
                      line.folder = std::filesystem::path("maps");
                      return line;
                  }()},
        ParseCase{"fit and write", {"--write", "--fit=Europe"}, Fit("Europe", true)},
        ParseCase{"help", {"-h"}, Help()},
        ParseCase{"help wins over a refusal", {"--bogus", "--help"}, Help()},
        ParseCase{"version",
                  {"--version"},
                  [] {
                      CommandLine line;
                      line.version = true;
                      return line;
                  }()},
        ParseCase{"an unknown option",
                  {"maps", "--bogus"},
                  CommandLineRefusal{"unknown option '--bogus'"}},
        ParseCase{"an unknown short option", {"-x"}, CommandLineRefusal{"unknown option '-x'"}},
        ParseCase{"a Qt option written with a value it does not take",
                  {"-platform=offscreen"},
                  CommandLineRefusal{"unknown option '-platform=offscreen'"}},
        ParseCase{"a Qt option without its value",
                  {"maps", "-style"},
                  CommandLineRefusal{"option '-style' needs a value"}},
        ParseCase{"fit without a name",
                  {"--fit"},
                  CommandLineRefusal{"option '--fit' needs a map's NAME"}},
        ParseCase{"write without fit",
                  {"--write"},
                  CommandLineRefusal{"option '--write' goes with --fit NAME"}},
        ParseCase{
            "two folders", {"maps", "other"}, CommandLineRefusal{"more than one FOLDER: 'other'"}},
        ParseCase{"an empty folder", {""}, CommandLineRefusal{"FOLDER is empty"}}),
    testing::CaseName{});

}  // namespace
}  // namespace maputil
