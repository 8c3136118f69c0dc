// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The application object and the entry function.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/cstring.h"
#include "platform/win_api.h"
#include "tests/platform/test_app_object.h"
#include "tests/platform/test_resources.h"

namespace {

// The entry function as a process would run it with DISPLAY as given (null: unset) and no
// other display or platform named.
[[noreturn]] void RunWithDisplay(const char* display) {
    // The overwrite flag of 1 replaces a DISPLAY inherited from the shell. The change stays in the
    // child process, since the tests call this only as the statement of EXPECT_EXIT.
    if (display != nullptr) {
        setenv("DISPLAY", display, 1);
    } else {
        unsetenv("DISPLAY");
    }
    // Either variable, if inherited, could steer Qt to another platform, and the outcome would no
    // longer depend on DISPLAY alone.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    // A writable array, since argv holds pointers to non-const char; the list ends in null and
    // argc counts just the name.
    char name[] = "velto";
    char* argv[] = {name, nullptr};
    // Turns the returned value into the exit status that ExitedWithCode compares.
    std::exit(AfxWinMain(1, argv));
}

TEST(Application, TheOneObjectRegisteredItselfAndIsNamedAfterTheExecutable) {
    EXPECT_EQ(AfxGetApp(), &theTestApp);
    EXPECT_STREQ(theTestApp.m_pszAppName, "platform_tests");
}

TEST(Application, HelpReachesTheHandlerThroughTheApplicationsTable) {
    // The counter lives on the application object that other tests share, so only the difference
    // counts.
    const int before = theTestApp.m_nHelpRequests;
    EXPECT_TRUE(theTestApp.OnCmdMsg(ID_HELP, 0));
    EXPECT_EQ(theTestApp.m_nHelpRequests, before + 1);
}

TEST(Application, WithoutADisplayTheEntryFunctionSaysSoAndExitsWithOne) {
    // This style runs the test binary again for the child instead of carrying on from a bare fork
    // of a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithDisplay(nullptr), ::testing::ExitedWithCode(1),
                "velto: cannot open a window: no display \\(set DISPLAY or WAYLAND_DISPLAY\\)");
}

TEST(Application, WithAnUnreachableDisplayTheEntryFunctionSaysSoAndExitsWithOne) {
    // Instead of the toolkit's abort.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithDisplay(":4711"), ::testing::ExitedWithCode(1),
                "velto: cannot open a window: cannot connect to the X display \":4711\"");
}

struct StringCase {
    const char* name;
    UINT id;
    BOOL loaded;
    const char* text;
};

const StringCase kStringCases[] = {
    {"a string of the table", kTestStringId, TRUE, "&About Tests..."},
    {"a missing string loads empty", 4242, FALSE, ""},
};

TEST(Application, LoadStringReadsTheRegisteredStringTable) {
    for (const StringCase& c : kStringCases) {
        SCOPED_TRACE(c.name);
        // Starts non-empty so that a failed load has to clear it: for 4242 the result is FALSE and
        // the text "", not "previous".
        CString text("previous");
        EXPECT_EQ(text.LoadString(c.id), c.loaded);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(text.IsEmpty(), c.loaded ? FALSE : TRUE);
    }
}

TEST(Application, SystemMetricsGiveTheIconSizes) {
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(-1), 0);
}

}  // namespace
