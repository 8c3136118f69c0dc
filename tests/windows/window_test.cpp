// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto.exe end to end, from another process, as Windows shows it: the window's title, icon
// and size in dialog units at the template's font, its controls in tab order where the
// template puts them, the picture's joints, Start and Stop, the system menu's About item and
// the About box over the running animation, the teaching items (the coupler point's trace, the
// picture on the clipboard, the sliders' value tips), the keys that end the program with its
// exit status, the version block, and the window at 144 dpi.
// Usage: velto_windows_window_tests VELTO.EXE (a Windows path) [GoogleTest options]
// Runs under Wine in its own X server (window_test.sh), or on Windows.
#include <windows.h>
// <commctrl.h> needs <windows.h> before it.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/animation.h"
#include "model/linkage.h"
#include "platform/image_dc.h"
#include "platform/svg_dc.h"
#include "render/pose_picture.h"
#include "res/resource.h"
#include "res/version_block.h"
#include "tests/windows/picture_units.h"
#include "tests/windows/resource_tables.h"
#include "tests/windows/wide_text.h"

namespace {

std::wstring g_program;

std::wstring WindowText(HWND hWnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hWnd, text, 256);
    return text;
}

std::wstring ClassName(HWND hWnd) {
    wchar_t name[64] = {};
    GetClassNameW(hWnd, name, 64);
    return name;
}

/// Waits, up to a deadline, for a condition that another process brings about.
bool Await(const std::function<bool()>& condition, int milliseconds = 10000) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// For what must not happen, which nothing announces: checks condition again and again for
/// milliseconds; false as soon as it fails.
bool HoldsFor(const std::function<bool()>& condition, int milliseconds) {
    return !Await([&] { return !condition(); }, milliseconds);
}

/// The dialog base units of the template's font, MS Sans Serif 8, as Windows has it: the bitmap
/// face (sserife.fon at 96 dpi, whose 8-point strike is 13 pixels high with letters 6 wide on
/// average; the large-font sseriff.fon above it, whose strike for 144 dpi is 20 high and 9
/// wide). Stated here, never asked of the font system the window uses, so that a window laid
/// out in another face fails.
SIZE MsSansSerifBaseUnits(int dpi) {
    return dpi == 144 ? SIZE{9, 20} : SIZE{6, 13};
}

RECT DialogUnitsToPixels(int x, int y, int cx, int cy, SIZE base) {
    const LONG left = MulDiv(x, base.cx, 4);
    const LONG top = MulDiv(y, base.cy, 8);
    return RECT{left, top, left + MulDiv(cx, base.cx, 4), top + MulDiv(cy, base.cy, 8)};
}

/// One run of velto.exe and its window.
class VeltoProcess {
public:
    VeltoProcess() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + g_program + L"\"";
        if (!CreateProcessW(g_program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &m_process)) {
            ADD_FAILURE() << "cannot start velto.exe: error " << GetLastError();
            return;
        }
        WaitForInputIdle(m_process.hProcess, 10000);
        m_window = AwaitWindow(L"Velto");
    }
    ~VeltoProcess() {
        if (m_process.hProcess == nullptr) return;
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 99);
            WaitForSingleObject(m_process.hProcess, 10000);
        }
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    VeltoProcess(const VeltoProcess&) = delete;
    VeltoProcess& operator=(const VeltoProcess&) = delete;

    HWND Window() const { return m_window; }
    DWORD Id() const { return m_process.dwProcessId; }
    HWND Item(int id) const { return GetDlgItem(m_window, id); }

    /// The top-level window of this process with the title, once it is there; null if none.
    HWND AwaitWindow(const wchar_t* title) const {
        HWND found = nullptr;
        Await([&] {
            found = nullptr;
            for (HWND w = FindWindowW(nullptr, title); w != nullptr;
                 w = FindWindowExW(nullptr, w, nullptr, title)) {
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                if (pid == m_process.dwProcessId && IsWindowVisible(w)) found = w;
            }
            return found != nullptr;
        });
        return found;
    }

    /// The control with the keyboard focus in the program.
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(m_process.dwThreadId, &info);
        return info.hwndFocus;
    }

    /// Posts a key to the control with the focus, as the keyboard would (the dialog manager
    /// reads it from the program's queue).
    void Key(UINT message, WPARAM key, LPARAM flags = 0) const {
        PostMessageW(Focus(), message, key, flags | 1);
    }

    /// The exit status once the process has ended; -1 if it did not end in time.
    long AwaitExit() const {
        if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0) return -1;
        DWORD status = 0;
        GetExitCodeProcess(m_process.hProcess, &status);
        return static_cast<long>(status);
    }

    int AnglePosition() const {
        return static_cast<int>(SendMessageW(Item(IDC_SLIDER_ANGLE), TBM_GETPOS, 0, 0));
    }

private:
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

/// Pixels of the screen, 0xRRGGBB, row by row from the top.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    /// The pixel at p (relative to the captured area); 0xFFFFFFFF outside it.
    std::uint32_t At(POINT p) const {
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) return 0xFFFFFFFF;
        return pixels[static_cast<std::size_t>(p.y * width + p.x)] & 0xFFFFFF;
    }
};

