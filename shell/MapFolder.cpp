#include "shell/MapFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "mapdata/TemporaryName.h"

namespace maputil {
namespace {

std::string Failure(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::generic_category().message(error);
}

// Makes each missing folder of the path, private to the user. 0 or the errno of the failure,
// with `failed` set to the folder it concerns.
int MakeFolders(const std::filesystem::path& folder, std::filesystem::path& failed) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            failed = made;
            return errno;
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        failed = folder;
        return errno;
    }
    if (!S_ISDIR(info.st_mode)) {
        failed = folder;
        return ENOTDIR;
    }
    return 0;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Copies the bytes of one open file to another; 0 or the errno of the failure.
int CopyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) {
            return 0;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(to, buffer + done, static_cast<size_t>(got - done));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            done += written;
        }
    }
}

// Gives the finished temporary file the name `to`, unless something has that name by now: a
// link, then a rename that refuses to replace, for file systems without links. 0, EEXIST, or
// the errno of the failure.
int NameWithoutReplacing(const std::string& temporary, const std::filesystem::path& to) {
    if (::link(temporary.c_str(), to.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    int error = errno;
#if defined(__linux__)
    if (error != EEXIST) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            return 0;
        }
        // EINVAL: the file system knows no such rename either; the link's reason stands.
        if (errno != EINVAL) {
            error = errno;
        }
    }
#endif
    ::unlink(temporary.c_str());
    return error;
}

// Copies the file into the folder under the same name unless something has that name, a link
// that leads nowhere included. A failure is added to `failures`; false when the folder takes
// no file at all.
bool CopyWhereMissing(const std::filesystem::path& from, const std::filesystem::path& folder,
                      std::vector<std::string>& failures) {
    const std::filesystem::path to = folder / from.filename();
    // Not worth copying; what keeps a name that appears later is the naming.
    struct stat existing {};
    if (::stat(to.c_str(), &existing) == 0) {
        return true;
    }
    // Never blocks on a FIFO or device, which is then refused as not a regular file.
    const int source = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (source < 0 || ::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        failures.push_back(Failure(from, source < 0 ? errno : EINVAL));
        if (source >= 0) {
            ::close(source);
        }
        return true;
    }
    // A temporary name the next write of that file clears away, should we be killed here.
    const std::string pattern = (folder / (TemporaryNameStem(from.filename().string()) +
                                           std::string(TemporaryNameRandomLength, 'X')))
                                    .string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int target = ::mkstemp(name.data());
    if (target < 0) {
        failures.push_back(Failure(folder, errno));
        ::close(source);
        return false;
    }
    const std::string temporary(name.data());
    int error = CopyBytes(source, target);
    ::close(source);
    if (error == 0 && (::fchmod(target, NewFileMode()) != 0 || ::fsync(target) != 0)) {
        error = errno;
    }
    if (::close(target) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    } else {
        error = NameWithoutReplacing(temporary, to);
    }
    if (error != 0 && error != EEXIST) {
        failures.push_back(Failure(to, error));
    }
    return true;
}

// The maps beside the program into the user's map folder, where missing.
void SeedFolder(const std::filesystem::path& programFolder, const std::filesystem::path& folder,
                std::vector<std::string>& failures) {
    std::error_code error;
    std::filesystem::directory_iterator listing(programFolder, error);
    if (error) {
        failures.push_back(Failure(programFolder, error.value()));
        return;
    }
    for (const auto& entry : listing) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= 4 || !name.ends_with(".cfg")) {
            continue;
        }
        const std::filesystem::path image =
            programFolder / (name.substr(0, name.size() - 4) + ".jpg");
        if (!CopyWhereMissing(entry.path(), folder, failures)) {
            return;
        }
        struct stat info {};
        if (::lstat(image.c_str(), &info) == 0) {
            CopyWhereMissing(image, folder, failures);
        }
    }
}

}  // namespace

UserEnvironment CurrentUserEnvironment() {
    UserEnvironment environment;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) {
        environment.xdgDataHome = dataHome;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        environment.home = home;
    } else if (const passwd* account = ::getpwuid(::getuid()); account != nullptr) {
        environment.home = account->pw_dir != nullptr ? account->pw_dir : "";
    }
    return environment;
}

std::filesystem::path UserMapFolder(const UserEnvironment& environment) {
    const std::filesystem::path dataHome(environment.xdgDataHome);
    if (dataHome.is_absolute()) {
        return dataHome / "map-utility" / "maps";
    }
    if (environment.home.empty()) {
        return {};
    }
    return std::filesystem::path(environment.home) / ".local" / "share" / "map-utility" / "maps";
}

bool CanWriteFolder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_mode & 0222) != 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path DefaultMapFolder(const std::filesystem::path& programFolder,
                                       const UserEnvironment& environment) {
    const std::filesystem::path user = UserMapFolder(environment);
    return CanWriteFolder(programFolder) || user.empty() ? programFolder : user;
}

MapFolderChoice ChooseMapFolder(const std::filesystem::path& programFolder,
                                const UserEnvironment& environment) {
    const std::filesystem::path folder = DefaultMapFolder(programFolder, environment);
    if (folder == programFolder) {
        MapFolderChoice choice{programFolder, MapFolderOrigin::ProgramFolder, {}};
        if (!CanWriteFolder(programFolder)) {
            choice.failures.push_back("no user's map folder: HOME is not set");
        }
        return choice;
    }
    std::filesystem::path failed;
    if (const int error = MakeFolders(folder, failed); error != 0) {
        return {programFolder, MapFolderOrigin::ProgramFolder, {Failure(failed, error)}};
    }
    MapFolderChoice choice{folder, MapFolderOrigin::UserFolder, {}};
    SeedFolder(programFolder, folder, choice.failures);
    return choice;
}

}  // namespace maputil
