// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "tools/pose_args.h"

namespace {

/// Symlinks followed before giving up, as the kernel's own limit.
constexpr int kMaxSymlinks = 40;
/// Short, so that it fits beside any name: a 255-byte name needs no longer temporary one.
constexpr std::string_view kTemporaryPattern = ".velto-pose-XXXXXX";
constexpr int kCaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary files that exist now, for the signal handler to remove. Written only with
// the caught signals blocked, read only by the handler.
struct PendingSlot {
    volatile std::sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
    char message[4 * PATH_MAX + 64] = {};  // ::quoted() writes at most four bytes per byte
    std::size_t messageLength = 0;
};
std::array<PendingSlot, 4> g_pending;
bool g_handlersInstalled = false;

// Removes every temporary file, says so on one line and ends by the same signal, so that the
// parent sees the usual status (128 + signal in a shell). Only async-signal-safe calls.
extern "C" void removeTemporariesAndDie(int signal) {
    bool told = false;
    for (PendingSlot& slot : g_pending) {
        if (slot.used != 0) {
            ::unlink(slot.path);
            if (!told) {
                told = ::write(STDERR_FILENO, slot.message, slot.messageLength) >= 0;
            }
        }
    }
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    _exit(128 + signal);
}

sigset_t caughtSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kCaughtSignals) {
        sigaddset(&set, s);
    }
    return set;
}

/// Holds the caught signals back from this thread while alive. errno is kept across both
/// ends, so that a failure inside the block can still be read after it.
class SignalBlock {
public:
    SignalBlock() {
        const int error = errno;
        const sigset_t set = caughtSignals();
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
        errno = error;
    }
    ~SignalBlock() {
        const int error = errno;
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
        errno = error;
    }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    sigset_t m_old;
};

// A signal that was ignored when the program started stays ignored (nohup, a background job).
void installHandlers() {
    if (g_handlersInstalled) {
        return;
    }
    g_handlersInstalled = true;
    for (const int s : kCaughtSignals) {
        struct sigaction old {};
        sigaction(s, nullptr, &old);
        if (old.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndDie;
        action.sa_mask = caughtSignals();
        sigaction(s, &action, nullptr);
    }
}

// With the caught signals blocked.
int registerTemporary(const std::string& path, const std::string& shownPath) {
    for (std::size_t i = 0; i < g_pending.size(); ++i) {
        PendingSlot& slot = g_pending[i];
        if (slot.used != 0 || path.size() >= sizeof slot.path) {
            continue;
        }
        const std::string message =
            "velto-pose: cannot write " + ::quoted(shownPath) + ": interrupted by a signal\n";
        if (message.size() > sizeof slot.message) {
            return -1;
        }
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        std::memcpy(slot.message, message.data(), message.size());
        slot.messageLength = message.size();
        slot.used = 1;
        return static_cast<int>(i);
    }
    return -1;
}

void unregisterTemporary(int slot) {
    if (slot >= 0) {
        g_pending[static_cast<std::size_t>(slot)].used = 0;
    }
}

// "dir/" for "dir/name", "" for a bare name.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool fsyncDirectory(const std::string& directory) {
    const int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Some file systems cannot sync a directory; the rename itself has been made.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return synced;
}

int connectSocket(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

OutputFile::OutputFile(std::string path) : m_path(std::move(path)) {
    prepare();
}

OutputFile::~OutputFile() {
    closeFd();
    if (!m_temporary.empty()) {
        // Together, so that the handler never removes a name that may belong to another
        // file by then.
        const SignalBlock block;
        ::unlink(m_temporary.c_str());
        unregisterTemporary(m_slot);
    }
}

void OutputFile::prepare() {
    if (m_path == "-") {
        m_kind = Kind::standardOutput;
        m_fd = STDOUT_FILENO;
        return;
    }
    if (m_path.empty()) {
        fail("the name is empty");
        return;
    }
    if (m_path.ends_with('/')) {
        fail("a file name cannot end in /");
        return;
    }
    std::string target = m_path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                failWithErrno(errno);
                return;
            }
            // A new file; a dangling symlink is followed to where it points, as a shell's
            // redirection does.
            m_target = target;
            m_exists = false;
            m_kind = Kind::replace;
            createTemporary(m_target, nullptr);
            return;
        }
        if (!S_ISLNK(status.st_mode)) {
            m_target = target;
            prepareExisting(target, status);
            return;
        }
        if (links == kMaxSymlinks) {
            failWithErrno(ELOOP);
            return;
        }
        std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX),
                         '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0) {
            failWithErrno(errno);
            return;
        }
        link.resize(static_cast<std::size_t>(length));
        target = link.starts_with('/') ? link : directoryOf(target) + link;
    }
}

void OutputFile::prepareExisting(const std::string& target, const struct stat& status) {
    m_exists = true;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    if (S_ISDIR(status.st_mode)) {
        fail("it is a directory");
        return;
    }
    if (S_ISSOCK(status.st_mode)) {
        m_kind = Kind::straight;
        m_fd = connectSocket(target);
    } else if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISBLK(status.st_mode)) {
        m_kind = Kind::straight;
        m_fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } else {
        // A regular file: refused as cp refuses it when the process may not write it.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            failWithErrno(errno);
            return;
        }
        if (status.st_nlink <= 1) {
            m_kind = Kind::replace;
            if (createTemporary(target, &status) != Temporary::refusedByDirectory) {
                return;
            }
        }
        // Other links, or a directory that takes no new file (one the process may not write,
        // or /proc): the file itself is written in place, and where the system refuses even
        // that, its own reason for the file is the one told.
        m_kind = Kind::inPlace;
        m_fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    }
    if (m_fd < 0) {
        failWithErrno(errno);
    }
}