/// What the screen shows in a width × height area with its top-left corner at `origin`.
ScreenPixels CaptureScreen(POINT origin, int width, int height) {
    ScreenPixels out;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    out.pixels.assign(first, first + width * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

/// The client area as the screen shows it.
ScreenPixels CaptureClient(HWND hWnd) {
    RECT client{};
    GetClientRect(hWnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hWnd, &origin);
    return CaptureScreen(origin, client.right, client.bottom);
}

// True when the left end of the window's caption, where Windows draws the small icon, has a
// pixel of pure red (0xFF0000, the icon's coupler point).
bool CaptionShowsRed(HWND hWnd) {
    RECT window{};
    GetWindowRect(hWnd, &window);
    POINT client{0, 0};
    ClientToScreen(hWnd, &client);
    const ScreenPixels caption =
        CaptureScreen(POINT{window.left, window.top}, 32, client.y - window.top);
    for (const std::uint32_t pixel : caption.pixels) {
        if ((pixel & 0xFFFFFF) == 0xFF0000) return true;
    }
    return false;
}

/// Where the window places its picture at a dpi: the inside of its frame (client pixels),
/// the logical origin (device pixels) and the scale of the picture.
struct PicturePlace {
    int dpi;
    RECT inside;
    POINT origin;
    double scale;
};

// The frame is the template's {7, 40, 330, 211} dialog units, laid out at MS Sans Serif's base
// units; its inside lies within its two-pixel lines and, at the top, below the middle of its
// caption line (8 dialog units, the font's height). The picture, kPictureExtent's 1554 x 983
// logical units with a pixel of slack on each side, fits in neither, so it is fitted: the
// width binds, and with the pens unscaled (19 logical units of reach across) the scale is
// (width - 2 pixels in logical units - 19) / (1554 - 19); it is centred, its scaled box
// running from 225 s - 15 to 1760 s + 4 across and from 75 s - 4 to 1050 s + 4 up.
constexpr PicturePlace kPlaces[] = {
    // 6 x 13: the frame at 11, 65 to 506, 408, its inside 13, 73 to 504, 406 (491 x 333); the
    // picture would be 587 x 372 pixels; scale 0.8305, origin (-51.0, 416.1) rounded.
    {96, {13, 73, 504, 406}, {-51, 416}, (489.0 * 254 / 96 - 19) / (1554 - 19)},
    // 9 x 20: the frame at 16, 100 to 759, 628, its inside 18, 112 to 757, 626 (739 x 514);
    // the picture would be 881 x 557; scale 0.8345, origin (-79.0, 635.1) rounded.
    {144, {18, 112, 757, 626}, {-79, 635}, (737.0 * 254 / 144 - 19) / (1554 - 19)},
};

/// The placement at the screen's dpi (the prefix's LogPixels, which velto.exe runs at too).
const PicturePlace& PlaceOnScreen() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    for (const PicturePlace& place : kPlaces) {
        if (place.dpi == dpi) return place;
    }
    ADD_FAILURE() << "no placement stated for " << dpi << " dpi";
    return kPlaces[0];
}

/// Where a model point lies in the client area: the picture's logical units at its scale
/// under MM_LOMETRIC with the placement's origin, mapped by GDI.
POINT JointInClient(HWND /*hWnd*/, Point joint) {
    const PicturePlace& place = PlaceOnScreen();
    HDC screen = GetDC(nullptr);
    SetMapMode(screen, MM_LOMETRIC);
    SetViewportOrgEx(screen, place.origin.x, place.origin.y, nullptr);
    const LogicalPoint logical = PictureLogical(joint.x, joint.y, place.scale);
    POINT p{logical.x, logical.y};
    LPtoDP(screen, &p, 1);
    SetMapMode(screen, MM_TEXT);
    SetViewportOrgEx(screen, 0, 0, nullptr);
    ReleaseDC(nullptr, screen);
    return p;
}

// The client area in pixels: the template's 402 × 258 dialog units at MS Sans Serif's base
// units.
struct ClientAt {
    int dpi;
    LONG width;
    LONG height;
};
constexpr ClientAt kClients[] = {{96, 603, 419}, {144, 905, 645}};

void ExpectWindowLaidOutAt(const VeltoProcess& velto, int dpi) {
    const ProgramDialog dialog = ProgramDialogTemplate(IDD_LINKAGE_DIALOG);
    EXPECT_EQ(dialog.cx, 402);
    EXPECT_EQ(dialog.cy, 258);
    RECT client{};
    GetClientRect(velto.Window(), &client);
    for (const ClientAt& want : kClients) {
        if (want.dpi != dpi) continue;
        EXPECT_EQ(client.right, want.width) << "at " << dpi << " dpi";
        EXPECT_EQ(client.bottom, want.height) << "at " << dpi << " dpi";
    }
}

// Every control where the template puts it, in pixels at MS Sans Serif's base units at dpi.
void ExpectControlsWhereTheTemplatePutsThem(const VeltoProcess& velto, int dpi) {
    const ProgramDialog dialog = ProgramDialogTemplate(IDD_LINKAGE_DIALOG);
    const SIZE base = MsSansSerifBaseUnits(dpi);
    HWND child = GetWindow(velto.Window(), GW_CHILD);
    for (const ProgramDialogItem& item : dialog.items) {
        SCOPED_TRACE(item.text + " " + std::to_string(item.id) + " at " + std::to_string(dpi));
        ASSERT_NE(child, nullptr);
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, velto.Window(), reinterpret_cast<POINT*>(&rect), 2);
        const RECT want = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, base);
        EXPECT_EQ(rect.left, want.left);
        EXPECT_EQ(rect.top, want.top);
        EXPECT_EQ(rect.right, want.right);
        EXPECT_EQ(rect.bottom, want.bottom);
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

// One setting of the sliders, put on the window with TBM_SETPOS (Len 1 and Len 2 first, as a
// user sets the lengths before turning), and its pose as the solver gives it.
struct SliderSetting {
    int angle;
    int len1;
    int len2;

    std::string Name() const {
        return "ANGLE " + std::to_string(angle) + ", LEN1 " + std::to_string(len1) + ", LEN2 " +
               std::to_string(len2);
    }
    LinkageState PutOn(const VeltoProcess& velto) const {
        SendMessageW(velto.Item(IDC_SLIDER_LEN1), TBM_SETPOS, TRUE, len1);
        SendMessageW(velto.Item(IDC_SLIDER_LEN2), TBM_SETPOS, TRUE, len2);
        SendMessageW(velto.Item(IDC_SLIDER_ANGLE), TBM_SETPOS, TRUE, angle);
        LinkageState pose;
        SolveLinkage(angle, static_cast<float>(len1), static_cast<float>(len2), pose);
        return pose;
    }
};

}  // namespace

