// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Small dialogs of the tests' own, registered as the test program's resource module.
#pragma once

#include "platform/resources.h"

/// Visible, with a system menu: OK (default), a label, a vertical trackbar, Cancel, a group
/// box, a horizontal trackbar, a push button, an unprefixed label.
inline constexpr UINT kTestDialogId = 9001;
/// A classic template without WS_VISIBLE: an icon and OK.
inline constexpr UINT kTestBoxId = 9002;
/// A caption without a system menu; one control, placed at 10, 10 from its owner.
inline constexpr UINT kPlainDialogId = 9003;
/// No template has this identifier.
inline constexpr UINT kMissingDialogId = 9099;

inline constexpr int kVerticalSliderId = 1001;
inline constexpr int kHorizontalSliderId = 1002;
inline constexpr int kPushId = 1003;
inline constexpr int kGroupId = 1004;
inline constexpr int kLabelId = 1005;
inline constexpr int kNoPrefixLabelId = 1006;
inline constexpr UINT kTestIconId = 9201;
inline constexpr UINT kTestStringId = 9101;

/// The test dialog's template (for expected geometry).
extern const DialogTemplate kTestDialogTemplate;
