// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// OutputFile on Windows, by the same rules as on Linux where Windows has the same things:
// - "-" is standard output, written straight with WriteFile, so the bytes are those the
//   Linux build writes (no carriage returns added).
// - A regular file, or a name that does not exist yet, is replaced atomically: the bytes go to
//   a temporary file with a short name in the same directory, which is flushed to the disk
//   and moved over the name with MoveFileExW (MOVEFILE_REPLACE_EXISTING |
//   MOVEFILE_WRITE_THROUGH). Until commit() the old file is untouched; a failure, or Ctrl+C,
//   Ctrl+Break or the console closing, removes the temporary file.
// - A file with other hard links is written in place at commit(), so every link sees the new
//   bytes; so is a file in a directory the process may not create files in.
// - A device (NUL, CON, a named pipe) is opened and written straight, never replaced.
// - A directory, a read-only file, or a file the process may not write is refused.
// Names are taken in the process's code page (UTF-8 where the program's manifest asks for it)
// and handed to the wide-character calls.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "tools/output_file.h"
#include "tools/pose_args.h"

namespace {

/// Short, so that it fits beside any name.
constexpr std::wstring_view kTemporaryPrefix = L".velto-pose-";

// The temporary files that exist now, for the console handler to remove. Each slot's path is
// written before `used` is set and read only while it is set.
struct PendingSlot {
    volatile LONG used = 0;
    std::wstring path;
    std::string message;
};
std::array<PendingSlot, 4> g_pending;
bool g_handlerInstalled = false;

// Runs on a thread of its own when Ctrl+C, Ctrl+Break or a closing console ends the process:
// removes every temporary file, says so on one line and lets the default handler end it.
BOOL WINAPI removeTemporaries(DWORD) {
    bool told = false;
    for (PendingSlot& slot : g_pending) {
        if (InterlockedCompareExchange(&slot.used, 0, 1) == 1) {
            DeleteFileW(slot.path.c_str());
            if (!told) {
                DWORD written = 0;
                told = WriteFile(GetStdHandle(STD_ERROR_HANDLE), slot.message.data(),
                                 static_cast<DWORD>(slot.message.size()), &written, nullptr);
            }
        }
    }
    return FALSE;
}

int registerTemporary(const std::wstring& path, const std::string& shownPath) {
    if (!g_handlerInstalled) {
        g_handlerInstalled = SetConsoleCtrlHandler(removeTemporaries, TRUE) != FALSE;
    }
    for (std::size_t i = 0; i < g_pending.size(); ++i) {
        PendingSlot& slot = g_pending[i];
        if (slot.used != 0) {
            continue;
        }
        slot.path = path;
        slot.message =
            "velto-pose: cannot write " + ::quoted(shownPath) + ": interrupted by a signal\n";
        InterlockedExchange(&slot.used, 1);
        return static_cast<int>(i);
    }
    return -1;
}

void unregisterTemporary(int slot) {
    if (slot >= 0) {
        InterlockedExchange(&g_pending[static_cast<std::size_t>(slot)].used, 0);
    }
}

std::wstring wide(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

// "dir\" for "dir\name" or "dir/name", "" for a bare name.
std::wstring directoryOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// Windows' own words for an error, without the full stop and line end it puts after them.
std::string systemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : std::string();
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

std::wstring fullPath(const std::wstring& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring out(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, out.data(), nullptr);
    out.resize(written < length ? written : 0);
    return out;
}

// A descriptor of the C runtime for a handle, in binary mode; the descriptor owns the handle.
int descriptorOf(HANDLE handle) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (fd < 0) {
        CloseHandle(handle);
    }
    return fd;
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    prepare();
}

OutputFile::~OutputFile() {
    closeFd();
    if (!temporary_.empty()) {
        DeleteFileW(wide(temporary_).c_str());
        unregisterTemporary(slot_);
    }
}

void OutputFile::prepare() {
    if (path_ == "-") {
        kind_ = Kind::standardOutput;
        fd_ = 1;
        return;
    }
    if (path_.empty()) {
        fail("the name is empty");
        return;
    }
    if (path_.ends_with('/') || path_.ends_with('\\')) {
        fail("a file name cannot end in " + std::string(1, path_.back()));
        return;
    }
    target_ = path_;
    const std::wstring target = wide(target_);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            fail(systemMessage(error));
            return;
        }
        exists_ = false;
        kind_ = Kind::replace;
        createTemporary(target_, nullptr);
        return;
    }
    exists_ = true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        fail("it is a directory");
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        fail(systemMessage(ERROR_ACCESS_DENIED));
        return;
    }
    HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        fail(systemMessage(GetLastError()));
        return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        kind_ = Kind::straight;
        fd_ = descriptorOf(handle);
    } else if (GetFileInformationByHandle(handle, &information) && information.nNumberOfLinks > 1) {
        kind_ = Kind::inPlace;
        fd_ = descriptorOf(handle);
    } else {
        CloseHandle(handle);
        kind_ = Kind::replace;
        if (createTemporary(target_, nullptr)) {
            return;
        }
        // A directory the process may not create files in holds a file it may write.
        if (GetLastError() != ERROR_ACCESS_DENIED) {
            return;
        }
        error_.clear();
        kind_ = Kind::inPlace;
        fd_ = descriptorOf(CreateFileW(target.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (fd_ < 0) {
        fail(systemMessage(GetLastError()));
    }
}

bool OutputFile::createTemporary(const std::string& target, const struct stat*) {
    const std::wstring directory = directoryOf(wide(target));
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = directory + std::wstring(kTemporaryPrefix) +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetTickCount() + attempt);
        HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS) {
                continue;
            }
            fail(systemMessage(error));
            SetLastError(error);
            return false;
        }
        fd_ = descriptorOf(handle);
        if (fd_ < 0) {
            DeleteFileW(name.c_str());
            fail("too many files at once");
            return false;
        }
        const int length = WideCharToMultiByte(
            CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0, nullptr, nullptr);
        temporary_.assign(static_cast<std::size_t>(length), '\0');
        WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()),
                            temporary_.data(), length, nullptr, nullptr);
        slot_ = registerTemporary(name, path_);
        if (slot_ < 0) {
            fail("too many files at once");
            return false;
        }
        return true;
    }
    fail(systemMessage(ERROR_FILE_EXISTS));
    return false;
}

