/*
 * Starts child programs with posix_spawnp and collects their exit status. Both entry points go
 * through spawn and waitFor: one discards the output and turns a failure into an exception, the
 * other reads stdout through a pipe and answers a failed start with an empty string. The quoting
 * of arguments serves error messages only, since the child receives the vector itself.
 */
#include "tools/assetgen/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace assetgen {
namespace {

std::string commandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const auto& a : argv) {
        if (!line.empty()) line += ' ';
        line += a.find(' ') == std::string::npos ? a : "'" + a + "'";
    }
    return line;
}

// Spawns argv with stdin from /dev/null, stdout to `outFd` (or /dev/null when -1), stderr to /dev/null.
pid_t spawn(const std::vector<std::string>& argv, int outFd) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno, so the text comes from rc.
    if (rc != 0) throw std::runtime_error("cannot start " + commandLine(argv) + ": " + std::strerror(rc));
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal has no exit code; -1 makes runProcess treat it as failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

void runProcess(const std::vector<std::string>& argv) {
    int rc = waitFor(spawn(argv, -1));
    if (rc != 0) throw std::runtime_error(commandLine(argv) + " failed with status " + std::to_string(rc));
}

std::string processFirstLine(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t pid = -1;
    try {
        pid = spawn(argv, fds[1]);
    } catch (const std::exception&) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    // The parent must drop its own write end, or the read below would never see end of file.
    // Reading then continues past the first line, so a talkative child is not stopped by a full
    // pipe.
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    waitFor(pid);
    auto end = out.find('\n');
    return end == std::string::npos ? out : out.substr(0, end);
}

}  // namespace assetgen
