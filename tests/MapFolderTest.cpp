/*
 * Checks which map folder is opened for a program folder and a user's environment, using real
 * folders and permissions below a temporary root. Fill lays out files and links from a Contents
 * table and Read turns a folder back into one, so the state before and after ChooseMapFolder can
 * be compared as plain maps. The parameterised test covers the choice between the program's folder
 * and the user's, including what is copied into the latter. The last test covers the return to the
 * program folder when the user's cannot be made.
 */
#include "shell/MapFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace maputil {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;

// What a folder holds: each name with its bytes, or "-> target" for a symbolic link.
using Contents = std::map<std::string, std::string>;

// Gives an empty result for a folder that does not exist, because the error code overload yields
// an end iterator where the other would throw. The map sorts by name, so the order of the listing
// does not affect comparisons.
Contents Read(const std::filesystem::path& folder) {
    Contents contents;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Links are told apart before anything is read, since reading would follow them and a
        // dangling one has no bytes to give.
        contents[name] = entry.is_symlink()
                             ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                             : ReadWholeFile(entry.path());
    }
    return contents;
}

// The reverse of Read: "-> gone.cfg" loses its first three characters and becomes a link to
// gone.cfg, whose target need not exist. Text starting with "-> " can therefore not be used as a
// file's bytes.
void Fill(const std::filesystem::path& folder, const Contents& contents) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : contents) {
        if (bytes.starts_with("-> ")) {
            std::filesystem::create_symlink(bytes.substr(3), folder / name);
        } else {
            TempFolder::WriteTo(folder / name, bytes);
        }
    }
}

// Beside the program: two maps (one without its image) and a file that is no map.
const Contents Installed = {{"World.cfg", "world calibration"},
                            {"World.jpg", "world image"},
                            {"Europe.cfg", "europe calibration"},
                            {"map-utility", "the program"}};
// Installed without the program itself. Europe.cfg is expected in the copy even though it has no
// image.
const Contents Seeded = {{"World.cfg", "world calibration"},
                         {"World.jpg", "world image"},
                         {"Europe.cfg", "europe calibration"}};

// How XDG_DATA_HOME is given: left empty, as a full path below the test's root, or as the bare
// name "data".
enum class Xdg { Unset, Absolute, Relative };

struct FolderCase {
    const char* what;
    bool programWritable;
    Xdg xdg;
    Contents userBefore;  // the user's map folder beforehand; nothing: it does not exist
    MapFolderOrigin origin;
    std::string folder;  // the folder opened, under the test's folder
    // Compared only when the user folder is the one opened, so the case that opens the program
    // folder leaves it empty.
    Contents userAfter;
};

// GoogleTest finds this by its name and prints a failing case's description with it, in place of
// the raw bytes of the struct.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.what;
}

class MapFolderChoosing : public ::testing::TestWithParam<FolderCase> {};

TEST_P(MapFolderChoosing, OpensAFolderTheUserCanWrite) {
    const FolderCase& c = GetParam();
    const TempFolder root;
    const std::filesystem::path program = root / "lib";
    Fill(program, Installed);
    // Both paths are set by hand, so the real home folder and environment of whoever runs the test
    // play no part in the choice.
    UserEnvironment environment{"", (root / "home").string()};
    std::filesystem::create_directories(environment.home);
    if (c.xdg == Xdg::Absolute) {
        environment.xdgDataHome = (root / "data").string();
    } else if (c.xdg == Xdg::Relative) {
        environment.xdgDataHome = "data";
    }
    // In the case that opens the program folder this is "lib" itself; its userBefore is empty, so
    // Fill does not touch it a second time.
    const std::filesystem::path user = root / c.folder;
    if (!c.userBefore.empty()) {
        Fill(user, c.userBefore);
    }
    // Without any write permission, as an installed program's folder is to its users: the
    // write refuses such a folder even to root.
    if (!c.programWritable) {
        // Read and search permission for everyone, write for no one. It has to come after Fill,
        // which writes into this folder.
        std::filesystem::permissions(program, std::filesystem::perms(0555));
    }

    const MapFolderChoice choice = ChooseMapFolder(program, environment);

    // The empty last member means that no problem was reported along the way.
    EXPECT_EQ(choice, (MapFolderChoice{root / c.folder, c.origin, {}}));
    EXPECT_EQ(DefaultMapFolder(program, environment), choice.folder);
    // Holds in every case: maps are copied out of the program folder, and nothing in it is moved,
    // changed or added.
    EXPECT_EQ(Read(program), Installed);
    if (c.origin == MapFolderOrigin::UserFolder) {
        EXPECT_EQ(Read(user), c.userAfter);
        struct stat info {};
        ASSERT_EQ(::stat(user.c_str(), &info), 0);
        if (c.userBefore.empty()) {
            // The mask drops the file type bits and keeps the permissions. Only a folder made by
            // the call must be private to its owner; one that Fill made beforehand has whatever
            // mode it was created with.
            EXPECT_EQ(info.st_mode & 07777, 0700u);
        }
    } else {
        EXPECT_FALSE(std::filesystem::exists(root / "home" / ".local"));
    }
}