bool OutputFile::sameTarget(const OutputFile& other) const {
    if (kind_ == Kind::standardOutput || other.kind_ == Kind::standardOutput) {
        return false;
    }
    // Names on Windows' file systems compare without regard to case.
    const std::wstring mine = fullPath(wide(target_));
    const std::wstring theirs = fullPath(wide(other.target_));
    return !mine.empty() &&
           CompareStringOrdinal(mine.data(), static_cast<int>(mine.size()), theirs.data(),
                                static_cast<int>(theirs.size()), TRUE) == CSTR_EQUAL;
}

bool OutputFile::write(std::string_view bytes) {
    if (!ok()) {
        return false;
    }
    if (kind_ == Kind::inPlace) {
        inPlaceBytes_.append(bytes);
        return true;
    }
    return writeAll(bytes);
}

bool OutputFile::writeAll(std::string_view bytes) {
    const HANDLE handle = handleOf(fd_);
    while (!bytes.empty()) {
        constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
        const auto size =
            static_cast<DWORD>(bytes.size() < kLargestWrite ? bytes.size() : kLargestWrite);
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), size, &written, nullptr) || written == 0) {
            const DWORD error = written == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_WRITE_FAULT
                                                                                : GetLastError();
            // A pipe whose reader went away: Windows says ERROR_NO_DATA, Wine
            // ERROR_PIPE_NOT_CONNECTED.
            brokenPipe_ = kind_ == Kind::standardOutput &&
                          (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
                           error == ERROR_PIPE_NOT_CONNECTED);
            fail(systemMessage(error));
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool OutputFile::commit() {
    if (!ok() || committed_) {
        return ok();
    }
    committed_ = true;
    switch (kind_) {
        case Kind::standardOutput:
            return true;
        case Kind::straight:
            closeChecked();
            return ok();
        case Kind::inPlace:
            return writeInPlace();
        case Kind::replace:
            break;
    }
    return replaceTarget();
}

bool OutputFile::replaceTarget() {
    // The data reaches the disk before the name points at it.
    if (!FlushFileBuffers(handleOf(fd_))) {
        fail(systemMessage(GetLastError()));
        return false;
    }
    if (!closeChecked()) {
        return false;
    }
    if (!MoveFileExW(wide(temporary_).c_str(), wide(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail(systemMessage(GetLastError()));
        return false;
    }
    unregisterTemporary(slot_);
    temporary_.clear();
    return true;
}

bool OutputFile::writeInPlace() {
    const HANDLE handle = handleOf(fd_);
    LARGE_INTEGER size{};
    size.QuadPart = static_cast<LONGLONG>(inPlaceBytes_.size());
    // Space first, so that a full disk is found before the old bytes are overwritten.
    if (!SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) || !SetEndOfFile(handle) ||
        !SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        fail(systemMessage(GetLastError()));
        return false;
    }
    if (!writeAll(inPlaceBytes_)) {
        return false;
    }
    if (!FlushFileBuffers(handle)) {
        fail(systemMessage(GetLastError()));
        return false;
    }
    closeChecked();
    return ok();
}

void OutputFile::fail(std::string_view reason) {
    if (!ok()) {
        return;
    }
    const std::string shown = kind_ == Kind::standardOutput ? "standard output" : ::quoted(path_);
    error_ = "cannot write " + shown + ": " + std::string(reason);
}

void OutputFile::failWithErrno(int error) {
    fail(std::strerror(error));
}

bool OutputFile::closeChecked() {
    const int fd = fd_;
    fd_ = -1;
    if (_close(fd) != 0) {
        failWithErrno(errno);
        return false;
    }
    return true;
}

void OutputFile::closeFd() {
    if (fd_ >= 0 && kind_ != Kind::standardOutput) {
        _close(fd_);
    }
    fd_ = -1;
}
