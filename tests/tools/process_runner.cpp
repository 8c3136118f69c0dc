// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/tools/process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace {

// stdout and stderr go to unlinked temporary files, so no pipe can fill up and stall the child.
struct TempFile {
    std::FILE* file = std::tmpfile();
    ~TempFile() {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    int fd() const { return fileno(file); }
    std::string contents() const { return contentsOf(file); }
    static std::string contentsOf(std::FILE* file) {
        std::string text;
        std::rewind(file);
        char chunk[1 << 16];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            text.append(chunk, n);
        }
        return text;
    }
};

pid_t spawn(const std::string& program, const std::vector<std::string>& args, int stdoutFd,
            int stderrFd, int closeFd, char** environment = environ) {
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    if (closeFd >= 0) {
        posix_spawn_file_actions_addclose(&actions, closeFd);
    }
    // The child starts with SIGPIPE at its default, whatever this process or its runner did
    // with it, so that only the program's own handling can keep a closed pipe from killing it;
    // likewise the signals that end a run, which a background runner may ignore or block.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&defaults, s);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int error =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return pid;
}

void waitFor(pid_t pid, ProcessResult& result) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    result.exited = WIFEXITED(status);
    result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args) {
    TempFile out;
    TempFile err;
    ProcessResult result;
    waitFor(spawn(program, args, out.fd(), err.fd(), -1), result);
    result.out = out.contents();
    result.err = err.contents();
    return result;
}

ProcessResult runProcessWithout(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& unset) {
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text = *entry;
        const std::string_view name = text.substr(0, text.find('='));
        if (std::find(unset.begin(), unset.end(), name) == unset.end()) {
            environment.push_back(*entry);
        }
    }
    environment.push_back(nullptr);
    TempFile out;
    TempFile err;
    ProcessResult result;
    waitFor(spawn(program, args, out.fd(), err.fd(), -1, environment.data()), result);
    result.out = out.contents();
    result.err = err.contents();
    return result;
}

ProcessResult runProcessWritingTo(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& stdoutPath) {
    const int fd = open(stdoutPath.c_str(), O_WRONLY);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + stdoutPath);
    }
    TempFile err;
    ProcessResult result;
    waitFor(spawn(program, args, fd, err.fd(), -1), result);
    close(fd);
    result.err = err.contents();
    return result;
}

ProcessResult runProcessReadingOneLine(const std::string& program,
                                       const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    TempFile err;
    ProcessResult result;
    const pid_t pid = spawn(program, args, fds[1], err.fd(), fds[0]);
    close(fds[1]);
    char c = 0;
    while (read(fds[0], &c, 1) == 1) {
        result.out += c;
        if (c == '\n') {
            break;
        }
    }
    close(fds[0]);
    waitFor(pid, result);
    result.err = err.contents();
    return result;
}

RunningProcess::RunningProcess(const std::string& program, const std::vector<std::string>& args)
    : out_(std::tmpfile()), err_(std::tmpfile()) {
    if (out_ == nullptr || err_ == nullptr) {
        throw std::runtime_error("cannot make temporary files");
    }
    pid_ = spawn(program, args, fileno(out_), fileno(err_), -1);
}

RunningProcess::~RunningProcess() {
    if (!waited_) {
        kill(pid_, SIGKILL);
        wait();
    }
    std::fclose(out_);
    std::fclose(err_);
}

ProcessResult RunningProcess::wait() {
    ProcessResult result;
    waitFor(pid_, result);
    waited_ = true;
    result.out = TempFile::contentsOf(out_);
    result.err = TempFile::contentsOf(err_);
    return result;
}