TEST(VeltoWindow, HasItsTitleIconAndTheTemplatesSizeAtItsFont) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    EXPECT_EQ(WindowText(velto.Window()), L"Velto");
    // The caption shows the program icon at its left, with the coupler point's red square.
    // (It is looked for on the screen: Wine answers WM_GETICON from another process with 0.)
    EXPECT_TRUE(Await([&] { return CaptionShowsRed(velto.Window()); }));
    ExpectWindowLaidOutAt(velto, 96);
}

TEST(VeltoWindow, ControlsAreTheTemplatesInTabOrderWhereTheTemplatePutsThem) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    const ProgramDialog dialog = ProgramDialogTemplate(IDD_LINKAGE_DIALOG);
    HWND child = GetWindow(velto.Window(), GW_CHILD);
    for (const ProgramDialogItem& item : dialog.items) {
        SCOPED_TRACE(item.text + " " + std::to_string(item.id));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(ClassName(child), Wide(item.className));
        EXPECT_EQ(GetDlgCtrlID(child), item.id);
        if (item.className != "msctls_trackbar32") {
            EXPECT_EQ(WindowText(child), Wide(item.text));
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
    ExpectControlsWhereTheTemplatePutsThem(velto, 96);
    // Quit, the first tab stop, has the focus.
    EXPECT_EQ(velto.Focus(), velto.Item(IDOK));
}

TEST(VeltoWindow, TabMovesTheFocusThroughTheTabStopsInTemplateOrder) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    std::vector<int> stops;
    for (const ProgramDialogItem& item : ProgramDialogTemplate(IDD_LINKAGE_DIALOG).items) {
        if ((item.style & WS_TABSTOP) != 0) stops.push_back(item.id);
    }
    ASSERT_EQ(GetDlgCtrlID(velto.Focus()), stops.front());
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        const int want = stops[i % stops.size()];
        velto.Key(WM_KEYDOWN, VK_TAB);
        EXPECT_TRUE(Await([&] { return GetDlgCtrlID(velto.Focus()) == want; }))
            << "after " << i << " Tab(s) the focus is on " << GetDlgCtrlID(velto.Focus())
            << ", not " << want;
    }
}

TEST(VeltoWindow, StartTurnsTheCrankAndStopHaltsIt) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    const int start = velto.AnglePosition();
    SendMessageW(velto.Item(IDC_START), BM_CLICK, 0, 0);
    EXPECT_TRUE(Await([&] { return velto.AnglePosition() != start; }));
    SendMessageW(velto.Item(IDC_STOP), BM_CLICK, 0, 0);
    // Once Stop has been handled the angle keeps still over several ticks of 40 ms.
    int held = velto.AnglePosition();
    ASSERT_TRUE(Await([&] {
        const int now = velto.AnglePosition();
        const bool still = now == held;
        held = now;
        return still;
    }));
    // Five ticks and more, the angle checked throughout.
    const int stopped = velto.AnglePosition();
    EXPECT_TRUE(HoldsFor([&] { return velto.AnglePosition() == stopped; }, 200));
}

