// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

/// One output of velto-pose, written by the rules every format follows (the README's
/// "How velto-pose writes files"):
/// - "-" is standard output, written straight.
/// - A regular file, or a name that does not exist yet, is replaced atomically: the bytes go
///   to a temporary file with a short name in the same directory, which takes the old file's
///   mode (and its owner where the process may set it), is fsynced and renamed over the
///   name; the directory is fsynced after. Until commit() the old file is untouched; a
///   failure, or SIGINT, SIGTERM or SIGHUP, removes the temporary file.
/// - A symlink is followed (link by link) and its target written by these rules.
/// - A regular file with other hard links, or in a directory that takes no new file (one
///   the process may not write, a read-only or virtual file system), is written in place at
///   commit(), after reserving its space, with those signals held back until it is whole and
///   cut to its new length, so that every link sees the new bytes and nothing after them.
/// - A character device, FIFO or socket is opened and written straight, never replaced.
/// - A target the process may not write is refused.
/// Names are bytes: nothing is decoded or re-encoded.
class OutputFile {
public:
    /// Prepares to write `path` as given. ok() tells whether it can be written; a FIFO is
    /// opened here, so this waits for its reader.
    explicit OutputFile(std::string path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    /// Removes the temporary file of an uncommitted replacement.
    ~OutputFile();

    /// False once anything has failed; error() then says what.
    bool ok() const { return m_error.empty(); }
    /// "cannot write \"PATH\": reason" (PATH quoted as given), or empty while all is well.
    const std::string& error() const { return m_error; }
    /// True when the failure was standard output's reader going away (a closed pipe).
    bool brokenPipe() const { return m_brokenPipe; }
    /// True when this is standard output ("-").
    bool isStandardOutput() const { return m_kind == Kind::standardOutput; }
    /// True when commit() writes the file in place rather than renaming a temporary over it.
    bool writesInPlace() const { return m_kind == Kind::inPlace; }
    /// True once commit() has put the new bytes in place.
    bool committed() const { return m_committed && ok(); }
    /// True when both name the same file (after following symlinks), existing or not.
    bool sameTarget(const OutputFile& other) const;

    /// Writes or stages bytes; false (and error() set) if that failed.
    bool write(std::string_view bytes);
    /// Does all that can fail before the file is put in place: syncs and closes a temporary
    /// file, closes a device, FIFO or socket. False (and error() set) if that failed; the
    /// old file is then untouched.
    bool finishWriting();
    /// Puts what was written in place (after finishWriting(), which it calls if need be):
    /// renames the temporary file over the name, or writes a file in place; false (and
    /// error() set) if that failed.
    bool commit();

private:
    enum class Kind { standardOutput, replace, inPlace, straight };
    enum class Temporary {
        made,                ///< m_fd and m_temporary hold it.
        refusedByDirectory,  ///< No file was made, nothing recorded: try the file itself.
        failed,              ///< error() says why; the destructor removes what was made.
    };

    void prepare();
    void prepareExisting(const std::string& target, const struct stat& status);
    Temporary createTemporary(const std::string& target, const struct stat* old);
    bool writeAll(std::string_view bytes);
    bool writeInPlace();
    bool replaceTarget();
    void fail(std::string_view reason);
    void failWithErrno(int error);
    bool closeChecked();  // closes m_fd; false, with the error recorded, if close() failed
    void closeFd();

    std::string m_path;          // as given
    std::string m_target;        // after following symlinks
    std::string m_temporary;     // replace: the temporary file, while it exists
    std::string m_inPlaceBytes;  // inPlace: what commit() writes
    std::string m_error;
    Kind m_kind = Kind::replace;
    int m_fd = -1;
    int m_slot = -1;  // replace: the temporary file's entry in the signal handlers' table
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_exists = false;
    bool m_brokenPipe = false;
    bool m_finished = false;
    bool m_committed = false;
};
