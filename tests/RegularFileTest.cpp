/*
 * Checks opening and reading files byte by byte, on real files in a temporary folder. Open gives
 * an empty optional for whatever is not a regular file; an opened one is read either into a
 * growing string with a limit or into a caller's buffer, and successive reads carry on where the
 * last one stopped.
 */
#include "mapdata/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, ReadsItsBytesUpToTheLimitAndThenOn) {
    testing::TempFolder folder;
    // The length 7 is given because the text holds a zero byte, at which a plain C string would
    // end. The CR LF pair and 0x1a are bytes that text mode on Windows would alter or take for the
    // end of the file.
    const std::string bytes = std::string("a\r\nb\0c\x1a", 7) + std::string(100000, 'x');
    const auto file = folder.Write("World.cfg", bytes);
    auto opened = RegularFile::Open(file);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->Size(), bytes.size());
    std::string read;
    ASSERT_TRUE(opened->ReadUpTo(5, read));
    EXPECT_EQ(read, bytes.substr(0, 5));
    // The string still holds the first five bytes, so the second call must neither drop nor repeat
    // them. The file ends well before the limit of 1048576 bytes, and that counts as success.
    ASSERT_TRUE(opened->ReadUpTo(1 << 20, read));
    EXPECT_EQ(read, bytes) << "every byte as it is, with no text-mode translation";
}

// The single read the scan makes of a small file, into its own buffer.
TEST(RegularFile, OneReadGivesWhatTheBufferHoldsAndThenTheRest) {
    testing::TempFolder folder;
    const std::string bytes = "LongitudeZeroInPixel=317\r\n";
    auto opened = RegularFile::Open(folder.Write("World.cfg", bytes));
    ASSERT_TRUE(opened.has_value());
    char buffer[10];
    EXPECT_EQ(opened->Read(buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), bytes.substr(0, sizeof buffer));
    std::string rest(64, '\0');
    // Of the 26 bytes 16 are left, so a buffer of 64 comes back partly filled and the count says
    // how much of it is valid.
    const auto got = opened->Read(rest.data(), rest.size());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(rest.substr(0, *got), bytes.substr(sizeof buffer));
    // The end of the file is a count of zero, distinct from the empty optional, which would not
    // compare equal here.
    EXPECT_EQ(opened->Read(rest.data(), rest.size()), std::size_t{0});
}

// What is not a regular file is refused at once, whatever the system calls it.
TEST(RegularFile, RefusesWhatIsNotARegularFile) {
    testing::TempFolder folder;
    fs::create_directory(folder / "Folder.cfg");
    const struct {
        const char* what;
        fs::path path;
    } cases[] = {
        {"missing", folder / "Missing.cfg"},
        {"folder", folder / "Folder.cfg"},
#if defined(_WIN32)
        {"device", fs::path(L"NUL")},
        {"device named like a file", folder / "CON"},
#else
        {"device", fs::path("/dev/null")},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(RegularFile::Open(c.path).has_value()) << c.what;
    }
}

TEST(RegularFile, AnEmptyFileReadsAsNothing) {
    testing::TempFolder folder;
    auto opened = RegularFile::Open(folder.Write("Empty.cfg", ""));
    ASSERT_TRUE(opened.has_value());
    std::string read;
    EXPECT_TRUE(opened->ReadUpTo(100, read));
    EXPECT_EQ(read, "");
}

}  // namespace
}  // namespace maputil
