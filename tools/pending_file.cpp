/*
 * Creates a temporary file with open(), fills it through the raw descriptor and swaps it in with
 * rename(). The first failure is kept in error_, and ok() is read from that string, so after it
 * write() adds nothing and commit() does not rename. Bytes must be written before close() or
 * commit(), which give up the descriptor. The destructor unlinks the temporary name unless
 * commit() succeeded.
 */
#include "tools/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "tools/pose_args.h"

namespace {

// A hidden name beside the final one, keeping its extension for writers that go by it.
std::string temporaryNameFor(const std::string& path, int attempt) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "out/a.png", process 42 and attempt 0 the result is "out/.a.png.42-0.tmp.png"; a leading
    // dot, as in ".profile", starts no extension.
    const std::size_t dot = base.rfind('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
    return directory + "." + base + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) +
           ".tmp" + extension;
}

}  // namespace

PendingFile::PendingFile(std::string path) : path_(std::move(path)) {
    struct stat status {};
    if (path_.ends_with('/')) {
        fail("a file name cannot end in /");
        return;
    }
    if (stat(path_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        fail("it is a directory");
        return;
    }
    // O_EXCL never opens somebody else's file; a name left by an earlier run of the same
    // process id is skipped.
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporaryPath_ = temporaryNameFor(path_, attempt);
        fd_ = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another attempt; any other error ends the loop with errno
        // intact for the message.
        if (fd_ >= 0 || errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        // With the name cleared, the destructor cannot unlink a file this object did not create.
        temporaryPath_.clear();
        failWithErrno();
    }
}

PendingFile::~PendingFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
    }
}

bool PendingFile::write(std::string_view bytes) {
    while (ok() && !bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failWithErrno();
            break;
        }
        // write() may take only part of the bytes, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return ok();
}

bool PendingFile::close() {
    if (fd_ >= 0) {
        const int result = ::close(fd_);
        // Reset even when closing failed, so the destructor does not close the same number again.
        fd_ = -1;
        // A delayed write error (a full disk, a quota) shows up here.
        if (result != 0 && ok()) {
            failWithErrno();
        }
    }
    return ok();
}

void PendingFile::fail(std::string_view reason) {
    if (ok()) {
        error_ = "cannot write " + quoted(path_) + ": " + std::string(reason);
    }
}

bool PendingFile::commit() {
    if (!close()) {
        return false;
    }
    if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        failWithErrno();
        return false;
    }
    committed_ = true;
    return true;
}

void PendingFile::failWithErrno() {
    fail(std::strerror(errno));
}
