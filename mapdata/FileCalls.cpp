/*
 * Passes each step of a file replacement straight to its POSIX call, leaving the result and errno
 * for the caller to judge; only the lock call retries.
 */
#include "mapdata/FileCalls.h"

#if defined(__unix__) || defined(__APPLE__)

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace maputil {

int FileCalls::MakeTemporary(char* pattern) {
    // The call overwrites the pattern's trailing X's in place, so the buffer must be writable and
    // NUL-terminated.
    return ::mkstemp(pattern);
}

int FileCalls::LockExclusive(int fd) {
    int result = 0;
    // A signal can cut the wait short with EINTR; other errors end the loop and reach the caller.
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result;
}

ssize_t FileCalls::Write(int fd, const void* bytes, std::size_t size) {
    return ::write(fd, bytes, size);
}

int FileCalls::ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileCalls::Sync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

int FileCalls::OpenFolder(const char* path) {
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FileCalls& SystemFileCalls() {
    static FileCalls calls;
    return calls;
}

}  // namespace maputil

#endif
