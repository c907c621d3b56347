#include "mapdata/MapCatalogue.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/MapCatalogueFixture.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

using testing::AddMap;
using testing::Names;
using testing::NumberedName;
using testing::TempFolder;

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

}  // namespace
}  // namespace maputil
