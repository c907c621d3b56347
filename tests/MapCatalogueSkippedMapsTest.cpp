/*
 * Checks that a folder scan keeps a reason for each calibration file that yields no map, and still
 * lists the usable maps beside it. Each SkipCase fills a temporary folder and names the expected
 * reasons; one parameterized test scans the folder and compares them in order. Separate tests
 * cover a file without read permission, which needs an ordinary user, and repeated scans with one
 * catalogue, whose reasons must come from the latest scan alone.
 */
#include "mapdata/MapCatalogue.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/CalibrationFile.h"
#include "support/CaseName.h"
#include "support/MapCatalogueFixture.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::AddMap;
using testing::CalibrationText;
using testing::NumberedName;
using testing::Reasons;
using testing::TempFolder;
using testing::Told;

struct SkipCase {
    const char* what;
    // A plain function pointer, so the lambdas given here cannot capture anything.
    void (*fill)(const TempFolder& folder);
    // In the order the catalogue keeps them, which disregards case: "lower.cfg" comes before
    // "Three.cfg".
    std::vector<Told> expected;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.what; }
};

class SkippedMaps : public ::testing::TestWithParam<SkipCase> {};

// Beside one usable map, the names that give none, each with why.
TEST_P(SkippedMaps, AreKeptWithTheirReason) {
    const auto& c = GetParam();
    TempFolder folder;
    AddMap(folder, "Atlas");
    c.fill(folder);
    // Stands over the scan because opening a pipe for reading blocks while it has no writer, and
    // /dev/zero never ends.
    testing::Watchdog watchdog(10);
    MapCatalogue catalogue;
    ASSERT_TRUE(catalogue.ScanMapDirectory(folder.Path()).has_value());
    EXPECT_NE(catalogue.FindMapEntry("Atlas"), nullptr);
    EXPECT_EQ(Reasons(catalogue), c.expected);
    // The count covers every skipped file, so it must agree with the reasons kept.
    EXPECT_EQ(catalogue.SkippedCount(), c.expected.size());
}

#if defined(_WIN32)  // no FIFOs, devices or (for everyone) links there
const SkipCase kNotARegularFile{"not a regular file",
                                [](const TempFolder& f) {
                                    // The image beside the folder rules out a missing image as the
                                    // reason.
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
        // Each has its image, so only the kind of file can be the reason for skipping it.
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
        // The target is looked up beside the link, where no such file exists, so opening the link
        // fails.
        fs::create_symlink("Gone.cfg", f / "Dangling.cfg");
        f.Write("Dangling.jpg", "image");
    },
    {{"Dangling.cfg", SkipCause::Unreadable, {}, "No such file or directory"}}};
#endif

// A listing may give names of 255 bytes; a map's calibration file name is one shorter at most.
const SkipCase kNameTooLong{
    "a name too long for a map",
    [](const TempFolder& f) {
        // With ".cfg" this name has exactly MaxListedName bytes and still makes a map; the "b"
        // takes the second one byte over.
        const std::string longest(MaxListedName - 4, 'a');
        AddMap(f, longest);
        AddMap(f, longest + "b");
    },
    {{std::string(MaxListedName - 4, 'a') + "b.cfg", SkipCause::NameTooLong}}};

const SkipCase kValuesThatDoNotFit{
    "values that do not fit",
    [](const TempFolder& f) {
        // AddMap supplies the image, then Write replaces the calibration. The latitude is one
        // below the smallest 32-bit integer, -2147483648.
        AddMap(f, "Beyond32Bits");
        f.Write("Beyond32Bits.cfg",
                "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=-2147483649\n"
                "PixelRatioPerDegreeX=3\nPixelRatioPerDegreeY=4\n");
        AddMap(f, "HugeRatio");
        // 3.5e38 is above the largest float, about 3.4028e38, though a double holds it; 1e999 is
        // too large even for a double. Both keys are reported, not just the first.
        f.Write("HugeRatio.cfg", CalibrationText(1, 2, "3.5e38", "1e999"));
        AddMap(f, "Widest");  // the limits themselves fit
        // The smallest int is written as a difference because the literal 2147483648 does not fit
        // an int.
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
                                   // The calibration is complete, but an image ending in .jpeg
                                   // does not count as the map's.
                                   f.Write("Lonely.cfg", CalibrationText(1, 2, "3", "4"));
                                   f.Write("Lonely.jpeg", "image");
                               },
                               {{"Lonely.cfg", SkipCause::NoImage}}},
                      SkipCase{"missing keys",
                               [](const TempFolder& f) {
                                   // Two of the four keys are there, and the other two are named
                                   // in the reason.
                                   f.Write("Three.cfg",
                                           "LongitudeZeroInPixel=1\nPixelRatioPerDegreeX=3\n");
                                   f.Write("Three.jpg", "image");
                                   // Keys are matched with their case, so this line supplies none
                                   // and all of them are missing.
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
                                   // Atlas sorts first and takes one of the 255 places, so m1000
                                   // to m1253 fill the rest and m1254 is the one left over.
                                   for (int i = 0; i < static_cast<int>(MaxMaps); ++i) {
                                       AddMap(f, NumberedName(1000 + i));
                                   }
                               },
                               {{"m1254.cfg", SkipCause::BeyondLimit}}}),
    testing::CaseName());
#if !defined(_WIN32)
// A suite of its own, since kUnreadable is defined only on these platforms.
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
    // Lets another user list and enter the folder; otherwise the child's scan would fail at the
    // folder and never come to the locked file.
    fs::permissions(folder.Path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    testing::Watchdog watchdog(10);
    // The result is plain text so that it can pass through a pipe from the child and be compared
    // in the same way in both cases.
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
        // The child ends with _exit, so it neither goes on with the tests nor runs the parent's
        // exit handlers. Status 2 means the user could not be changed, 3 that the answer was not
        // written whole.
        if (child == 0) {
            ::close(pipe[0]);
            const uid_t nobody = 65534;
            // The group goes first: once the user is no longer root, the process may not change
            // it.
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
        // read gives 0 only when no write end is open, so the parent has to close its own before
        // this loop. Reading before waiting also keeps the child from blocking on a full pipe.
        while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Without this a child that failed would show up only as a puzzling difference in the
        // text.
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
    // With its image in place the same calibration file becomes a map, and the old reason has to
    // go.
    folder.Write("Lonely.jpg", "image");
    ASSERT_EQ(catalogue.ScanMapDirectory(folder.Path()), 2u);
    EXPECT_TRUE(catalogue.Skipped().empty());
    // A folder that cannot be scanned gives no count at all, as distinct from 0, and leaves no
    // reasons behind.
    EXPECT_EQ(catalogue.ScanMapDirectory(folder / "missing"), std::nullopt);
    EXPECT_TRUE(catalogue.Skipped().empty());
}

}  // namespace
}  // namespace maputil
