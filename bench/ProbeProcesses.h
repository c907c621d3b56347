#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/ProbeClock.h"

namespace screen_probe {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;

// The processes the probe started and has not yet waited for: ended with it however it ends.
// Each also gets SIGKILL when the probe dies, so that none outlives a probe killed by a timeout.
inline pid_t serverPid = -1;
inline pid_t programPid = -1;

[[noreturn]] inline void Fail(const std::string& message) {
    std::fprintf(stderr, "screen_probe: %s\n", message.c_str());
    for (pid_t pid : {programPid, serverPid}) {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::exit(1);
}

// In a child, before exec: it dies with the probe.
inline void DieWithProbe(pid_t probe) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != probe) {
        _exit(126);
    }
}

// An Xvfb of the probe's own, ended with the probe.
struct Server {
    pid_t pid = -1;
    std::string display;

    // Starts Xvfb on display `number`; false when it did not come up (the number taken, say).
    bool Start(int number) {
        int fds[2];
        if (pipe(fds) != 0) {
            Fail("no pipe");
        }
        char name[32];
        std::snprintf(name, sizeof name, ":%d", number);
        display = name;
        const pid_t probe = getpid();
        pid = serverPid = fork();
        if (pid == 0) {
            DieWithProbe(probe);
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen =
                std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
            execlp("Xvfb", "Xvfb", name, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it takes connections.
        pollfd ready{fds[0], POLLIN, 0};
        char written[32] = {};
        const bool up =
            poll(&ready, 1, 10000) == 1 && read(fds[0], written, sizeof written - 1) > 0;
        close(fds[0]);
        if (!up) {
            Stop();
        }
        return up;
    }

    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = serverPid = -1;
        }
    }

    ~Server() { Stop(); }
};

struct Program {
    pid_t pid = -1;
    double started = 0;

    Program(const std::string& path, const std::string& display) {
        std::string folder = path.substr(0, path.rfind('/') + 1);
        started = traceOrigin = NowMs();
        const pid_t probe = getpid();
        pid = programPid = fork();
        if (pid == 0) {
            DieWithProbe(probe);
            if (!folder.empty() && chdir(folder.c_str()) != 0) {
                _exit(126);
            }
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("QT_QPA_PLATFORM");
            unsetenv("WAYLAND_DISPLAY");
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Ends the program; its peak resident memory in KiB.
    long End() {
        kill(pid, SIGTERM);
        rusage usage{};
        int status = 0;
        const double deadline = NowMs() + 5000;
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (NowMs() > deadline) {
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                break;
            }
            usleep(1000);
        }
        pid = programPid = -1;
        return usage.ru_maxrss;
    }

    bool Running() {
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, WNOHANG) != 0) {
            pid = programPid = -1;
        }
        return pid > 0;
    }

    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            programPid = -1;
        }
    }
};

}  // namespace screen_probe