// In the last case the user's World.cfg stays "mine", the missing World.jpg is copied in, and
// Europe.cfg stays a dangling link. A check that follows links would take that one for missing, so
// an existing name has to count even when its target does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapFolderChoosing,
    ::testing::Values(
        FolderCase{"a writable program folder is opened",
                   true,
                   Xdg::Absolute,
                   {},
                   MapFolderOrigin::ProgramFolder,
                   "lib",
                   {}},
        FolderCase{"else the user folder under XDG_DATA_HOME, made and seeded",
                   false,
                   Xdg::Absolute,
                   {},
                   MapFolderOrigin::UserFolder,
                   "data/map-utility/maps",
                   Seeded},
        FolderCase{"else the user folder under the home folder",
                   false,
                   Xdg::Unset,
                   {},
                   MapFolderOrigin::UserFolder,
                   "home/.local/share/map-utility/maps",
                   Seeded},
        FolderCase{"a relative XDG_DATA_HOME is ignored",
                   false,
                   Xdg::Relative,
                   {},
                   MapFolderOrigin::UserFolder,
                   "home/.local/share/map-utility/maps",
                   Seeded},
        FolderCase{"the user's own files stay, links too, dangling or not",
                   false,
                   Xdg::Unset,
                   {{"World.cfg", "mine"}, {"Europe.cfg", "-> gone.cfg"}, {"Asia.cfg", "asia"}},
                   MapFolderOrigin::UserFolder,
                   "home/.local/share/map-utility/maps",
                   {{"World.cfg", "mine"},
                    {"World.jpg", "world image"},
                    {"Europe.cfg", "-> gone.cfg"},
                    {"Asia.cfg", "asia"}}}),
    testing::CaseName{});

// The program folder is opened here although it is read-only, and the choice carries a message
// naming the path that failed.
TEST(MapFolderFallback, OpensTheProgramFolderWhenTheUserFolderCannotBeMade) {
    for (const char* file : {".local", ".local/share/map-utility/maps"}) {
        const TempFolder root;
        const std::filesystem::path program = root / "lib";
        Fill(program, Installed);
        std::filesystem::permissions(program, std::filesystem::perms(0555));
        // For ".local" the parent is the root, which exists already; for the longer path this
        // makes the folders above it, so that only the last name is blocked.
        std::filesystem::create_directories((root / file).parent_path());
        TempFolder::WriteTo(root / file, "a file where a folder should be");
        // With .local a plain file, the first folder that cannot be made is the one below it,
        // .local/share. With the file at the very end, the maps path itself is reported.
        const std::string failed = std::string(file) == ".local" ? ".local/share" : file;

        EXPECT_EQ(ChooseMapFolder(program, {"", root.Path().string()}),
                  (MapFolderChoice{program,
                                   MapFolderOrigin::ProgramFolder,
                                   {(root / failed).string() + ": Not a directory"}}))
            << file;
    }
}

}  // namespace
}  // namespace maputil