namespace {

// Each slider setting's pose drawn with its joints where the solver puts them, at the window's
// placement of the picture.
void ExpectJointsWhereTheSolverPutsThem(const VeltoProcess& velto) {
    static const SliderSetting kCases[] = {{90, 5, 20}, {200, 10, 25}, {0, 1, 20}, {450, 7, 23}};
    for (const SliderSetting& c : kCases) {
        SCOPED_TRACE(c.Name());
        const LinkageState pose = c.PutOn(velto);
        const Point joints[] = {pose.crankPivot, pose.crankPin, pose.rockerEnd, pose.couplerPoint,
                                pose.followerTip};
        // The next tick draws the pose: every joint's centre black, the drawing area's
        // top-left corner, which no link reaches, not.
        ScreenPixels picture;
        const bool drawn = Await([&] {
            picture = CaptureClient(velto.Window());
            for (const Point& joint : joints) {
                if (picture.At(JointInClient(velto.Window(), joint)) != 0) return false;
            }
            return true;
        });
        EXPECT_TRUE(drawn);
        for (const Point& joint : joints) {
            const POINT at = JointInClient(velto.Window(), joint);
            EXPECT_EQ(picture.At(at), 0u) << "(" << joint.x << ", " << joint.y << ") at pixel ("
                                          << at.x << ", " << at.y << ")";
        }
        const RECT area = PlaceOnScreen().inside;
        EXPECT_NE(picture.At(POINT{area.left + 4, area.top + 4}), 0u);
    }
}

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// While the crank turns at the longest crank (its pin reaching furthest left), nothing is
// drawn outside the frame's inside: there every pixel but the Angle slider's, which the
// animation moves, stays as it was, and none between the controls is black (the frame's lines
// are grey and white).
void ExpectNothingDrawnOutsideTheFrameWhileTurning(const VeltoProcess& velto) {
    const RECT inside = PlaceOnScreen().inside;
    std::vector<RECT> controls;
    RECT angleSlider{};
    for (HWND child = GetWindow(velto.Window(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, velto.Window(), reinterpret_cast<POINT*>(&rect), 2);
        if (GetDlgCtrlID(child) == IDC_SLIDER_ANGLE) angleSlider = rect;
        if ((GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX ||
            ClassName(child) != L"Button") {
            controls.push_back(rect);
        }
    }
    SendMessageW(velto.Item(IDC_SLIDER_LEN1), TBM_SETPOS, TRUE, 10);
    SendMessageW(velto.Item(IDC_SLIDER_LEN2), TBM_SETPOS, TRUE, 20);
    SendMessageW(velto.Item(IDC_SLIDER_ANGLE), TBM_SETPOS, TRUE, 0);
    // The first pose at these lengths drawn, then the crank set turning.
    LinkageState pose;
    SolveLinkage(0, 10, 20, pose);
    ASSERT_TRUE(Await([&] {
        return CaptureClient(velto.Window()).At(JointInClient(velto.Window(), pose.crankPin)) == 0;
    }));
    SendMessageW(velto.Item(IDC_START), BM_CLICK, 0, 0);
    const int startAngle = velto.AnglePosition();
    ASSERT_TRUE(Await([&] { return velto.AnglePosition() != startAngle; }));
    // What lies outside the frame once the click on Start has been drawn: the same twice.
    const auto outside = [&](const ScreenPixels& shot) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const POINT p{x, y};
                if (!Contains(inside, p) && !Contains(angleSlider, p)) pixels.push_back(shot.At(p));
            }
        }
        return pixels;
    };
    ScreenPixels first = CaptureClient(velto.Window());
    ASSERT_TRUE(Await([&] {
        const ScreenPixels now = CaptureClient(velto.Window());
        const bool settled = outside(now) == outside(first);
        first = now;
        return settled;
    }));
    std::string failure;
    int frames = 0;
    // About a crank turn at the starting speed: 3 degrees a tick, 120 ticks of 40 ms.
    HoldsFor(
        [&] {
            const ScreenPixels now = CaptureClient(velto.Window());
            ++frames;
            for (int y = 0; y < now.height && failure.empty(); ++y) {
                for (int x = 0; x < now.width && failure.empty(); ++x) {
                    const POINT p{x, y};
                    if (Contains(inside, p) || Contains(angleSlider, p)) continue;
                    const std::string at =
                        " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    if (now.At(p) != first.At(p)) failure = "changed while turning" + at;
                    const bool onControl =
                        std::any_of(controls.begin(), controls.end(),
                                    [&](const RECT& r) { return Contains(r, p); });
                    if (!onControl && now.At(p) == 0) failure = "black outside the frame" + at;
                }
            }
            return failure.empty();
        },
        4800);
    EXPECT_EQ(failure, "");
    EXPECT_GT(frames, 5);
    EXPECT_GT(velto.AnglePosition(), startAngle + 90) << "the crank did not turn far";
    SendMessageW(velto.Item(IDC_STOP), BM_CLICK, 0, 0);
}

}  // namespace

TEST(VeltoWindow, PictureHasTheJointsWhereTheSolverPutsThemForEachSliderSetting) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    ExpectJointsWhereTheSolverPutsThem(velto);
}

TEST(VeltoWindow, NothingIsDrawnOutsideTheFramesInsideWhileThePictureTurns) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    ExpectNothingDrawnOutsideTheFrameWhileTurning(velto);
}

