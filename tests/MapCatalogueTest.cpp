#include "mapdata/MapCatalogue.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/CalibrationFile.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CalibrationText;
using testing::TempFolder;

std::vector<std::string> Names(const MapCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const auto& entry : catalogue.Entries()) {
        names.push_back(entry.name);
    }
    return names;
}

// What a skipped name is told with, the coarse reason aside.
struct Told {
    std::string fileName;
    SkipCause cause = SkipCause::NoImage;
    std::vector<std::string_view> keys = {};  // missing, or whose values do not fit
    std::string systemError = {};

    friend bool operator==(const Told&, const Told&) = default;
    friend void PrintTo(const Told& t, std::ostream* out) {
        *out << t.fileName << " (" << static_cast<int>(t.cause) << ") " << t.systemError;
    }
};

std::vector<Told> Reasons(const MapCatalogue& catalogue) {
    std::vector<Told> told;
    for (const SkippedMap& skipped : catalogue.Skipped()) {
        told.push_back(
            {skipped.fileName, skipped.cause,
             skipped.cause == SkipCause::ValueDoesNotFit ? skipped.unfitKeys : skipped.missingKeys,
             skipped.systemError});
    }
    return told;
}

// "m000", "m001", ...: names that list in the order of their numbers.
std::string NumberedName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "m%03d", i);
    return name;
}

void AddMap(const TempFolder& folder, const std::string& name, int zeroX = 317) {
    folder.Write(name + ".cfg", CalibrationText(zeroX, 146, "1.7639", "1.6222"));
    folder.Write(name + ".jpg", "image");
}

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

TEST(MapCatalogue, ListsAtMost255Maps) {
    TempFolder folder;
    for (int i = 0; i < 300; ++i) {
        AddMap(folder, NumberedName(i));
    }
    // A usable map sorted after the first 255 maps is never looked at.
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), MaxMaps);
    EXPECT_EQ(catalogue.Entries().front().name, "m000");
    EXPECT_EQ(catalogue.Entries().back().name, "m254");
    EXPECT_EQ(catalogue.SkippedCount(), 45u);
    ASSERT_EQ(catalogue.Skipped().size(), 45u);
    EXPECT_EQ(catalogue.Skipped().front().fileName, "m255.cfg");
    EXPECT_EQ(catalogue.Skipped().front().cause, SkipCause::BeyondLimit);
}

struct JunkCase {
    const char* what;
    int junk;         // empty "E*.cfg" files, listed before the two maps
    bool withImages;  // each with an image, so that each is read
};

// However many junk calibration files lie beside the maps, the maps are listed: the limit
// counts maps, not files looked at. The reasons kept are the first few; all are counted.
TEST(MapCatalogue, JunkFilesNeverHideTheMaps) {
    const JunkCase cases[] = {
        {"254 without images", 254, false},
        {"255 without images", 255, false},
        {"255 read, with images", 255, true},
#if !defined(_WIN32)  // where making a file costs little
        {"10,000 read, with images", 10000, true},
        {"100,000 without images", 100000, false},
#endif
    };
    for (const JunkCase& c : cases) {
        TempFolder folder;
        AddMap(folder, "Atlas");
        AddMap(folder, "World");
        for (int i = 0; i < c.junk; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "E%06d", i);
            folder.Write(std::string(name) + ".cfg", "");
            if (c.withImages) {
                folder.Write(std::string(name) + ".jpg", "");
            }
        }
        testing::Watchdog watchdog(60);
        MapCatalogue catalogue;
        ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 2u) << c.what;
        EXPECT_EQ(Names(catalogue), (std::vector<std::string>{"Atlas", "World"})) << c.what;
        EXPECT_EQ(catalogue.SkippedCount(), static_cast<std::size_t>(c.junk)) << c.what;
        ASSERT_EQ(catalogue.Skipped().size(), std::min<std::size_t>(c.junk, MaxSkippedKept))
            << c.what;
        EXPECT_EQ(catalogue.Skipped().front().fileName, "E000000.cfg") << c.what;
        EXPECT_EQ(catalogue.Skipped().back().cause,
                  c.withImages ? SkipCause::MissingKeys : SkipCause::NoImage)
            << c.what;
    }
}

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

