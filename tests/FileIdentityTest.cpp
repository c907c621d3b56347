/*
 * Checks that a change made to a calibration file between the scan and the next write is noticed.
 * Each case prepares a map folder, lets the catalogue scan it, alters the file as another program
 * would, and compares the path's present state with the catalogue's record. The order is
 * essential, because the scan takes the record that later comparisons rest on. A second test shows
 * that the tool's own write renews that record without ending the watch.
 */
#include "mapdata/FileIdentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mapdata/CalibrationFile.h"
#include "mapdata/MapCatalogue.h"
#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CalibrationText;
using testing::TempFolder;

const std::string kWorld = CalibrationText(317, 146, "1.7639", "1.6222");

// A map folder "maps" holding World, and beside it a folder "other" another program writes in.
struct Folders {
    TempFolder root;
    // The map's own World.cfg is left out on purpose: each case creates it as a plain file or as a
    // link before the scan.
    Folders() {
        fs::create_directory(root / "maps");
        fs::create_directory(root / "other");
        root.Write("maps/World.jpg", "image");
        root.Write("other/World.cfg", kWorld);
    }
    fs::path File() const { return root / "maps/World.cfg"; }
    void Replace(const std::string& bytes) const {
        // As an editor saves: a new file renamed over the old one.
        root.Write("maps/World.cfg.new", bytes);
        // The path now leads to a different file even when the bytes are equal, which is what the
        // case of the same bytes saved anew relies on.
        fs::rename(root / "maps/World.cfg.new", File());
    }
    void LinkTo(const char* target) const {
        // A link cannot be created over an existing name. Removing a name that is not there is no
        // error, so this also works before the first file exists.
        fs::remove(File());
        // A relative target is resolved from the link's own folder, hence the "../other" in the
        // cases.
        fs::create_symlink(target, File());
    }
};

}  // namespace

// Kept out of the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which does not search there. Without it a failure would print raw bytes.
void PrintTo(const FileChange& change, std::ostream* out) {
    *out << "kind " << static_cast<int>(change.kind) << " \"" << change.linkTarget << "\"";
}

namespace {

bool MakesLinks() {
    TempFolder probe;
    std::error_code error;
    // The error code overload reports failure without throwing, and the target need not exist for
    // the link to be made.
    fs::create_symlink("target", probe / "link", error);
    return !error;
}

struct ChangeCase {
    const char* what;
    void (*asRead)(const Folders&);     // the file when the scan reads it
    void (*meanwhile)(const Folders&);  // what another program does before the write
    // An empty value stands for no change.
    FileChange expected;
    bool needsLinks = false;
};

// Just before a write, the file on disk is compared with the one read: any change is told,
// and a link names where it now points.
TEST(FileIdentity, TellsWhatChangedSinceTheScanRead) {
    const auto plain = [](const Folders& f) { f.root.Write("maps/World.cfg", kWorld); };
    const auto linked = [](const Folders& f) { f.LinkTo("../other/World.cfg"); };
    const ChangeCase cases[] = {
        {"unchanged", plain, [](const Folders&) {}, {}},
        {"the same values in other bytes",
         plain,
         [](const Folders& f) {
             f.root.Write("maps/World.cfg", FormatCalibration({317, 146, 1.7639f, 1.6222f}));
         },
         {FileChangeKind::ChangedBytes, {}}},
        {"the same values, two lines swapped in place",
         plain,
         [](const Folders& f) {
             // Opening for both reading and writing does not truncate, so only the start is
             // overwritten: the file stays the same one and the rest of its text is kept.
             std::ofstream(f.File(), std::ios::binary | std::ios::in | std::ios::out)
                 << "LatitudeZeroInPixel     =146\nLongitudeZeroInPixel    =317\n";
         },
         {FileChangeKind::ChangedBytes, {}}},
        {"a comment added",
         plain,
         [](const Folders& f) { f.root.Write("maps/World.cfg", kWorld + "; surveyed 1998\n"); },
         {FileChangeKind::ChangedBytes, {}}},
        {"the same bytes saved anew",
         plain,
         [](const Folders& f) { f.Replace(kWorld); },
         {FileChangeKind::ChangedBytes, {}}},
        {"removed",
         plain,
         [](const Folders& f) { fs::remove(f.File()); },
         {FileChangeKind::ChangedBytes, {}}},
        {"a link planted to the same bytes",
         plain,
         [](const Folders& f) { f.LinkTo("../other/World.cfg"); },
         {FileChangeKind::NowALink, "../other/World.cfg"},
         true},
        {"a link that was there, unchanged", linked, [](const Folders&) {}, {}, true},
        {"a link that was there, its file changed",
         linked,
         [](const Folders& f) { f.root.Write("other/World.cfg", kWorld + "\n"); },
         {FileChangeKind::ChangedBytes, {}},
         true},
        {"a link that was there, pointed elsewhere",
         linked,
         [](const Folders& f) {
             // The new target holds the same bytes, so only the link's destination can give the
             // change away.
             f.root.Write("other/Moved.cfg", kWorld);
             f.LinkTo("../other/Moved.cfg");
         },
         {FileChangeKind::NowALink, "../other/Moved.cfg"},
         true},
        {"a link that was there, now a file",
         linked,
         [](const Folders& f) {
             // The link goes first, so that the write creates a plain file here and does not
             // follow the link into the other folder.
             fs::remove(f.File());
             f.root.Write("maps/World.cfg", kWorld);
         },
         {FileChangeKind::ChangedBytes, {}},
         true},
    };
    const bool links = MakesLinks();
    for (const ChangeCase& c : cases) {
        if (c.needsLinks && !links) {
            continue;
        }
        Folders folders;
        c.asRead(folders);
        MapCatalogue catalogue;
        // The single match also makes the first entry below valid to read.
        ASSERT_EQ(catalogue.ScanMapDirectory(folders.root / "maps"), 1u) << c.what;
        c.meanwhile(folders);
        EXPECT_EQ(ChangeSinceRead(folders.File(), catalogue.Entries()[0].calibrationFile),
                  c.expected)
            << c.what;
    }
}

// The tool's own write is no change by another program: the next write asks nothing.
TEST(FileIdentity, TheToolsOwnWriteIsRecordedAsRead) {
    Folders folders;
    folders.root.Write("maps/World.cfg", kWorld);
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folders.root / "maps"), 1u);
    const MapCalibration written{300, 140, 1.7f, 1.6f};
    ASSERT_TRUE(WriteCalibrationFile(folders.File(), written));
    // Without this step the record would still describe the file as scanned, and the tool's own
    // write would look like someone else's.
    catalogue.RecordWritten("World", written);
    EXPECT_EQ(ChangeSinceRead(folders.File(), catalogue.Entries()[0].calibrationFile),
              FileChange{});
    // One added newline leaves the values alone but must still be noticed after the record was
    // renewed.
    folders.root.Write("maps/World.cfg", FormatCalibration(written) + "\n");
    EXPECT_EQ(ChangeSinceRead(folders.File(), catalogue.Entries()[0].calibrationFile).kind,
              FileChangeKind::ChangedBytes);
}

}  // namespace
}  // namespace maputil