OutputFile::Temporary OutputFile::createTemporary(const std::string& target,
                                                  const struct stat* old) {
    installHandlers();
    std::string pattern = directoryOf(target) + std::string(kTemporaryPattern);
    {
        // The file and its entry in the handlers' table come into being together.
        const SignalBlock block;
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            // An existing file may still be written where its directory takes no new one.
            if (old != nullptr &&
                (error == EACCES || error == EPERM || error == ENOENT || error == EROFS)) {
                return Temporary::refusedByDirectory;
            }
            failWithErrno(error);
            return Temporary::failed;
        }
        m_fd = fd;
        m_temporary = pattern;
        m_slot = registerTemporary(m_temporary, m_path);
    }
    // From here on the destructor closes the descriptor and removes the file.
    if (m_slot < 0) {
        fail("too many files at once");
        return Temporary::failed;
    }
    // mkostemp makes the file 0600: a new file gets what open() would give it, a replaced one
    // the old one's owner (where the process may set it; setting it clears set-id bits, so
    // first) and mode.
    if (old != nullptr) {
        if (::fchown(m_fd, old->st_uid, old->st_gid) != 0 && ::fchown(m_fd, -1, old->st_gid) != 0) {
            // Owned by this process instead, as a copy would be.
        }
        if (::fchmod(m_fd, old->st_mode & 07777) != 0) {
            failWithErrno(errno);
            return Temporary::failed;
        }
    } else if (::fchmod(m_fd, 0666 & ~currentUmask()) != 0) {
        failWithErrno(errno);
        return Temporary::failed;
    }
    return Temporary::made;
}

bool OutputFile::sameTarget(const OutputFile& other) const {
    if (m_kind == Kind::standardOutput || other.m_kind == Kind::standardOutput ||
        m_exists != other.m_exists) {
        return false;
    }
    if (m_exists) {
        return m_device == other.m_device && m_inode == other.m_inode;
    }
    struct stat mine {};
    struct stat theirs {};
    const std::string myDirectory = directoryOf(m_target);
    const std::string theirDirectory = directoryOf(other.m_target);
    return nameOf(m_target) == nameOf(other.m_target) &&
           ::stat(myDirectory.empty() ? "." : myDirectory.c_str(), &mine) == 0 &&
           ::stat(theirDirectory.empty() ? "." : theirDirectory.c_str(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

bool OutputFile::write(std::string_view bytes) {
    if (!ok()) {
        return false;
    }
    if (m_kind == Kind::inPlace) {
        m_inPlaceBytes.append(bytes);
        return true;
    }
    return writeAll(bytes);
}

bool OutputFile::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            m_brokenPipe = m_kind == Kind::standardOutput && errno == EPIPE;
            failWithErrno(written == 0 ? EIO : errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::finishWriting() {
    if (!ok() || m_finished) {
        return ok();
    }
    m_finished = true;
    switch (m_kind) {
        case Kind::standardOutput:
        case Kind::inPlace:
            return true;
        case Kind::straight:
            closeChecked();
            return ok();
        case Kind::replace:
            break;
    }
    // The data reaches the disk before the name points at it.
    if (::fsync(m_fd) != 0) {
        failWithErrno(errno);
        return false;
    }
    return closeChecked();
}

bool OutputFile::commit() {
    if (!finishWriting() || m_committed) {
        return ok();
    }
    m_committed = true;
    switch (m_kind) {
        case Kind::standardOutput:
        case Kind::straight:
            return true;
        case Kind::inPlace:
            return writeInPlace();
        case Kind::replace:
            break;
    }
    return replaceTarget();
}

bool OutputFile::replaceTarget() {
    {
        // A signal held back here comes once the file is in place and no longer the
        // handler's to remove: the run then ends by it without claiming a failed write.
        const SignalBlock block;
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
            failWithErrno(errno);
            return false;
        }
        unregisterTemporary(m_slot);
        m_temporary.clear();
    }
    if (!fsyncDirectory(directoryOf(m_target))) {
        failWithErrno(errno);
        return false;
    }
    return true;
}

bool OutputFile::writeInPlace() {
    // The file is whole before a signal can end the process.
    const SignalBlock block;
    const auto size = static_cast<off_t>(m_inPlaceBytes.size());
    // Space first, so that a full disk is found before the old bytes are overwritten.
    if (size > 0 && ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        failWithErrno(errno);
        return false;
    }
    // The descriptor was opened at the start of the file; write(), not pwrite(), so that a
    // file that cannot seek gives the system's reason for not taking the bytes.
    if (!writeAll(m_inPlaceBytes)) {
        return false;
    }
    if (::ftruncate(m_fd, size) != 0 || ::fsync(m_fd) != 0) {
        failWithErrno(errno);
        return false;
    }
    closeChecked();
    return ok();
}

void OutputFile::fail(std::string_view reason) {
    if (!ok()) {
        return;
    }
    const std::string shown = m_kind == Kind::standardOutput ? "standard output" : ::quoted(m_path);
    m_error = "cannot write " + shown + ": " + std::string(reason);
}

void OutputFile::failWithErrno(int error) {
    fail(std::strerror(error));
}

bool OutputFile::closeChecked() {
    const int fd = m_fd;
    m_fd = -1;
    // Linux closes the descriptor even when close() reports EINTR; only other errors count.
    if (::close(fd) != 0 && errno != EINTR) {
        failWithErrno(errno);
        return false;
    }
    return true;
}

void OutputFile::closeFd() {
    if (m_fd >= 0 && m_kind != Kind::standardOutput) {
        ::close(m_fd);
    }
    m_fd = -1;
}