#if !defined(_WIN32)
// A scan holds the folder and one file open at a time: one descriptor to spare beside the
// folder's loses no map.
TEST(MapCatalogue, ALargeFolderReadWithOneDescriptorToSpareLosesNoMap) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own: it checks memory "
                    "through a pipe, and reports a fault where it cannot open one";
#endif
#endif
    TempFolder folder;
    for (int i = 0; i < 200; ++i) {
        AddMap(folder, NumberedName(i), i);
    }
    // The two lowest free descriptors: the folder's and the one file's a lone reader needs.
    const int first = ::dup(0);
    const int second = ::dup(0);
    ::close(first);
    ::close(second);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(std::max(first, second) + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    MapCatalogue catalogue;
    const auto kept = catalogue.ScanMapDirectory(folder.Path());
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_EQ(kept, 200u);
    EXPECT_TRUE(catalogue.Skipped().empty());
}
#endif

struct SkipCase {
    const char* what;
    void (*fill)(const TempFolder& folder);
    std::vector<Told> expected;

    friend void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.what; }
};

class SkippedMaps : public ::testing::TestWithParam<SkipCase> {};

// Beside one usable map, the names that give none, each with why.
TEST_P(SkippedMaps, AreKeptWithTheirReason) {
    const auto& c = GetParam();
    TempFolder folder;
    AddMap(folder, "Atlas");
    c.fill(folder);
    testing::Watchdog watchdog(10);
    MapCatalogue catalogue;
    ASSERT_TRUE(catalogue.ScanMapDirectory(folder.Path()).has_value());
    EXPECT_NE(catalogue.FindMapEntry("Atlas"), nullptr);
    EXPECT_EQ(Reasons(catalogue), c.expected);
    EXPECT_EQ(catalogue.SkippedCount(), c.expected.size());
}

#if defined(_WIN32)  // no FIFOs, devices or (for everyone) links there
const SkipCase kNotARegularFile{"not a regular file",
                                [](const TempFolder& f) {
                                    fs::create_directory(f / "Folder.cfg");
                                    f.Write("Folder.jpg", "image");
                                },
                                {{"Folder.cfg", SkipCause::NotRegularFile}}};
