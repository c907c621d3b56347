/*
 * Gives each test a folder of its own under the system's temporary directory and removes it with
 * its contents when the guard goes. Write and Read resolve names inside that folder, while WriteTo
 * and ReadWholeFile take full paths. Bytes pass unchanged in both directions, so tests can compare
 * files exactly.
 */
#include "support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "mapdata/FileNameText.h"

namespace maputil::testing {

TempFolder::TempFolder() {
    // Shared by all guards in the process, so two made at the same clock tick, even on different
    // threads, still get different names.
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ =
            base / ("map-utility-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::error_code error;
        // True only for the caller that created the folder; a name already taken leads to another
        // round with the next number.
        if (std::filesystem::create_directory(path_, error)) {
            break;
        }
    }
}

TempFolder::~TempFolder() {
    // Errors go into this code because a destructor must not throw.
    std::error_code error;
    // A test may have made parts read-only; give them back before removing.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // A folder gets its rights back before the walk steps into it. With nofollow a link's
        // target, perhaps outside this folder, is left alone. An error here does not end the walk,
        // as increment resets the code.
        std::filesystem::permissions(
            it->path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, error);
    }
    // The walk does not visit the top folder itself, and removing its entries needs write
    // permission on it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempFolder::operator/(std::string_view name) const {
    return path_ / PathFromName(name);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const auto file = *this / name;
    WriteTo(file, bytes);
    return file;
}

void TempFolder::WriteTo(const std::filesystem::path& file, std::string_view bytes) {
    // Binary mode keeps "\n" as one byte on Windows too. The stream closes on return, so the file
    // can be read straight afterwards.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::Read(std::string_view name) const {
    return ReadWholeFile(*this / name);
}

bool TempFolder::IgnoresCase() const {
    const auto probe = Write("case-probe", "");
    std::error_code error;
    const bool same = std::filesystem::exists(path_ / "CASE-PROBE", error);
    // Removed again so that it does not count in FilesIn.
    std::filesystem::remove(probe, error);
    return same;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Lets a test tell a missing file from an empty one.
        return "<missing>";
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::size_t FilesIn(const std::filesystem::path& folder) {
    // Counts direct entries, subfolders included, without descending; a folder that does not exist
    // throws.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// The ratios are taken as text and written as given, so "1.7639" keeps its digits and a test can
// also pass a malformed value.
std::string CalibrationText(int zeroX, int zeroY, std::string_view ratioX,
                            std::string_view ratioY) {
    std::string text;
    text += "LongitudeZeroInPixel    =" + std::to_string(zeroX) + "\n";
    text += "LatitudeZeroInPixel     =" + std::to_string(zeroY) + "\n";
    text += "PixelRatioPerDegreeX    =" + std::string(ratioX) + "\n";
    text += "PixelRatioPerDegreeY    =" + std::string(ratioY) + "\n";
    return text;
}

}  // namespace maputil::testing
