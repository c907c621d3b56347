#pragma once

#if defined(__unix__) || defined(__APPLE__)

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace maputil {

// The system calls a file replacement makes, one virtual function each, so that a test can
// watch their order (the file flushed before the rename, the folder after it) and step in
// between them. Each behaves as the POSIX call of its name: a result below 0 is a failure,
// with errno set.
class FileCalls {
  public:
    virtual ~FileCalls() = default;

    virtual int MakeTemporary(char* pattern);  // mkstemp
    virtual int LockExclusive(int fd);         // flock, waiting for the lock
    virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
    virtual int ChangeMode(int fd, mode_t mode);  // fchmod
    virtual int Sync(int fd);                     // fsync
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int OpenFolder(const char* path);  // open for reading as a folder
};

// The calls themselves.
FileCalls& SystemFileCalls();

}  // namespace maputil

#endif