TEST(VeltoWindow, AboutBoxIsModalOverTheRunningAnimationAndEnterClosesIt) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    SendMessageW(velto.Item(IDC_START), BM_CLICK, 0, 0);
    PostMessageW(velto.Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const HWND about = velto.AwaitWindow(L"About Velto");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(IsWindowEnabled(velto.Window()));
    EXPECT_EQ(WindowText(GetDlgItem(about, IDOK)), L"OK");
    const int before = velto.AnglePosition();
    EXPECT_TRUE(Await([&] { return velto.AnglePosition() != before; }))
        << "the animation stopped behind the About box";
    velto.Key(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(Await([&] { return !IsWindow(about); }));
    EXPECT_TRUE(Await([&] { return IsWindowEnabled(velto.Window()) != FALSE; }));
}

/// Sends a key press and release as the keyboard would, to the foreground window's thread.
void PressKey(WORD key) {
    INPUT input[2] = {};
    for (INPUT& i : input) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = key;
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
}

/// The open menu's window (class #32768), or null while no menu is open.
HWND OpenMenu() {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

/// The rows of an open menu's highlighted item, in pixels from the menu window's top; top -1
/// while none is. The menu's items are another process's, which Wine does not let this one
/// read, so the highlight is found on the screen by its colour (classic or flat menus).
struct MenuBand {
    int top = -1;
    int bottom = -1;
    int height = 0;  ///< the menu window's
};

MenuBand HighlightedItem(HWND menu) {
    RECT window{};
    GetWindowRect(menu, &window);
    const ScreenPixels shown = CaptureScreen(
        POINT{window.left, window.top}, window.right - window.left, window.bottom - window.top);
    const auto rgb = [](COLORREF c) {
        return std::uint32_t{GetRValue(c)} << 16 | std::uint32_t{GetGValue(c)} << 8 | GetBValue(c);
    };
    const std::uint32_t highlights[] = {rgb(GetSysColor(COLOR_HIGHLIGHT)),
                                        rgb(GetSysColor(COLOR_MENUHILIGHT))};
    MenuBand band;
    band.height = shown.height;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const std::uint32_t pixel = shown.At(POINT{x, y});
            if (pixel == highlights[0] || pixel == highlights[1]) {
                if (band.top < 0) band.top = y;
                band.bottom = y;
                break;
            }
        }
    }
    return band;
}

// The program's items below About, from the bottom (linkage_dlg.cpp appends them).
const char* const kItemsBelowAbout[] = {"Copy &Picture", "Show &Values", "&Label Points",
                                        "&Trace Coupler Point"};

/// Opens the window's system menu with Alt+Space and highlights the item `up` places above its
/// last with End and Up, each key's effect seen on the screen before the next key is pressed;
/// the menu's window and the highlighted rows into menu and band. The items are reached from
/// the bottom, as Wine's own "About Wine" shares the access key A of "About Velto..." and Wine
/// takes the first item with it.
void HighlightSystemMenuItem(const VeltoProcess& velto, int up, HWND& menu, MenuBand& band) {
    // Keys reach Wine's windows only while the pointer is over them: it rests on the window's
    // right end, clear of the system menu, which opens at the left, so that no mouse move
    // changes the menu's highlighted item.
    RECT window{};
    GetWindowRect(velto.Window(), &window);
    SetCursorPos(window.right - 8, (window.top + window.bottom) / 2);
    SetForegroundWindow(velto.Window());
    ASSERT_TRUE(Await([&] { return GetForegroundWindow() == velto.Window(); }));
    INPUT alt[4] = {};
    for (INPUT& i : alt) i.type = INPUT_KEYBOARD;
    alt[0].ki.wVk = VK_MENU;
    alt[1].ki.wVk = VK_SPACE;
    alt[2].ki.wVk = VK_SPACE;
    alt[2].ki.dwFlags = KEYEVENTF_KEYUP;
    alt[3].ki.wVk = VK_MENU;
    alt[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, alt, sizeof alt[0]);
    ASSERT_TRUE(Await([&] { return (menu = OpenMenu()) != nullptr; })) << "no system menu";
    PressKey(VK_END);
    // The last item's highlight reaches down to the menu's frame.
    ASSERT_TRUE(Await([&] {
        band = HighlightedItem(menu);
        return band.top >= 0 && band.bottom >= band.height - 8;
    })) << "End highlighted no last item (rows "
        << band.top << ".." << band.bottom << " of " << band.height << ")";
    for (int i = 0; i < up; ++i) {
        SCOPED_TRACE("Up " + std::to_string(i + 1));
        const int below = band.top;
        PressKey(VK_UP);
        ASSERT_TRUE(Await([&] {
            band = HighlightedItem(menu);
            return band.top >= 0 && band.bottom < below;
        })) << "the highlight stays at rows "
            << band.top << ".." << band.bottom;
    }
}

/// Closes the open menu with Esc.
void CloseMenu() {
    EXPECT_TRUE(Await([] {
        if (OpenMenu() != nullptr) PressKey(VK_ESCAPE);
        return Await([] { return OpenMenu() == nullptr; }, 1000);
    }));
}

TEST(VeltoWindow, SystemMenusAboutItemOpensTheAboutBox) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    HWND menu = nullptr;
    MenuBand band;
    HighlightSystemMenuItem(velto, static_cast<int>(std::size(kItemsBelowAbout)), menu, band);
    ASSERT_FALSE(HasFatalFailure());
    PressKey(VK_RETURN);
    const HWND about = velto.AwaitWindow(L"About Velto");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(Await([] { return OpenMenu() == nullptr; }));
    EXPECT_FALSE(IsWindowEnabled(velto.Window())) << "the About box is not modal";
    PostMessageW(about, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Await([&] { return !IsWindow(about); }));
    EXPECT_TRUE(Await([&] { return IsWindowEnabled(velto.Window()) != FALSE; }));
}

