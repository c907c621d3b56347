#include "mapdata/MapCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/CalibrationFile.h"
#include "support/MapCatalogueFixture.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::AddMap;
using testing::CalibrationText;
using testing::Names;
using testing::NumberedName;
using testing::Reasons;
using testing::TempFolder;
using testing::Told;

TEST(MapCatalogue, KeepsMapsWithImageAndCompleteCalibration) {
    TempFolder folder;
    AddMap(folder, "Europe");
    folder.Write("NoImage.cfg", CalibrationText(1, 2, "3", "4"));
    folder.Write("ThreeKeys.cfg",
                 "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=2\n"
                 "PixelRatioPerDegreeX=3\n");
    folder.Write("ThreeKeys.jpg", "image");
    folder.Write("Upper.CFG", CalibrationText(1, 2, "3", "4"));
    folder.Write("Upper.jpg", "image");
    folder.Write("notes.txt", "LongitudeZeroInPixel=1");

    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 1u);
    ASSERT_EQ(catalogue.Entries().size(), 1u);
    const MapEntry& europe = catalogue.Entries()[0];
    EXPECT_EQ(europe.name, "Europe");
    EXPECT_EQ(europe.imageFileName, "Europe.jpg");
    EXPECT_EQ(europe.calibration, (MapCalibration{317, 146, 1.7639f, 1.6222f}));
}

TEST(MapCatalogue, AcceptsAnythingNamedLikeTheImageAndTheEmptyName) {
    TempFolder folder;
    folder.Write("Folder.cfg", CalibrationText(1, 2, "3", "4"));
    fs::create_directory(folder / "Folder.jpg");
    AddMap(folder, "");
    fs::create_directory(folder / "Dir.cfg");  // listed like a file, read as incomplete
    folder.Write("Dir.jpg", "image");

    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 2u);
    EXPECT_EQ(Names(catalogue), (std::vector<std::string>{"", "Folder"}));
}

TEST(MapCatalogue, ListsIgnoringCaseAndTellsCaseApartWhenFinding) {
    TempFolder folder;
    // Where the file system ignores case, writing "B" and "world" rewrote "b" and "World":
    // the listing gives the names first written, and the catalogue keeps what it gives.
    const bool folded = folder.IgnoresCase();
    for (const char* name : {"b", "World", "a", "B", "world", "_x"}) {
        AddMap(folder, name, static_cast<int>(name[0]));
    }
    const std::vector<std::string> listed =
        folded ? std::vector<std::string>{"a", "b", "World", "_x"}
               : std::vector<std::string>{"a", "B", "b", "World", "world", "_x"};
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), listed.size());
    EXPECT_EQ(Names(catalogue), listed);
    ASSERT_NE(catalogue.FindMapEntry("World"), nullptr);
    EXPECT_EQ(catalogue.FindMapEntry("World")->calibration.LongitudeZeroInPixel,
              folded ? 'w' : 'W');
    EXPECT_EQ(catalogue.FindMapEntry("world") != nullptr, !folded);
    if (!folded) {
        EXPECT_EQ(catalogue.FindMapEntry("world")->calibration.LongitudeZeroInPixel, 'w');
    }
    EXPECT_EQ(catalogue.FindMapEntry("WORLD"), nullptr);
    EXPECT_EQ(catalogue.FindMapEntry("Worl"), nullptr);
}

// Names of one folder often share a long beginning and differ only after it, in case, or by a
// byte that sorts before the "." of the extension; each still finds only the image named
// exactly like it.
TEST(MapCatalogue, OrdersNamesThatShareALongBeginningAndFindsEachOnesOwnImage) {
    TempFolder folder;
    if (folder.IgnoresCase()) {
        GTEST_SKIP() << "this file system takes names differing in case for one";
    }
    for (const char* name :
         {"WorldMap_b", "worldmap_A", "WORLDMAP_a", "WorldMap", "WorldMapZ", "worldmapz"}) {
        AddMap(folder, name);
    }
    folder.Write("WorldMap!.cfg", CalibrationText(1, 2, "3", "4"));  // no image
    fs::remove(folder / "WorldMap_b.jpg");
    folder.Write("worldmap_b.jpg", "image");  // an image, but of another name
    folder.Write("WorldMapY.jpg", "image");   // an image without a calibration file

    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 5u);
    EXPECT_EQ(Names(catalogue), (std::vector<std::string>{"WorldMap", "WorldMapZ", "worldmapz",
                                                          "WORLDMAP_a", "worldmap_A"}));
    EXPECT_EQ(Reasons(catalogue), (std::vector<Told>{{"WorldMap!.cfg", SkipCause::NoImage},
                                                     {"WorldMap_b.cfg", SkipCause::NoImage}}));
}