#else
const SkipCase kNotARegularFile{
    "not a regular file",
    [](const TempFolder& f) {
        fs::create_directory(f / "Folder.cfg");
        ASSERT_EQ(::mkfifo((f / "Pipe.cfg").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", f / "Zero.cfg");
        for (const char* image : {"Folder.jpg", "Pipe.jpg", "Zero.jpg"}) {
            f.Write(image, "image");
        }
    },
    {{"Folder.cfg", SkipCause::NotRegularFile},
     {"Pipe.cfg", SkipCause::NotRegularFile},
     {"Zero.cfg", SkipCause::NotRegularFile}}};

// What the system refuses is told in the system's own words.
const SkipCase kUnreadable{
    "unreadable",
    [](const TempFolder& f) {
        fs::create_symlink("Gone.cfg", f / "Dangling.cfg");
        f.Write("Dangling.jpg", "image");
    },
    {{"Dangling.cfg", SkipCause::Unreadable, {}, "No such file or directory"}}};
#endif

// A listing may give names of 255 bytes; a map's calibration file name is one shorter at most.
const SkipCase kNameTooLong{
    "a name too long for a map",
    [](const TempFolder& f) {
        const std::string longest(MaxListedName - 4, 'a');
        AddMap(f, longest);
        AddMap(f, longest + "b");
    },
    {{std::string(MaxListedName - 4, 'a') + "b.cfg", SkipCause::NameTooLong}}};

const SkipCase kValuesThatDoNotFit{
    "values that do not fit",
    [](const TempFolder& f) {
        AddMap(f, "Beyond32Bits");
        f.Write("Beyond32Bits.cfg",
                "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=-2147483649\n"
                "PixelRatioPerDegreeX=3\nPixelRatioPerDegreeY=4\n");
        AddMap(f, "HugeRatio");
        f.Write("HugeRatio.cfg", CalibrationText(1, 2, "3.5e38", "1e999"));
        AddMap(f, "Widest");  // the limits themselves fit
        f.Write("Widest.cfg", CalibrationText(2147483647, -2147483647 - 1, "3.4e38", "-3.4e38"));
    },
    {{"Beyond32Bits.cfg", SkipCause::ValueDoesNotFit, {"LatitudeZeroInPixel"}},
     {"HugeRatio.cfg",
      SkipCause::ValueDoesNotFit,
      {"PixelRatioPerDegreeX", "PixelRatioPerDegreeY"}}}};

INSTANTIATE_TEST_SUITE_P(
    Reasons, SkippedMaps,
    ::testing::Values(SkipCase{"no image",
                               [](const TempFolder& f) {
                                   f.Write("Lonely.cfg", CalibrationText(1, 2, "3", "4"));
                                   f.Write("Lonely.jpeg", "image");
                               },
                               {{"Lonely.cfg", SkipCause::NoImage}}},
                      SkipCase{"missing keys",
                               [](const TempFolder& f) {
                                   f.Write("Three.cfg",
                                           "LongitudeZeroInPixel=1\nPixelRatioPerDegreeX=3\n");
                                   f.Write("Three.jpg", "image");
                                   f.Write("lower.cfg", "longitudezeroinpixel=1\n");
                                   f.Write("lower.jpg", "image");
                               },
                               {{"lower.cfg",
                                 SkipCause::MissingKeys,
                                 {CalibrationKeys.begin(), CalibrationKeys.end()}},
                                {"Three.cfg",
                                 SkipCause::MissingKeys,
                                 {"LatitudeZeroInPixel", "PixelRatioPerDegreeY"}}}},
                      kValuesThatDoNotFit, kNotARegularFile, kNameTooLong,
                      SkipCase{"beyond the limit",
                               [](const TempFolder& f) {
                                   for (int i = 0; i < static_cast<int>(MaxMaps); ++i) {
                                       AddMap(f, NumberedName(1000 + i));
                                   }
                               },
                               {{"m1254.cfg", SkipCause::BeyondLimit}}}),
    testing::CaseName());
#if !defined(_WIN32)
INSTANTIATE_TEST_SUITE_P(Refused, SkippedMaps, ::testing::Values(kUnreadable), testing::CaseName());
#endif

#if !defined(_WIN32)
// A file its user may not read is told so, not taken for a folder or a device. Root reads every
// file, so there the scan runs in a child process as an ordinary user.
TEST(MapCatalogue, AFileItsUserMayNotReadIsToldWithTheSystemsReason) {
    TempFolder folder;
    AddMap(folder, "Atlas");
    AddMap(folder, "Locked");
    fs::permissions(folder / "Locked.cfg", fs::perms::none);
    fs::permissions(folder.Path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    testing::Watchdog watchdog(10);
    auto told = [&] {
        MapCatalogue catalogue;
        catalogue.ScanMapDirectory(folder.Path());
        std::string text;
        for (const Told& reason : Reasons(catalogue)) {
            text += reason.fileName + ": " + std::to_string(static_cast<int>(reason.cause)) + " " +
                    reason.systemError + "\n";
        }
        return text + std::to_string(catalogue.Entries().size()) + " listed";
    };
    std::string text;
    if (::geteuid() != 0) {
        text = told();
    } else {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            const uid_t nobody = 65534;
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                ::_exit(2);
            }
            const std::string answer = told();
            ::_exit(::write(pipe[1], answer.data(), answer.size()) ==
                            static_cast<ssize_t>(answer.size())
                        ? 0
                        : 3);
        }
        ::close(pipe[1]);
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(text, "Locked.cfg: " + std::to_string(static_cast<int>(SkipCause::Unreadable)) +
                        " Permission denied\n1 listed");
}
#endif

TEST(MapCatalogue, AScanForgetsTheSkippedMapsOfTheEarlierOne) {
    TempFolder folder;
    AddMap(folder, "World");
    folder.Write("Lonely.cfg", CalibrationText(1, 2, "3", "4"));
    MapCatalogue catalogue;
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 1u);
    ASSERT_EQ(catalogue.Skipped().size(), 1u);
    folder.Write("Lonely.jpg", "image");
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 2u);
    EXPECT_TRUE(catalogue.Skipped().empty());
    EXPECT_EQ(catalogue.ScanMapDirectory(folder / "missing"), std::nullopt);
    EXPECT_TRUE(catalogue.Skipped().empty());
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