/// The drawing area's pixels as the screen shows them.
ScreenPixels CaptureDrawingArea(HWND hWnd) {
    const RECT area = PlaceOnScreen().inside;
    POINT origin{area.left, area.top};
    ClientToScreen(hWnd, &origin);
    return CaptureScreen(origin, area.right - area.left, area.bottom - area.top);
}

/// True when the system menu shows its Trace item with a check mark. Where this process may
/// read the menu (Windows), its state says; Wine lets no other process read a menu, so there
/// the item is highlighted in the open menu and its check-mark column looked at on the screen.
bool TraceItemChecked(const VeltoProcess& velto) {
    const UINT state =
        GetMenuState(GetSystemMenu(velto.Window(), FALSE), IDM_TRACE_COUPLER, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1)) return (state & MF_CHECKED) != 0;
    HWND menu = nullptr;
    MenuBand band;
    // Trace is the third item above the last (Copy Picture), over Label Points and Show Values.
    HighlightSystemMenuItem(velto, 3, menu, band);
    bool mark = false;
    if (!testing::Test::HasFatalFailure()) {
        RECT window{};
        GetWindowRect(menu, &window);
        const ScreenPixels shown = CaptureScreen(
            POINT{window.left, window.top}, window.right - window.left, window.bottom - window.top);
        const std::uint32_t highlight = shown.At(POINT{shown.width / 2, band.top});
        const int column = GetSystemMetrics(SM_CXMENUCHECK);
        for (int y = band.top; y <= band.bottom && !mark; ++y) {
            for (int x = 3; x < 3 + column && !mark; ++x) {
                mark = shown.At(POINT{x, y}) != highlight;
            }
        }
    }
    CloseMenu();
    return mark;
}

TEST(VeltoWindow, TraceCouplerPointDrawsTheCouplerPointsPathInBlueAndTakesItAway) {
    // RGB(0, 102, 204), velto-pose's colour for H's path, as the screen reads it.
    constexpr std::uint32_t kBlue = 0x0066CC;
    static const SliderSetting kCases[] = {{90, 5, 20}, {300, 10, 25}};
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    for (const SliderSetting& c : kCases) {
        SCOPED_TRACE(c.Name());
        const LinkageState pose = c.PutOn(velto);
        // The pose at these lengths, without the trace: no blue anywhere.
        ScreenPixels before;
        ASSERT_TRUE(Await([&] {
            before = CaptureClient(velto.Window());
            return before.At(JointInClient(velto.Window(), pose.couplerPoint)) == 0;
        }));
        const ScreenPixels area = CaptureDrawingArea(velto.Window());
        EXPECT_EQ(std::count(area.pixels.begin(), area.pixels.end(), kBlue), 0);
        // On: blue where the solver puts the coupler point over a crank turn, wherever no black
        // link or joint lies over it.
        // (The trace is drawn inside the drawing area; the path may leave it.)
        const RECT inside = PlaceOnScreen().inside;
        std::vector<POINT> path;
        for (int angle = 0; angle < kAnglePositionMax; angle += 24) {
            LinkageState at;
            SolveLinkage(angle, static_cast<float>(c.len1), static_cast<float>(c.len2), at);
            const POINT p = JointInClient(velto.Window(), at.couplerPoint);
            if (p.x > inside.left && p.x < inside.right - 1 && p.y > inside.top &&
                p.y < inside.bottom - 1) {
                path.push_back(p);
            }
        }
        ASSERT_GT(path.size(), 8u) << "the path lies outside the drawing area";
        PostMessageW(velto.Window(), WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
        ScreenPixels traced;
        const bool drawn = Await([&] {
            traced = CaptureClient(velto.Window());
            for (const POINT& p : path) {
                if (before.At(p) != 0 && traced.At(p) != kBlue) return false;
            }
            return true;
        });
        EXPECT_TRUE(drawn);
        for (const POINT& p : path) {
            EXPECT_EQ(traced.At(p), before.At(p) == 0 ? 0u : kBlue)
                << "at pixel (" << p.x << ", " << p.y << ")";
        }
        EXPECT_TRUE(TraceItemChecked(velto)) << "no check mark";
        // Off: the drawing area is the same pixels as before.
        PostMessageW(velto.Window(), WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
        EXPECT_TRUE(Await([&] { return CaptureClient(velto.Window()).pixels == before.pixels; }))
            << "the trace stays";
        EXPECT_FALSE(TraceItemChecked(velto)) << "a check mark";
    }
}

// The clipboard's CF_DIB as it lies there: 32-bit rows with their fourth byte, top row first.
struct ClipboardDib {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
};

ClipboardDib ReadClipboardDib() {
    ClipboardDib out;
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        if (const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data))) {
            out.bits = header->biBitCount;
            if (header->biBitCount == 32 && header->biCompression == BI_RGB) {
                out.width = header->biWidth;
                out.height = std::abs(header->biHeight);
                const auto* rows = reinterpret_cast<const std::uint32_t*>(
                    reinterpret_cast<const char*>(header) + header->biSize);
                out.pixels.resize(static_cast<std::size_t>(out.width * out.height));
                for (int y = 0; y < out.height; ++y) {
                    const int row = header->biHeight > 0 ? out.height - 1 - y : y;
                    for (int x = 0; x < out.width; ++x) {
                        out.pixels[static_cast<std::size_t>(y * out.width + x)] =
                            rows[row * out.width + x];
                    }
                }
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return out;
}

// The clipboard's enhanced metafile, its records counted by type as EnumEnhMetaFile plays them.
struct MetafileRecords {
    bool present = false;
    RECTL frame{};
    int lines = 0;     // EMR_LINETO
    int ellipses = 0;  // EMR_ELLIPSE
};

MetafileRecords ReadClipboardMetafile() {
    MetafileRecords out;
    if (!OpenClipboard(nullptr)) return out;
    if (auto* metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))) {
        out.present = true;
        ENHMETAHEADER header{};
        GetEnhMetaFileHeader(metafile, sizeof header, &header);
        out.frame = header.rclFrame;
        HDC screen = GetDC(nullptr);
        const RECT bounds{0, 0, 100, 100};
        EnumEnhMetaFile(
            screen, metafile,
            [](HDC hdc, HANDLETABLE* table, const ENHMETARECORD* record, int objects,
               LPARAM data) -> int {
                auto* records = reinterpret_cast<MetafileRecords*>(data);
                if (record->iType == EMR_LINETO) ++records->lines;
                if (record->iType == EMR_ELLIPSE) ++records->ellipses;
                PlayEnhMetaFileRecord(hdc, table, record, static_cast<UINT>(objects));
                return 1;
            },
            &out, &bounds);
        ReleaseDC(nullptr, screen);
    }
    CloseClipboard();
    return out;
}

