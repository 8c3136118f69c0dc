// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

/// How a child process ended and what it wrote.
struct ProcessResult {
    std::string out;      ///< Everything on stdout (empty when stdout went elsewhere).
    std::string err;      ///< Everything on stderr.
    bool exited = false;  ///< True if it returned from main or called exit.
    int exitStatus = -1;  ///< The status when exited.
    int signal = 0;       ///< The signal that ended it otherwise.
};

/// How long any child may run: one that has not ended by then is killed, and the wait for it
/// throws std::runtime_error (a failed test). Far above what any run takes under a sanitizer.
inline constexpr std::chrono::seconds kProcessDeadline{240};

/// kProcessDeadline from now.
std::chrono::steady_clock::time_point deadlineFromNow();

/// Runs `program` with `args`, capturing stdout and stderr; stdin is /dev/null. Every runner
/// below waits at most kProcessDeadline, and throws std::runtime_error when waitpid fails.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);

/// Runs `program` as runProcess does, with the variables named in `unset` removed from its
/// environment (for example DISPLAY, to show that it needs no display).
ProcessResult runProcessWithout(const std::string& program, const std::vector<std::string>& args,
                                const std::vector<std::string>& unset);

/// Runs `program` with stdout opened on `stdoutPath` (for example /dev/full).
ProcessResult runProcessWritingTo(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& stdoutPath);

/// Runs `program` with stdout on a pipe, reads its first line, closes the pipe and waits; the
/// line read is returned in `out`.
ProcessResult runProcessReadingOneLine(const std::string& program,
                                       const std::vector<std::string>& args);

/// A child started with stdout and stderr captured, that the caller may act on (signal it,
/// read its FIFO) before waiting for it.
class RunningProcess {
public:
    /// Starts `program` with `args` as runProcess does.
    RunningProcess(const std::string& program, const std::vector<std::string>& args);
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    ~RunningProcess();

    pid_t pid() const { return m_pid; }
    /// True once the child has ended (it is then reaped); never waits.
    bool ended();
    /// Waits for the child to end and returns how it ended and what it wrote.
    ProcessResult wait();

private:
    std::FILE* m_out;
    std::FILE* m_err;
    pid_t m_pid = -1;
    bool m_waited = false;
    ProcessResult m_status;  // how it ended, once ended() has seen it
};