// A listed name opens and writes the very file it came from, whatever its characters: in the
// ANSI code page, beyond it, or plain.
TEST(MapCatalogue, EveryListedNameReadsAndWritesItsOwnFile) {
    TempFolder folder;
    const std::vector<std::string> names = {
        "Caf\xc3\xa9", "World",
        "\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0 \xe5\x9c\xb0\xe5\x9b\xb3"};
    for (const auto& name : names) {
        AddMap(folder, name, 1);
    }
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), names.size());
    EXPECT_EQ(Names(catalogue), names);
    for (const auto& entry : catalogue.Entries()) {
        EXPECT_EQ(folder.Read(entry.imageFileName), "image") << entry.name;
        ASSERT_TRUE(WriteCalibrationFile(CalibrationFilePath(folder.Path(), entry.name),
                                         {2, 3, 4.0f, 5.0f}))
            << entry.name;
    }
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), names.size());
    for (const auto& entry : catalogue.Entries()) {
        EXPECT_EQ(entry.calibration, (MapCalibration{2, 3, 4.0f, 5.0f})) << entry.name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(2 * names.size()));
}

#if defined(_WIN32)
// A Windows name may hold a lone surrogate, which no UTF-8 text can: such a name is left out
// of the listing, and the rest of the folder is still listed.
TEST(MapCatalogue, SkipsANameNoTextCanHold) {
    TempFolder folder;
    AddMap(folder, "World");
    const fs::path odd = folder.Path() / std::wstring(L"Odd\xD800.cfg");
    TempFolder::WriteTo(odd, CalibrationText(1, 2, "3", "4"));
    TempFolder::WriteTo(folder.Path() / std::wstring(L"Odd\xD800.jpg"), "image");
    if (!fs::exists(odd)) {
        GTEST_SKIP() << "this file system takes no lone surrogate";
    }
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 1u);
    EXPECT_EQ(Names(catalogue), std::vector<std::string>{"World"});
}
#endif

TEST(MapCatalogue, ListingFailsWithoutFolderOrCalibrationFiles) {
    TempFolder folder;
    MapCatalogue catalogue;
    EXPECT_EQ(catalogue.ScanMapDirectory(folder / "missing"), std::nullopt);
    folder.Write("World.jpg", "image");
    EXPECT_EQ(catalogue.ScanMapDirectory(folder.Path()), std::nullopt);
    folder.Write("World.cfg", "nothing");
    EXPECT_EQ(catalogue.ScanMapDirectory(folder.Path()), 0u);
}

TEST(MapCatalogue, AScanReplacesTheEarlierOne) {
    TempFolder folder;
    AddMap(folder, "World", 317);
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 1u);
    AddMap(folder, "World", 300);
    AddMap(folder, "Europe");
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 2u);
    EXPECT_EQ(catalogue.FindMapEntry("World")->calibration.LongitudeZeroInPixel, 300);
}

// Every map keeps its own calibration and its place, and every file that gives none is told in
// its place.
TEST(MapCatalogue, ManyMapsEachKeepTheirOwnCalibrationAndPlace) {
    TempFolder folder;
    std::vector<std::string> kept;
    std::vector<Told> skipped;
    for (int i = 0; i < 120; ++i) {
        const std::string name = NumberedName(i);
        if (i % 10 == 3) {
            folder.Write(name + ".cfg", CalibrationText(i, 146, "1.5", "1.5"));
            skipped.push_back({name + ".cfg", SkipCause::NoImage});
        } else if (i % 7 == 5) {
            folder.Write(name + ".cfg", "LongitudeZeroInPixel=1\n");
            folder.Write(name + ".jpg", "image");
            skipped.push_back({name + ".cfg",
                               SkipCause::MissingKeys,
                               {CalibrationKeys.begin() + 1, CalibrationKeys.end()}});
        } else {
            AddMap(folder, name, i);
            kept.push_back(name);
        }
    }
    testing::Watchdog watchdog(10);
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), kept.size());
    EXPECT_EQ(Names(catalogue), kept);
    for (const MapEntry& entry : catalogue.Entries()) {
        EXPECT_EQ(entry.calibration.LongitudeZeroInPixel, std::stoi(entry.name.substr(1)))
            << entry.name;
    }
    EXPECT_EQ(Reasons(catalogue), skipped);
}

// What was written is what a scan would now read: the ratios as "%.4f" rounds them.
TEST(MapCatalogue, AWrittenCalibrationIsWhatARescanReads) {
    TempFolder folder;
    AddMap(folder, "Europe");
    AddMap(folder, "World");
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 2u);
    const MapCalibration written{300, -150, 1.23456f, 0.00004f};
    ASSERT_TRUE(WriteCalibrationFile(CalibrationFilePath(folder.Path(), "World"), written));

    catalogue.RecordWritten("World", written);
    catalogue.RecordWritten("Nowhere", written);
    const MapCatalogue before = catalogue;
    EXPECT_EQ(catalogue.FindMapEntry("World")->calibration,
              (MapCalibration{300, -150, 1.2346f, 0.0f}));
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 2u);
    EXPECT_EQ(catalogue.Entries(), before.Entries());
}

}  // namespace
}  // namespace maputil