// How many times text holds what.
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(VeltoWindow, CopyPicturePutsVeltoPosesPictureAsAnOpaqueBitmapAndAMetafile) {
    struct Case {
        const char* name;
        bool trace;
    };
    static const Case kCases[] = {{"the pose", false},
                                  {"the pose over the paths of H and K", true}};
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Posted in order: the trace is on before the copy is made.
        if (c.trace) PostMessageW(velto.Window(), WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        PostMessageW(velto.Window(), WM_SYSCOMMAND, IDM_COPY_PICTURE, 0);
        ASSERT_TRUE(Await([] { return IsClipboardFormatAvailable(CF_DIB) != FALSE; }))
            << "nothing on the clipboard";
        ASSERT_TRUE(Await([] { return IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE; }))
            << "no metafile beside the bitmap";
        // Twice the drawing area's pixels.
        const RECT area = PlaceOnScreen().inside;
        PictureRequest request;
        request.angle = velto.AnglePosition();
        request.len1 =
            static_cast<int>(SendMessageW(velto.Item(IDC_SLIDER_LEN1), TBM_GETPOS, 0, 0));
        request.len2 =
            static_cast<int>(SendMessageW(velto.Item(IDC_SLIDER_LEN2), TBM_GETPOS, 0, 0));
        request.width = 2 * (area.right - area.left);
        request.height = 2 * (area.bottom - area.top);
        request.trace = c.trace;
        const ClipboardDib copied = ReadClipboardDib();
        ASSERT_EQ(copied.bits, 32);
        ASSERT_EQ(copied.width, request.width);
        ASSERT_EQ(copied.height, request.height);
        // velto-pose's picture of the pose at that size (--png --size WxH [--trace] ANGLE LEN1
        // LEN2 draws it with this function on this port).
        const int dpi = pictureMapping(request.width, request.height).logicalDpi;
        CImageDC expected(request.width, request.height, kPictureBackground, 1.0, dpi);
        drawPosePicture(expected, request);
        std::size_t differ = 0;
        std::size_t transparent = 0;
        for (int y = 0; y < copied.height; ++y) {
            const std::uint32_t* row = expected.PixelRow(y);
            ASSERT_NE(row, nullptr);
            for (int x = 0; x < copied.width; ++x) {
                const std::uint32_t pixel =
                    copied.pixels[static_cast<std::size_t>(y * copied.width + x)];
                transparent += (pixel >> 24) != 0xFF ? 1 : 0;
                differ += (pixel & 0xFFFFFF) != (row[x] & 0xFFFFFF) ? 1 : 0;
            }
        }
        EXPECT_EQ(transparent, 0u) << "pixels whose fourth byte is not 255";
        EXPECT_EQ(differ, 0u) << "pixels unlike velto-pose's picture";
        // The metafile: velto-pose's SVG of the pose, one line record a polyline, one ellipse
        // a dot.
        CSvgDC svg(request.width, request.height, kPictureBackground, dpi);
        drawPosePicture(svg, request);
        std::string document;
        ASSERT_TRUE(svg.Finish(document));
        const MetafileRecords records = ReadClipboardMetafile();
        ASSERT_TRUE(records.present);
        EXPECT_GT(records.frame.right - records.frame.left, 0);
        EXPECT_GT(records.frame.bottom - records.frame.top, 0);
        EXPECT_EQ(records.lines, Occurrences(document, "<polyline"));
        EXPECT_EQ(records.ellipses, Occurrences(document, "<circle"));
        // 20 lines and 6 dots for the pose itself (at ANGLE 90, LEN1 5, LEN2 20); with the
        // paths of H and K, 679 lines.
        EXPECT_EQ(records.lines >= 300, c.trace) << records.lines;
        if (c.trace) PostMessageW(velto.Window(), WM_SYSCOMMAND, IDM_TRACE_COUPLER, 0);
    }
}

