// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The toolkit's messages and raw stderr lines held back while a collector lives, and printed
// again after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtGlobal>
#include <string>
#include <string_view>

#include "platform/toolkit_messages.h"

namespace {

// Checks that a CToolkitMessages object swallows Qt's messages and raw writes to the stderr
// descriptor while it lives, and that stderr works again afterwards. Both tests start gtest's
// stderr capture before making a collector, so whatever gets past the collector turns up in the
// captured text.
void WriteRaw(std::string_view text) {
    ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(ToolkitMessages, WarningsAndRawStderrAreCollectedNotPrinted) {
    testing::internal::CaptureStderr();
    std::string first;
    int count = 0;
    {
        CToolkitMessages messages;
        qWarning("first\nwarning");
        qInfo("an info line");
        WriteRaw("libpng error: raw line\n");
        // First() and Count() are read after Release() and copied out, because the collector ends
        // with this block.
        messages.Release();
        first = messages.First();
        count = messages.Count();
    }
    WriteRaw("printed again\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "printed again\n");
    EXPECT_EQ(first, "first warning");
    // Two Qt messages and one raw line; the newline inside the first message became a space and
    // did not split it in two.
    EXPECT_EQ(count, 3);
}

TEST(ToolkitMessages, InnerCollectorTakesTheMessagesOuterOneHoldsStderr) {
    testing::internal::CaptureStderr();
    CToolkitMessages outer;
    {
        CToolkitMessages inner;
        qWarning("to the inner one");
        EXPECT_EQ(inner.First(), "to the inner one");
    }
    WriteRaw("raw, to the outer one\n");
    outer.Release();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(outer.First(), "raw, to the outer one");
    EXPECT_EQ(outer.Count(), 1);
}

}  // namespace
