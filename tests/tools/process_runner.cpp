// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/tools/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

std::chrono::steady_clock::time_point deadlineFromNow() {
    return std::chrono::steady_clock::now() + kProcessDeadline;
}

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

void takeStatus(int status, ProcessResult& result) {
    result.exited = WIFEXITED(status);
    result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Reaps the child if it has ended: true when it has. Throws when waitpid cannot wait for it
// (ECHILD: it is no child of this process, or was reaped elsewhere).
bool reaped(pid_t pid, ProcessResult& result) {
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) {
            takeStatus(status, result);
            return true;
        }
        if (got == 0) {
            return false;
        }
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for process " + std::to_string(pid) + ": " +
                                     std::strerror(errno));
        }
    }
}

// Waits until the child ends or the deadline passes; then it is killed, reaped and the wait
// reported as a failure, so that no test waits for ever on a child that hangs.
void waitFor(pid_t pid, ProcessResult& result,
             std::chrono::steady_clock::time_point deadline = deadlineFromNow()) {
    auto pause = std::chrono::microseconds(200);
    while (!reaped(pid, result)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            throw std::runtime_error("process " + std::to_string(pid) + " did not end within " +
                                     std::to_string(kProcessDeadline.count()) + " s");
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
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
    const auto deadline = deadlineFromNow();
    char c = 0;
    while (c != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(std::max<long>(0, left.count())));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || read(fds[0], &c, 1) != 1) {
            break;  // no line by the deadline, or the child closed its end: waitFor tells
        }
        result.out += c;
    }
    close(fds[0]);
    waitFor(pid, result, deadline);
    result.err = err.contents();
    return result;
}

RunningProcess::RunningProcess(const std::string& program, const std::vector<std::string>& args)
    : m_out(std::tmpfile()), m_err(std::tmpfile()) {
    if (m_out == nullptr || m_err == nullptr) {
        throw std::runtime_error("cannot make temporary files");
    }
    m_pid = spawn(program, args, fileno(m_out), fileno(m_err), -1);
}

RunningProcess::~RunningProcess() {
    if (!m_waited) {
        kill(m_pid, SIGKILL);
        try {
            wait();
        } catch (const std::exception&) {
            // Already killed; a destructor has no one to tell.
        }
    }
    std::fclose(m_out);
    std::fclose(m_err);
}

bool RunningProcess::ended() {
    if (!m_waited && reaped(m_pid, m_status)) {
        m_waited = true;
    }
    return m_waited;
}

ProcessResult RunningProcess::wait() {
    ProcessResult result = m_status;
    if (!m_waited) {
        m_waited = true;  // a failed wait leaves nothing for the destructor to wait for
        waitFor(m_pid, result);
    }
    result.out = TempFile::contentsOf(m_out);
    result.err = TempFile::contentsOf(m_err);
    return result;
}