// The texts of the process's visible tip windows (the trackbars' value tips). They are
// found by enumeration: the program's common controls (version 6, by its manifest) register
// their classes under versioned names, which FindWindow in this process does not know.
std::vector<std::wstring> VisibleTips(DWORD process) {
    struct Search {
        DWORD process;
        std::vector<std::wstring> texts;
    } search{process, {}};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            const std::wstring name = ClassName(w);
            const std::wstring tips = TOOLTIPS_CLASSW;
            if (pid == s->process && IsWindowVisible(w) && name.size() >= tips.size() &&
                name.compare(name.size() - tips.size(), tips.size(), tips) == 0) {
                // Asked of the tip itself: GetWindowText reads another process's windows'
                // captions only.
                wchar_t text[80] = {};
                DWORD_PTR length = 0;
                SendMessageTimeoutW(w, WM_GETTEXT, 80, reinterpret_cast<LPARAM>(text),
                                    SMTO_ABORTIFHUNG, 5000, &length);
                s->texts.emplace_back(text);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.texts;
}

TEST(VeltoWindow, SliderMovedByAKeyShowsItsValueInATip) {
    struct Case {
        const char* name;
        int id;
        int divisor;  // the value is the position divided by it
    };
    static const Case kCases[] = {
        {"Angle in degrees", IDC_SLIDER_ANGLE, 1},
        {"Len 1 in model units", IDC_SLIDER_LEN1, 1},
        {"Len 2 in model units", IDC_SLIDER_LEN2, 1},
        {"Speed in degrees per tick", IDC_SLIDER_SPEED, kSpeedDivisor},
    };
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const HWND slider = velto.Item(c.id);
        // Home first, so that End moves the thumb.
        PostMessageW(slider, WM_KEYDOWN, VK_HOME, 1);
        PostMessageW(slider, WM_KEYDOWN, VK_END, 1);
        const auto maximum = SendMessageW(slider, TBM_GETRANGEMAX, 0, 0);
        ASSERT_TRUE(Await([&] { return SendMessageW(slider, TBM_GETPOS, 0, 0) == maximum; }));
        const std::wstring want = std::to_wstring(maximum / c.divisor);
        // Seen while the tip shows, for a while after the key.
        std::wstring seen;
        EXPECT_TRUE(Await([&] {
            for (const std::wstring& text : VisibleTips(velto.Id())) {
                if (text == want) return true;
                if (seen.find(L"[" + text + L"]") == std::wstring::npos) seen += L"[" + text + L"]";
            }
            return false;
        })) << "no tip says "
            << Utf8(want.c_str(), static_cast<int>(want.size()))
            << "; tips seen: " << Utf8(seen.c_str(), static_cast<int>(seen.size()));
    }
}

TEST(VeltoWindow, EscEnterAndAltF4EndTheProgramWithStatus0) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM key;
        LPARAM flags;
    };
    static const Case kCases[] = {
        {"Esc", WM_KEYDOWN, VK_ESCAPE, 0},
        {"Enter on Quit", WM_KEYDOWN, VK_RETURN, 0},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, LPARAM{1} << 29},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const VeltoProcess velto;
        ASSERT_NE(velto.Window(), nullptr);
        velto.Key(c.message, c.key, c.flags);
        EXPECT_EQ(velto.AwaitExit(), 0);
    }
}

TEST(VeltoWindow, ProgramCarriesTheVersionBlock) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(g_program.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(g_program.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const auto& v = kVersionBlock.fileVersion;
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD{v[0]} << 16 | v[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{v[2]} << 16 | v[3]);
    wchar_t* product = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904B0\\ProductVersion",
                               reinterpret_cast<void**>(&product), &length));
    EXPECT_EQ(std::wstring(product), Wide(kVersionBlock.Find("ProductVersion")));
}

// Run with the prefix's LogPixels at 144 (window_test.sh sets it for this test alone).
TEST(VeltoWindowAt144Dpi, IsLaidOutAtTheScreensResolution) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    ExpectWindowLaidOutAt(velto, 144);
    ExpectControlsWhereTheTemplatePutsThem(velto, 144);
}

TEST(VeltoWindowAt144Dpi, PictureHasTheJointsWhereTheSolverPutsThemInsideItsFrame) {
    const VeltoProcess velto;
    ASSERT_NE(velto.Window(), nullptr);
    ExpectJointsWhereTheSolverPutsThem(velto);
    ExpectNothingDrawnOutsideTheFrameWhileTurning(velto);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: velto_windows_window_tests VELTO.EXE [GoogleTest options]\n");
        return 2;
    }
    g_program = Wide(argv[1]);
    return RUN_ALL_TESTS();
}
