// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// OutputFile on Windows, by the same rules as on Linux where Windows has the same things, with
// the C runtime and std::filesystem (no <windows.h> outside the Win32 port):
// - "-" is standard output, written straight in binary mode, so the bytes are those the Linux
//   build writes (no carriage returns added).
// - A regular file, or a name that does not exist yet, is replaced atomically: the bytes go to
//   a temporary file with a short name in the same directory, which is flushed to the disk
//   (_commit) and moved over the name (std::filesystem::rename: MoveFileExW with
//   MOVEFILE_REPLACE_EXISTING). Until commit() the old file is untouched; a failure, Ctrl+C or
//   Ctrl+Break removes the temporary file.
// - A file with other hard links is written in place at commit(), so every link sees the new
//   bytes; so is a file in a directory the process may not create files in.
// - A device (NUL, CON) is opened and written straight, never replaced.
// - A directory or a read-only file is refused.
// Names are taken in the process's code page and handed to the wide-character calls.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/output_file.h"
#include "tools/pose_args.h"

namespace fs = std::filesystem;

namespace {

/// Short, so that it fits beside any name.
constexpr std::wstring_view kTemporaryPrefix = L".velto-pose-";
constexpr int kCaughtSignals[] = {SIGINT, SIGBREAK};
// Windows' own codes for a pipe whose reader went away: ERROR_BROKEN_PIPE, ERROR_NO_DATA (what
// Windows says) and ERROR_PIPE_NOT_CONNECTED (what Wine says), as _doserrno gives them.
constexpr unsigned long kBrokenPipeErrors[] = {109, 232, 233};

// The temporary files that exist now, for the signal handler to remove.
struct PendingSlot {
    std::atomic<bool> used{false};
    wchar_t path[4096] = {};
    char message[4 * 4096 + 64] = {};
    unsigned messageLength = 0;
};
std::array<PendingSlot, 4> g_pending;
bool g_handlersInstalled = false;

// Removes every temporary file, says so on one line and ends by the same signal.
extern "C" void removeTemporariesAndDie(int signal) {
    bool told = false;
    for (PendingSlot& slot : g_pending) {
        if (slot.used.exchange(false)) {
            _wunlink(slot.path);
            if (!told) told = _write(2, slot.message, slot.messageLength) >= 0;
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

void installHandlers() {
    if (g_handlersInstalled) return;
    g_handlersInstalled = true;
    for (const int s : kCaughtSignals) std::signal(s, removeTemporariesAndDie);
}

int registerTemporary(const std::wstring& path, const std::string& shownPath) {
    installHandlers();
    const std::string message = "velto-pose: cannot write " + ::quoted(shownPath) +
                                ": interrupted by Ctrl+C or Ctrl+Break\n";
    for (std::size_t i = 0; i < g_pending.size(); ++i) {
        PendingSlot& slot = g_pending[i];
        if (slot.used || path.size() >= std::size(slot.path) ||
            message.size() > sizeof slot.message) {
            continue;
        }
        path.copy(slot.path, path.size());
        slot.path[path.size()] = L'\0';
        std::memcpy(slot.message, message.data(), message.size());
        slot.messageLength = static_cast<unsigned>(message.size());
        slot.used = true;
        return static_cast<int>(i);
    }
    return -1;
}

void unregisterTemporary(int slot) {
    if (slot >= 0) g_pending[static_cast<std::size_t>(slot)].used = false;
}

// Names on Windows' file systems compare without regard to case.
bool sameName(const fs::path& a, const fs::path& b) {
    const std::wstring& x = a.native();
    const std::wstring& y = b.native();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::towlower(x[i]) != std::towlower(y[i])) return false;
    }
    return true;
}

/// The C runtime's words for an errno value.
std::string reasonOf(int error) {
    return std::strerror(error);
}

/// Makes a temporary file beside `target`: its descriptor, or -1 with errno set.
int makeTemporary(const std::string& target, std::string& temporary) {
    const fs::path directory = fs::path(target).parent_path();
    static unsigned counter = 0;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const fs::path name =
            directory / (std::wstring(kTemporaryPrefix) + std::to_wstring(_getpid()) + L"-" +
                         std::to_wstring(++counter));
        const int fd =
            _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            temporary = name.string();
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

/// Writes all of bytes; false with the errno value in `error`, and `pipeGone` set when the
/// reader of a pipe went away.
bool writeAllTo(int fd, std::string_view bytes, int& error, bool& pipeGone) {
    while (!bytes.empty()) {
        constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
        const auto size =
            static_cast<unsigned>(bytes.size() < kLargestWrite ? bytes.size() : kLargestWrite);
        const int written = _write(fd, bytes.data(), size);
        if (written <= 0) {
            error = written == 0 ? EIO : errno;
            pipeGone = error == EPIPE;
            for (const unsigned long code : kBrokenPipeErrors) pipeGone |= _doserrno == code;
            if (pipeGone) error = EPIPE;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

// The public members, and of the private helpers (the Linux writer's) only fail and
// closeChecked; the rest of the work is done by the functions above.

OutputFile::OutputFile(std::string path) : m_path(std::move(path)) {
    const auto replace = [this](const std::string& target) {
        m_kind = Kind::replace;
        m_fd = makeTemporary(target, m_temporary);
        if (m_fd < 0) return false;
        m_slot = registerTemporary(fs::path(m_temporary).native(), m_path);
        if (m_slot < 0) fail("too many files at once");
        return true;
    };
    if (m_path == "-") {
        m_kind = Kind::standardOutput;
        m_fd = 1;
        _setmode(m_fd, _O_BINARY);
        return;
    }
    if (m_path.empty()) {
        fail("the name is empty");
        return;
    }
    if (m_path.ends_with('/') || m_path.ends_with('\\')) {
        fail("a file name cannot end in " + std::string(1, m_path.back()));
        return;
    }
    m_target = m_path;
    const fs::path target(m_target);
    // Opening the name tells a device from a file (fs::status finds no NUL); a regular file's
    // status counts its hard links.
    m_fd = _wopen(target.c_str(), _O_WRONLY | _O_BINARY);
    if (m_fd < 0) {
        const int error = errno;
        std::error_code statusError;
        const fs::file_status status = fs::status(target, statusError);
        if (fs::is_directory(status)) {
            fail("it is a directory");
        } else if (error == ENOENT && status.type() == fs::file_type::not_found) {
            m_exists = false;
            if (!replace(m_target)) fail(reasonOf(errno));
        } else {
            fail(reasonOf(error));
        }
        return;
    }
    m_exists = true;
    struct _stat64 status {};
    _fstat64(m_fd, &status);
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        m_kind = Kind::straight;
        return;
    }
    // A read-only file is refused, as Windows refuses it (Wine lets its superuser open one).
    if ((status.st_mode & _S_IWRITE) == 0) {
        _close(m_fd);
        m_fd = -1;
        fail(reasonOf(EACCES));
        return;
    }
    if (status.st_nlink > 1) {
        m_kind = Kind::inPlace;
        return;
    }
    _close(m_fd);
    m_fd = -1;
    if (replace(m_target)) return;
    // A directory the process may not create files in holds a file it may write.
    if (errno != EACCES) {
        fail(reasonOf(errno));
        return;
    }
    m_kind = Kind::inPlace;
    m_fd = _wopen(target.c_str(), _O_WRONLY | _O_BINARY);
    if (m_fd < 0) fail(reasonOf(errno));
}

OutputFile::~OutputFile() {
    if (m_fd >= 0 && m_kind != Kind::standardOutput) _close(m_fd);
    if (!m_temporary.empty()) {
        _wunlink(fs::path(m_temporary).c_str());
        unregisterTemporary(m_slot);
    }
}

bool OutputFile::sameTarget(const OutputFile& other) const {
    if (m_kind == Kind::standardOutput || other.m_kind == Kind::standardOutput) return false;
    std::error_code error;
    if (m_exists && other.m_exists) return fs::equivalent(m_target, other.m_target, error);
    const fs::path mine = fs::absolute(m_target, error).lexically_normal();
    const fs::path theirs = fs::absolute(other.m_target, error).lexically_normal();
    return !error && sameName(mine, theirs);
}

bool OutputFile::write(std::string_view bytes) {
    if (!ok()) return false;
    if (m_kind == Kind::inPlace) {
        m_inPlaceBytes.append(bytes);
        return true;
    }
    int error = 0;
    bool pipeGone = false;
    if (writeAllTo(m_fd, bytes, error, pipeGone)) return true;
    m_brokenPipe = m_kind == Kind::standardOutput && pipeGone;
    const std::string shown = m_kind == Kind::standardOutput ? "standard output" : ::quoted(m_path);
    m_error = "cannot write " + shown + ": " + reasonOf(error);
    return false;
}

void OutputFile::fail(std::string_view reason) {
    if (!ok()) return;
    const std::string shown = m_kind == Kind::standardOutput ? "standard output" : ::quoted(m_path);
    m_error = "cannot write " + shown + ": " + std::string(reason);
}

bool OutputFile::closeChecked() {
    const int fd = m_fd;
    m_fd = -1;
    if (_close(fd) == 0) return true;
    fail(reasonOf(errno));
    return false;
}

bool OutputFile::finishWriting() {
    if (!ok() || m_finished) return ok();
    m_finished = true;
    switch (m_kind) {
        case Kind::standardOutput:
        case Kind::inPlace:
            return true;
        case Kind::straight:
            return closeChecked();
        case Kind::replace:
            break;
    }
    // The data reaches the disk before the name points at it.
    if (_commit(m_fd) != 0) {
        fail(reasonOf(errno));
        return false;
    }
    return closeChecked();
}

bool OutputFile::commit() {
    if (!finishWriting() || m_committed) return ok();
    m_committed = true;
    switch (m_kind) {
        case Kind::standardOutput:
        case Kind::straight:
            return true;
        case Kind::inPlace: {
            int error = 0;
            bool pipeGone = false;
            // Space first, so that a full disk is found before the old bytes are overwritten.
            const bool written =
                _chsize_s(m_fd, static_cast<long long>(m_inPlaceBytes.size())) == 0 &&
                _lseeki64(m_fd, 0, SEEK_SET) == 0 &&
                writeAllTo(m_fd, m_inPlaceBytes, error, pipeGone) && _commit(m_fd) == 0;
            if (written) return closeChecked();
            fail(reasonOf(error != 0 ? error : errno));
            return false;
        }
        case Kind::replace:
            break;
    }
    std::error_code error;
    fs::rename(fs::path(m_temporary), fs::path(m_target), error);
    if (error) {
        fail(error.message());
        return false;
    }
    unregisterTemporary(m_slot);
    m_temporary.clear();
    return true;
}
