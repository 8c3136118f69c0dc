// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose's file writer on Windows (tools/output_file_win32.cpp): a file appears or is
// replaced only at commit(), through a temporary file in the same folder that never stays
// behind; hard-linked files are written in place, devices straight; what cannot be written
// is refused in one line.
#include "tools/output_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// A folder of its own under the temporary folder, removed with what it holds.
class ScratchFolder {
public:
    // The process id keeps test programs that run side by side apart. Folders within one process
    // share the same name, so one must be gone before the next is made. GetTempPathA ends its path
    // with a backslash, hence none is added.
    ScratchFolder() {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        m_path = std::string(base) + "velto-output-file-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    // Empties the folder first, because RemoveDirectoryA takes only an empty one.
    ~ScratchFolder() {
        for (const std::string& name : Names()) {
            const std::string file = m_path + "\\" + name;
            // DeleteFileA refuses a read-only file, and one of the tests makes such a file.
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            // DeleteFileA fails on a folder, so what it refuses is tried as an empty subfolder.
            if (!DeleteFileA(file.c_str())) RemoveDirectoryA(file.c_str());
        }
        RemoveDirectoryA(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return m_path + "\\" + name; }

    /// The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_path + "\\*").c_str(), &found);
        // A folder that cannot be searched gives the same empty list as one with nothing in it.
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

// Binary mode keeps \r\n as two bytes, so comparisons are exact. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the bytes can be read, and the file
// replaced, straight afterwards.
void MakeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(WindowsOutputFile, NewFileAppearsOnlyAtCommit) {
    const ScratchFolder folder;
    OutputFile file(folder / "poses.csv");
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_TRUE(file.write("angle\n1\n"));
    EXPECT_EQ(folder.Names().size(), 1u) << "the temporary file only";
    // Together with the count of one above, this shows that the bytes wait under another name.
    EXPECT_EQ(GetFileAttributesA((folder / "poses.csv").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(folder.Names(), Names{"poses.csv"});
    EXPECT_EQ(ReadFile(folder / "poses.csv"), "angle\n1\n");
}

TEST(WindowsOutputFile, ExistingFileKeepsItsBytesUntilCommitThenHasOnlyTheNewOnes) {
    const ScratchFolder folder;
    // The old text is longer than the four new bytes, so a tail left over from it would show after
    // the commit.
    MakeFile(folder / "poses.csv", "the old bytes, longer than the new ones\r\n");
    OutputFile file(folder / "poses.csv");
    ASSERT_TRUE(file.write("new\n"));
    EXPECT_EQ(ReadFile(folder / "poses.csv"), "the old bytes, longer than the new ones\r\n");
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(ReadFile(folder / "poses.csv"), "new\n");
    EXPECT_EQ(folder.Names(), Names{"poses.csv"});
}

TEST(WindowsOutputFile, UncommittedFileLeavesTheOldOneAndNoTemporary) {
    const ScratchFolder folder;
    MakeFile(folder / "old.csv", "old");
    {
        // Both objects must go out of scope before the checks, since it is their destruction
        // without a commit that has to clean up. One target exists already and the other does not.
        OutputFile replaced(folder / "old.csv");
        OutputFile created(folder / "new.csv");
        replaced.write("new");
        created.write("new");
    }
    EXPECT_EQ(folder.Names(), Names{"old.csv"});
    EXPECT_EQ(ReadFile(folder / "old.csv"), "old");
}

TEST(WindowsOutputFile, HardLinkedFileIsWrittenInPlaceSoEveryLinkSeesTheNewBytes) {
    const ScratchFolder folder;
    MakeFile(folder / "a.csv", "old bytes");
    // Both names now stand for one file. Replacing a.csv by a rename would leave b.csv with the
    // old bytes, which the last checks would catch.
    ASSERT_TRUE(CreateHardLinkA((folder / "b.csv").c_str(), (folder / "a.csv").c_str(), nullptr));
    OutputFile file(folder / "a.csv");
    ASSERT_TRUE(file.write("new"));
    // Even a file that is written in place must stay untouched until the commit.
    EXPECT_EQ(ReadFile(folder / "b.csv"), "old bytes");
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(ReadFile(folder / "a.csv"), "new");
    EXPECT_EQ(ReadFile(folder / "b.csv"), "new");
    // The extra parentheses keep the macro from taking the comma in the braces as one between its
    // arguments.
    EXPECT_EQ(folder.Names(), (Names{"a.csv", "b.csv"}));
}

TEST(WindowsOutputFile, DeviceIsWrittenStraight) {
    OutputFile file("NUL");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_TRUE(file.write("bytes"));
    EXPECT_TRUE(file.commit()) << file.error();
}

TEST(WindowsOutputFile, WhatCannotBeWrittenIsRefusedInOneLineAndNothingIsMade) {
    const ScratchFolder folder;
    CreateDirectoryA((folder / "folder").c_str(), nullptr);
    MakeFile(folder / "read-only.csv", "kept");
    SetFileAttributesA((folder / "read-only.csv").c_str(), FILE_ATTRIBUTE_READONLY);
    struct Case {
        const char* name;
        std::string path;
        const char* reason;  // empty: Windows' own words, whatever they are
    };
    // The first three reasons are compared word for word; the last two depend on the system, so
    // they need only be there.
    const Case cases[] = {
        {"an empty name", "", "the name is empty"},
        {"a name ending in a separator", folder / "poses\\", "a file name cannot end in \\"},
        {"a folder", folder / "folder", "it is a directory"},
        {"a read-only file", folder / "read-only.csv", ""},
        {"a folder that does not exist", folder / "missing\\poses.csv", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFile file(c.path);
        EXPECT_FALSE(file.ok());
        // After a failed open, write and commit must fail too. The error is read after both calls,
        // so it also shows that they leave the message in its form.
        EXPECT_FALSE(file.write("bytes"));
        EXPECT_FALSE(file.commit());
        // Backslashes are escaped in the quoted name.
        std::string quoted = "cannot write \"";
        // For example, the path C:\a is expected in the message as C:\\a.
        for (const char ch : c.path)
            quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        quoted += "\": ";
        // An assertion that stops the test, because substr below throws when the message is
        // shorter than the expected start.
        ASSERT_TRUE(file.error().starts_with(quoted)) << file.error();
        const std::string reason = file.error().substr(quoted.size());
        EXPECT_FALSE(reason.empty());
        if (*c.reason != '\0') {
            EXPECT_EQ(reason, c.reason);
        }
        // Message texts from Windows usually end in a line break, which has to be gone here.
        EXPECT_EQ(file.error().find('\n'), std::string::npos);
    }
    // Neither the missing folder nor a temporary file may have appeared.
    EXPECT_EQ(folder.Names(), (Names{"folder", "read-only.csv"}));
    EXPECT_EQ(ReadFile(folder / "read-only.csv"), "kept");
}

TEST(WindowsOutputFile, SameTargetComparesNamesAsWindowsDoesWithoutRegardToCase) {
    const ScratchFolder folder;
    // None of these is committed, so the comparison works on names whose files do not exist yet.
    const OutputFile lower(folder / "poses.csv");
    const OutputFile upper(folder / "POSES.CSV");
    const OutputFile other(folder / "other.csv");
    EXPECT_TRUE(lower.sameTarget(upper));
    EXPECT_FALSE(lower.sameTarget(other));
    EXPECT_FALSE(OutputFile("-").sameTarget(lower));
}
