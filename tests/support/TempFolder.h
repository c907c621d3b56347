#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace maputil::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Names are the core's file name texts (UTF-8 on Windows), as the catalogue lists them.
    std::filesystem::path operator/(std::string_view name) const;

    // Writes the bytes to a file of the folder, replacing it; returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
    static void WriteTo(const std::filesystem::path& file, std::string_view bytes);
    // The whole file, or "<missing>".
    std::string Read(std::string_view name) const;
    // True when the folder's file system takes "a" and "A" for the same name (Windows, Wine,
    // macOS by default).
    bool IgnoresCase() const;

  private:
    std::filesystem::path path_;
};

std::string ReadWholeFile(const std::filesystem::path& file);

// The number of entries in a folder: after a write, nothing but the file itself may be left.
std::size_t FilesIn(const std::filesystem::path& folder);

// A calibration file's four lines with the given values (LF line ends).
std::string CalibrationText(int zeroX, int zeroY, std::string_view ratioX, std::string_view ratioY);

}  // namespace maputil::testing
