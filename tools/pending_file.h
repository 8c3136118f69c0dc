#pragma once

#include <string>
#include <string_view>

/// A file written under a temporary name in the directory of its final one and renamed into
/// place by commit(), so the final name holds the whole file or is left as it was; dropped
/// before commit(), it removes what it wrote.
class PendingFile {
public:
    /// Creates the empty temporary file beside `path`; ok() tells whether that worked.
    explicit PendingFile(std::string path);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    /// False once anything has failed; error() then says what.
    bool ok() const { return error_.empty(); }
    /// "cannot write \"FILE\": reason", or empty while all is well.
    const std::string& error() const { return error_; }
    /// The temporary file's path, for a writer that wants a path rather than bytes.
    const std::string& temporaryPath() const { return temporaryPath_; }

    /// Appends bytes to the temporary file; false (and error() set) if they could not be.
    bool write(std::string_view bytes);
    /// Closes the temporary file, so that another writer may replace it by its path.
    bool close();
    /// Records that another writer failed to fill the temporary file, with the reason.
    void fail(std::string_view reason);
    /// Closes the temporary file and renames it to the final path; false if either fails.
    bool commit();

private:
    void failWithErrno();

    std::string path_;
    std::string temporaryPath_;
    std::string error_;
    int fd_ = -1;
    bool committed_ = false;
};
