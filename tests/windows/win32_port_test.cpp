// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The Win32 port (platform/win32/) against what the boundary promises, in-process: a dialog
// from a template with its WM_INITDIALOG, its controls and their order; every message of a
// handled window reaching the framework's procedure first; the last messages of a window
// and its children; the modal loop; pens and the mapping; the system menu's items; a
// trackbar's value tip with the text its dialog gives.
#include <windows.h>
// <commctrl.h> needs <windows.h> before it.
#include <commctrl.h>
// The boundary's names, not <windows.h>'s A/W macros.
#undef SendMessage
#undef LoadIcon
#undef AppendMenu
#undef GetMenuString

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "toolkit.h"
#include "win_defs.h"

namespace toolkit = velto::toolkit;

namespace {

// The identifier of a control that has none (IDC_STATIC, which <windows.h> leaves out).
constexpr int kNoId = -1;

// A small dialog of the kind the program's templates describe: a button, a label, a trackbar.
const DialogItemTemplate kItems[] = {
    {kButtonClass, "Quit", IDOK, 100, 80, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {kStaticClass, "Speed", kNoId, 10, 10, 30, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {TRACKBAR_CLASS, "", 1005, 50, 10, 100, 20, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
// Positions and sizes are in dialog units, so the pixel values the tests expect follow from the
// font here. At MS Sans Serif 8's 6 x 13 base units Quit's x of 100 becomes 100 x 6 / 4 = 150.
// Changing the font or Quit's place means working out the DPI test's numbers again.
const DialogTemplate kTemplate{
    .id = 1,
    .extended = true,
    .x = 0,
    .y = 0,
    .cx = 160,
    .cy = 100,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = 0,
    .caption = "Port test",
    .fontName = "MS Sans Serif",
    .pointSize = 8,
    .items = kItems,
};

struct Received {
    HWND hWnd;
    UINT message;
};
// One log for all windows handled by Procedure, in order of arrival. That shared order is what
// lets the destruction test compare a parent's messages with its child's.
std::vector<Received> g_received;
// Nonzero makes Procedure call EndModalLoop from WM_INITDIALOG. It has to be set before the dialog
// is created, since the message arrives during creation.
int g_endAfterInit = 0;

// Records what it sees and hands everything on to the class's own processing; at
// WM_INITDIALOG it may end the modal loop before it starts.
LRESULT Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the message is handed on, so the log keeps the order of arrival even when
    // default processing sends further messages that re-enter this procedure.
    g_received.push_back({hWnd, message});
    if (message == WM_INITDIALOG) {
        if (g_endAfterInit != 0) toolkit::EndModalLoop(hWnd);
        return TRUE;
    }
    return toolkit::CallDefaultProcedure(hWnd, message, wParam, lParam);
}

// Filters the log down to one window and the given kinds, keeping order and repeats. A message
// received twice appears twice, so comparing with a one-element vector also checks that it came
// once.
std::vector<UINT> MessagesOf(HWND hWnd, std::initializer_list<UINT> kinds) {
    std::vector<UINT> out;
    for (const Received& r : g_received) {
        if (r.hWnd != hWnd) continue;
        for (const UINT kind : kinds) {
            if (r.message == kind) out.push_back(r.message);
        }
    }
    return out;
}

// The log and the flag are globals that outlive a test, so the fixture resets both before each
// one; otherwise a modal test's early end would carry over into the next dialog.
class Win32Port : public ::testing::Test {
protected:
    void SetUp() override {
        g_received.clear();
        g_endAfterInit = 0;
    }
};

// Its address alone matters: the tests hand it over as the window's data and the first one
// compares the pointer it gets back.
int Data = 0;

// A dialog with a vertical trackbar that shows a value tip, whose text the dialog gives: a
// tenth of the position and a unit, as the program's Speed says degrees per tick.
constexpr int kTipSlider = 1006;
// TBS_TOOLTIPS makes the trackbar create its own tip window, which TipOf asks for. TBS_VERT makes
// the thumb move along y, which is why the test drags it by changing y.
const DialogItemTemplate kTipItems[] = {
    {kButtonClass, "Quit", IDOK, 100, 80, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {TRACKBAR_CLASS, "", kTipSlider, 60, 10, 20, 80,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_VERT | TBS_TOOLTIPS},
};
// Visible from the start, unlike kTemplate, because its test gives the trackbar the focus and
// watches a tip window appear and go.
const DialogTemplate kTipTemplate{
    .id = 2,
    .extended = true,
    .x = 0,
    .y = 0,
    .cx = 160,
    .cy = 100,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE,
    .exStyle = 0,
    .caption = "Tip test",
    .fontName = "MS Sans Serif",
    .pointSize = 8,
    .items = kTipItems,
};

// Supplies the tip's text when asked and leaves other notifications to the default processing. It
// writes nothing to g_received, so tests that read the log need Procedure instead.
LRESULT TipProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_NOTIFY) {
        auto* info = reinterpret_cast<toolkit::TipDisplayInfo*>(lParam);
        // Both the code and the control are checked before szText is touched, since lParam has
        // this layout for a display-info request but not for other notifications. The header has
        // to name the trackbar as sender, for hwndFrom is then asked for its position.
        if (info->hdr.code == TTN_GETDISPINFOA && info->hdr.idFrom == kTipSlider) {
            const LRESULT position = SendMessageW(info->hdr.hwndFrom, TBM_GETPOS, 0, 0);
            // Integer division drops the rest: position 20 gives "2 per tick", and so does 29.
            // snprintf cuts a longer text at the end of szText and still terminates it.
            std::snprintf(info->szText, sizeof info->szText, "%ld per tick",
                          static_cast<long>(position / 10));
            return 0;
        }
    }
    return toolkit::CallDefaultProcedure(hWnd, message, wParam, lParam);
}

/// The trackbar's tip window and the text it holds.
struct ValueTip {
    HWND window = nullptr;
    std::wstring text;
};

// Reads the tip in three steps: the trackbar gives its tip window, the tip gives its first tool,
// and that tool identifies whose text to fetch. With no tip window or no tool the text stays
// empty, though window may still be set.
ValueTip TipOf(HWND trackbar) {
    ValueTip tip;
    tip.window = reinterpret_cast<HWND>(SendMessageW(trackbar, TBM_GETTOOLTIPS, 0, 0));
    TTTOOLINFOW tool{};
    // The tip control tells the structure's version by its size, so this must be set before the
    // structure is sent.
    tool.cbSize = sizeof tool;
    if (tip.window == nullptr ||
        SendMessageW(tip.window, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
        return tip;
    }
    wchar_t text[80] = {};
    // Set after the enumeration, which fills the structure in, so that the text goes to this
    // buffer. The 80 passed below is the buffer's length in characters, terminator included, and
    // must change with it.
    tool.lpszText = text;
    SendMessageW(tip.window, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    tip.text = text;
    return tip;
}

/// Runs this thread's messages until condition holds or the deadline passes.
bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The condition is tested before the deadline, so one that already holds succeeds whatever the
    // time limit.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps until a message arrives, but 10 ms at most, so a condition that changes without a
        // message is still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        // The queue is emptied on each round: the wait above does not wake for messages that an
        // earlier look at the queue has already seen and left there.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return true;
}

}  // namespace

TEST_F(Win32Port, DialogGetsInitDialogWithItsDataAndItsControlsInTemplateOrder) {
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    ASSERT_TRUE(toolkit::IsWindow(dialog));
    EXPECT_EQ(toolkit::GetWindowData(dialog), &Data);
    ASSERT_FALSE(g_received.empty());
    EXPECT_EQ(MessagesOf(dialog, {WM_INITDIALOG}), std::vector<UINT>{WM_INITDIALOG});
    for (const DialogItemTemplate& item : kItems) {
        // An item without an identifier of its own cannot be looked up by it, so the label is
        // passed over.
        if (item.id == kNoId) continue;
        const HWND control = toolkit::GetDlgItem(dialog, item.id);
        ASSERT_NE(control, nullptr) << item.text;
        EXPECT_EQ(toolkit::GetDlgCtrlID(control), item.id);
        EXPECT_EQ(toolkit::GetTopLevel(control), dialog);
    }
    EXPECT_EQ(toolkit::GetDlgCtrlID(dialog), 0);
    // Hidden: the template has no WS_VISIBLE.
    EXPECT_FALSE(toolkit::ShowWindow(dialog, SW_SHOW));
    // ShowWindow returns whether the window was visible before the call, so TRUE here proves that
    // the SW_SHOW above took effect.
    EXPECT_TRUE(toolkit::ShowWindow(dialog, SW_HIDE));
    toolkit::DestroyWindow(dialog);
    EXPECT_FALSE(toolkit::IsWindow(dialog));
}

TEST_F(Win32Port, HandledWindowSeesSentMessagesFirstAndItsLastMessagesChildrenFirst) {
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    const HWND button = toolkit::GetDlgItem(dialog, IDOK);
    // Puts the button under the same procedure as its parent, so both write to one log. The label
    // and the trackbar are not subclassed and so do not appear in it.
    ASSERT_TRUE(toolkit::SubclassWindow(button, &Procedure));
    g_received.clear();
    // WM_NULL asks for no action, so default processing should add nothing and the log should hold
    // exactly one entry.
    toolkit::SendMessage(button, WM_NULL, 0, 0);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].hWnd, button);
    g_received.clear();
    toolkit::DestroyWindow(dialog);
    // WM_DESTROY parent first, WM_NCDESTROY, the last message, children first.
    std::vector<std::pair<HWND, UINT>> last;
    // MessagesOf would lose the order between windows, so handle and message are collected as
    // pairs. Other messages sent during destruction are left out.
    for (const Received& r : g_received) {
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
            last.emplace_back(r.hWnd, r.message);
    }
    const std::vector<std::pair<HWND, UINT>> want = {
        {dialog, WM_DESTROY}, {button, WM_DESTROY}, {button, WM_NCDESTROY}, {dialog, WM_NCDESTROY}};
    EXPECT_EQ(last, want);
    EXPECT_EQ(toolkit::GetWindowData(dialog), nullptr);
}

TEST_F(Win32Port, ModalLoopEndedDuringInitDialogNeitherShowsNorRunsTheDialog) {
    g_endAfterInit = 1;
    DialogTemplate visible = kTemplate;
    // With WS_VISIBLE the dialog would normally be shown; without it, finding the dialog hidden at
    // the end would prove nothing.
    visible.style |= WS_VISIBLE;
    const HWND dialog = toolkit::CreateDialogWindow(visible, nullptr, true, &Procedure, &Data);
    ASSERT_TRUE(toolkit::IsWindow(dialog));
    // Were the end requested during WM_INITDIALOG forgotten, this call would keep waiting and the
    // test would hang rather than fail.
    toolkit::RunModalLoop(dialog, true);  // returns at once
    EXPECT_FALSE(toolkit::ShowWindow(dialog, SW_HIDE)) << "the ended dialog was shown";
    toolkit::DestroyWindow(dialog);
}

TEST_F(Win32Port, PensAndMappingKeepTheirRules) {
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    toolkit::PaintStruct paint;
    const HDC dc = toolkit::BeginPaint(dialog, &paint);
    ASSERT_TRUE(toolkit::IsDeviceContext(dc));
    EXPECT_EQ(toolkit::SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(toolkit::SetMapMode(dc, 8), 0) << "MM_ANISOTROPIC is not the boundary's";
    // SetMapMode returns the mode it replaces, so MM_LOMETRIC here also shows that the refused
    // mode 8 left the context unchanged.
    EXPECT_EQ(toolkit::SetMapMode(dc, MM_TEXT), MM_LOMETRIC);
    // Starts at -1 so that the 0 read afterwards must have been written by the call.
    toolkit::Point previous{-1, -1};
    EXPECT_TRUE(toolkit::SetViewportOrgEx(dc, 3, 4, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_TRUE(toolkit::SetViewportOrgEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.y, 4);

    const HPEN pen = toolkit::CreatePen(PS_SOLID, 15, RGB(0, 0, 0));
    ASSERT_NE(pen, nullptr);
    const HGDIOBJ stock = toolkit::GetStockObject(BLACK_PEN);
    EXPECT_EQ(toolkit::SelectObject(dc, pen), stock);
    // Selecting null fails and replaces nothing: the next call still finds pen in the context.
    // That call also takes pen out of the context, which GDI requires before it is deleted.
    EXPECT_EQ(toolkit::SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(toolkit::SelectObject(dc, stock), pen);
    EXPECT_TRUE(toolkit::DeleteObject(pen));
    EXPECT_FALSE(toolkit::DeleteObject(pen)) << "deleted twice";
    EXPECT_TRUE(toolkit::DeleteObject(stock));
    EXPECT_EQ(toolkit::SelectObject(dc, stock), stock) << "the stock pen outlives DeleteObject";
    EXPECT_EQ(toolkit::GetStockObject(0), nullptr);
    toolkit::EndPaint(dialog, &paint);
    toolkit::DestroyWindow(dialog);
}

// Moved to a screen of 144 dpi (WM_DPICHANGED), a dialog takes the suggested rectangle and
// lays its controls out at MS Sans Serif's base units there, 9 x 20 (the large-font bitmap
// face, sseriff.fon), where 96 dpi gave 6 x 13; its paint context maps MM_LOMETRIC at 144.
TEST_F(Win32Port, DpiChangeTakesTheSuggestedRectangleAndLaysTheDialogOutAgain) {
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    ASSERT_NE(dialog, nullptr);
    // Quit, {100, 80, 50, 14} in dialog units, at 6 x 13 before.
    RECT quit{};
    const HWND quitButton = GetDlgItem(dialog, IDOK);
    GetWindowRect(quitButton, &quit);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points makes it
    // relative to the dialog's client area, so the dialog's own place on the screen does not
    // matter.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&quit), 2);
    EXPECT_EQ(quit.left, 150);
    EXPECT_EQ(quit.top, 130);
    const RECT suggested{40, 30, 40 + 370, 30 + 280};
    // Sent rather than posted, so the new layout is complete when the call returns and can be
    // measured without pumping messages.
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT window{};
    GetWindowRect(dialog, &window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 30);
    EXPECT_EQ(window.right - window.left, 370);
    EXPECT_EQ(window.bottom - window.top, 280);
    GetWindowRect(quitButton, &quit);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&quit), 2);
    // 100 x 9 / 4 = 225, 80 x 20 / 8 = 200, 50 x 9 / 4 = 112.5 -> 113, 14 x 20 / 8 = 35.
    EXPECT_EQ(quit.left, 225);
    EXPECT_EQ(quit.top, 200);
    EXPECT_EQ(quit.right - quit.left, 113);
    EXPECT_EQ(quit.bottom - quit.top, 35);
    // Four units across and eight down make one base unit each way, so the result is the base
    // units themselves: 4 x 9 / 4 = 9 and 8 x 20 / 8 = 20.
    const toolkit::Rect units = toolkit::MapDialogRect(dialog, toolkit::Rect{0, 0, 4, 8});
    EXPECT_EQ(units.right, 9);
    EXPECT_EQ(units.bottom, 20);
    HDC dc = GetDC(dialog);
    EXPECT_EQ(toolkit::GetDeviceCaps(dc, LOGPIXELSX), 144);
    toolkit::SetMapMode(dc, MM_LOMETRIC);
    // MM_LOMETRIC counts tenths of a millimetre with y upwards, so 254 is one inch and -254 lies
    // below the origin. Both become +144 device pixels at 144 dpi.
    POINT inch{254, -254};
    LPtoDP(dc, &inch, 1);
    EXPECT_EQ(inch.x, 144);
    EXPECT_EQ(inch.y, 144);
    toolkit::SetMapMode(dc, MM_TEXT);
    ReleaseDC(dialog, dc);
    toolkit::DestroyWindow(dialog);
}

// The width of an icon's colour image, in pixels.
int IconWidth(HICON icon) {
    ICONINFO info{};
    // Null or unreadable icons give 0, which matches none of the expected sizes, so a lost icon
    // fails the comparison.
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    // A monochrome icon has no colour bitmap, so its mask is measured instead; the mask may be
    // twice as high but is equally wide. GetIconInfo creates both bitmaps for the caller, hence
    // the deletions below.
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST_F(Win32Port, DpiChangeSetsTheWindowsIconsAgainAtTheirSizesForTheNewDpi) {
    // The program's icon (IDR_MAINFRAME), as the main window sets it: 16 and 32 px at 96 dpi.
    constexpr UINT kProgramIcon = 128;
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    ASSERT_NE(dialog, nullptr);
    SendMessageW(dialog, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(toolkit::LoadIcon(kProgramIcon, nullptr, 16)));
    SendMessageW(dialog, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(toolkit::LoadIcon(kProgramIcon, nullptr, 32)));
    // Asks the window for the icon each time instead of keeping a handle, since a DPI change is
    // expected to put another icon in place.
    const auto icon = [dialog](WPARAM which) {
        return IconWidth(reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, which, 0)));
    };
    ASSERT_EQ(icon(ICON_SMALL), 16);
    ASSERT_EQ(icon(ICON_BIG), 32);
    const RECT suggested{40, 30, 40 + 370, 30 + 280};
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    // A half as large again: 24 and 48.
    EXPECT_EQ(icon(ICON_SMALL), 24);
    EXPECT_EQ(icon(ICON_BIG), 48);
    // Back at 96 dpi the sizes must be exactly 16 and 32 again, so they have to follow from the
    // dpi and not build up over successive changes.
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(icon(ICON_SMALL), 16);
    EXPECT_EQ(icon(ICON_BIG), 32);
    toolkit::DestroyWindow(dialog);
}

TEST_F(Win32Port, SystemMenuTakesAppendedItemsWithTheirTextAndCommand) {
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    const HMENU menu = toolkit::GetSystemMenu(dialog, false);
    ASSERT_NE(menu, nullptr);
    // The number of items the system puts there is not assumed; positions below count from this
    // one. As they start at 0, the separator lies at before and the text item at before + 1.
    const int before = toolkit::GetMenuItemCount(menu);
    ASSERT_TRUE(toolkit::AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
    // Windows uses the low four bits of a system command internally, so identifiers for this menu
    // are multiples of 16.
    ASSERT_TRUE(toolkit::AppendMenu(menu, MF_STRING, 0x0010, "&About Port test…"));
    EXPECT_EQ(toolkit::GetMenuItemCount(menu), before + 2);
    EXPECT_EQ(toolkit::GetMenuItemID(menu, before), 0u);
    EXPECT_EQ(toolkit::GetMenuItemID(menu, before + 1), 0x0010u);
    char text[64];
    const int length = toolkit::GetMenuString(menu, 0x0010, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "&About Port test…");
    // The expected length is the std::string's size, thus bytes and not letters: in UTF-8 the
    // ellipsis alone takes three.
    EXPECT_EQ(length, static_cast<int>(std::string("&About Port test…").size()));
    EXPECT_EQ(toolkit::GetMenuString(menu, 0x0020, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_EQ(toolkit::GetMenuItemID(menu, before + 2), static_cast<UINT>(-1));
    toolkit::DestroyWindow(dialog);
}

namespace {
int RunTests() {
    return RUN_ALL_TESTS();
}
}  // namespace

// The port's application start registers the common controls the dialogs use.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return toolkit::RunApplication(argv[0], "velto_windows_port_tests", &RunTests);
}

TEST_F(Win32Port, CheckMenuItemMarksAnItemAndTellsItsStateBefore) {
    constexpr UINT kUnchecked = 0x0000;
    constexpr UINT kChecked = 0x0008;
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    const HMENU menu = toolkit::GetSystemMenu(dialog, false);
    ASSERT_TRUE(toolkit::AppendMenu(menu, MF_STRING, 0x0020, "&Trace"));
    EXPECT_EQ(toolkit::CheckMenuItem(menu, 0x0020, MF_BYCOMMAND | kChecked), kUnchecked);
    // The return value is the state before the call, so kChecked here confirms that the previous
    // call set the mark.
    EXPECT_EQ(toolkit::CheckMenuItem(menu, 0x0020, MF_BYCOMMAND | kUnchecked), kChecked);
    EXPECT_EQ(toolkit::CheckMenuItem(menu, 0x0030, MF_BYCOMMAND | kChecked),
              static_cast<DWORD>(-1));
    toolkit::DestroyWindow(dialog);
}

TEST_F(Win32Port, CopyPictureToClipboardLeavesAnOpaqueBitmapAndAMetafileOfThePicture) {
    const HWND dialog = toolkit::CreateDialogWindow(kTemplate, nullptr, false, &Procedure, &Data);
    // A 40 x 30 white picture with one black line, 4 pixels wide, across row 10 from x 5 to 35,
    // and a dot 6 pixels wide at (20, 22), as image and as document.
    const HDC image = toolkit::CreateImageContext(40, 30, RGB(255, 255, 255), 1.0, 96);
    const HDC document = toolkit::CreateDocumentContext(40, 30, RGB(255, 255, 255), 96, "test");
    for (const HDC dc : {image, document}) {
        const HPEN wide = toolkit::CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
        const HPEN dotPen = toolkit::CreatePen(PS_SOLID, 6, RGB(0, 0, 0));
        const HGDIOBJ old = toolkit::SelectObject(dc, wide);
        toolkit::MoveToEx(dc, 5, 10, nullptr);
        toolkit::LineTo(dc, 35, 10);
        toolkit::SelectObject(dc, dotPen);
        toolkit::MoveToEx(dc, 20, 22, nullptr);
        toolkit::LineTo(dc, 20, 22);
        // Takes dotPen out of the context, as selecting dotPen did with wide, so neither pen is in
        // use when it is deleted.
        toolkit::SelectObject(dc, old);
        toolkit::DeleteObject(wide);
        toolkit::DeleteObject(dotPen);
    }
    EXPECT_FALSE(toolkit::CopyPictureToClipboard(dialog, document, nullptr)) << "no image";
    ASSERT_TRUE(toolkit::CopyPictureToClipboard(dialog, image, document));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle stays the clipboard's: it is locked and unlocked here but never freed, and must
    // not be used after CloseClipboard.
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biWidth, 40);
    EXPECT_EQ(header->biHeight, 30);  // bottom-up
    EXPECT_EQ(header->biBitCount, 32);
    // A 32-bit uncompressed bitmap has no colour table, so its pixels begin right after the
    // header.
    const auto* rows = reinterpret_cast<const std::uint32_t*>(header + 1);
    int opaque = 0;
    for (int y = 0; y < 30; ++y) {
        const std::uint32_t* row = toolkit::GetImageRow(image, y);
        ASSERT_NE(row, nullptr);
        for (int x = 0; x < 40; ++x) {
            // The bitmap stores its bottom row first, so picture row y is at 29 - y. The line's
            // middle, (20, 10), is found at 19 * 40 + 20 = 780.
            const std::uint32_t pixel = rows[(29 - y) * 40 + x];
            ASSERT_EQ(pixel, row[x]) << "at (" << x << ", " << y << ")";
            opaque += (pixel >> 24) == 0xFF ? 1 : 0;
        }
    }
    EXPECT_EQ(opaque, 40 * 30) << "the fourth byte is alpha 255 everywhere";
    EXPECT_EQ(rows[(29 - 10) * 40 + 20] & 0xFFFFFF, 0u) << "the line's middle";
    EXPECT_EQ(rows[(29 - 0) * 40 + 0] & 0xFFFFFF, 0xFFFFFFu) << "a corner";
    GlobalUnlock(dib);
    auto* metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(metafile, nullptr);
    // Played into a 40 x 30 bitmap: the line and the dot black, the corners white.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with memory: a new memory context holds a monochrome
    // bitmap, and one made to match it would be monochrome too. Nothing fills it beforehand, so
    // the white checked below has to come from the metafile.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
    const HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    const RECT all{0, 0, 40, 30};
    EXPECT_TRUE(PlayEnhMetaFile(memory, metafile, &all));
    EXPECT_EQ(GetPixel(memory, 20, 10) & 0xFFFFFF, 0u) << "the line's middle";
    EXPECT_EQ(GetPixel(memory, 20, 22) & 0xFFFFFF, 0u) << "the dot's centre";
    EXPECT_EQ(GetPixel(memory, 1, 1) & 0xFFFFFF, 0xFFFFFFu) << "a corner";
    // Row 16 is clear of both shapes: the 4-pixel line ends near row 12 and the 6-pixel dot begins
    // near row 19.
    EXPECT_EQ(GetPixel(memory, 20, 16) & 0xFFFFFF, 0xFFFFFFu) << "between line and dot";
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    CloseClipboard();
    toolkit::DeleteDC(image);
    toolkit::DeleteDC(document);
    toolkit::DestroyWindow(dialog);
    const HDC again = toolkit::CreateImageContext(4, 4, RGB(255, 255, 255), 1.0, 96);
    EXPECT_FALSE(toolkit::CopyPictureToClipboard(dialog, again, nullptr)) << "the window is gone";
    toolkit::DeleteDC(again);
}

TEST_F(Win32Port, TrackbarsValueTipShowsTheDialogsTextWhileDraggedAndAfterAKey) {
    const HWND dialog =
        toolkit::CreateDialogWindow(kTipTemplate, nullptr, false, &TipProcedure, &Data);
    const HWND trackbar = toolkit::GetDlgItem(dialog, kTipSlider);
    ASSERT_NE(TipOf(trackbar).window, nullptr) << "the trackbar has no tip";
    SetFocus(trackbar);
    // A key that moves the thumb shows the tip for a while.
    SendMessageW(trackbar, WM_KEYDOWN, VK_NEXT, 1);
    // A trackbar starts with the range 0 to 100 and a page of a fifth of it, so Page Down moves
    // the thumb from 0 to 20.
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETPOS, 0, 0), 20);
    EXPECT_TRUE(IsWindowVisible(TipOf(trackbar).window));
    EXPECT_EQ(TipOf(trackbar).text, L"2 per tick");
    // Hiding after a key happens some time later, so messages have to be dispatched meanwhile.
    // After the mouse button is released, further down, the tip is expected to be gone at once.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(TipOf(trackbar).window); }))
        << "the tip stays after the key";
    // While the thumb is dragged the tip follows it with the dialog's text.
    RECT thumb{};
    SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const int x = (thumb.left + thumb.right) / 2;
    const int y = (thumb.top + thumb.bottom) / 2;
    SendMessageW(trackbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(trackbar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 40));
    const LRESULT dragged = SendMessageW(trackbar, TBM_GETPOS, 0, 0);
    // From 30 on the text differs from the "2 per tick" left by the key, so the comparison below
    // cannot pass on an old text.
    ASSERT_GT(dragged, 29) << "the drag did not move the thumb";
    EXPECT_TRUE(IsWindowVisible(TipOf(trackbar).window));
    EXPECT_EQ(TipOf(trackbar).text, std::to_wstring(dragged / 10) + L" per tick");
    SendMessageW(trackbar, WM_LBUTTONUP, 0, MAKELPARAM(x, y + 40));
    EXPECT_FALSE(IsWindowVisible(TipOf(trackbar).window));
    toolkit::DestroyWindow(dialog);
}
