// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "document_context.h"

#include <algorithm>
#include <cmath>

namespace velto::win32 {

namespace {

// A device pixel's centre: the SVG's user units put pixel (i, j) at (i, j) to (i + 1, j + 1).
constexpr double kPixelCentre = 0.5;

}  // namespace

std::unique_ptr<DocumentContext> DocumentContext::Create(int width, int height, COLORREF background,
                                                         int logicalDpi, const char* title) {
    if (width <= 0 || height <= 0 || logicalDpi <= 0) return nullptr;
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<DocumentContext> document(
        new DocumentContext(width, height, logicalDpi, title));
    if (document->Handle() == nullptr) return nullptr;
    // The background is written before any stroke so that it lies beneath them all, and is kept as
    // well for Metafile to paint.
    document->m_writer.Background(background);
    document->m_background = background;
    return document;
}

DocumentContext::DocumentContext(int width, int height, int logicalDpi, const char* title)
    : PictureContext(1.0, logicalDpi),
      m_writer(width, height, logicalDpi, title != nullptr ? title : ""),
      m_width(width),
      m_height(height),
      m_title(title != nullptr ? title : "") {}

// Each stroke is recorded twice, in the SVG writer and in m_strokes, from which Metafile later
// replays it. The start point is GDI's current position, read before MoveToEx replaces it.
bool DocumentContext::LineTo(int x, int y) {
    POINT from{};
    if (GetCurrentPositionEx(Handle(), &from) == FALSE ||
        ::MoveToEx(Handle(), x, y, nullptr) == FALSE) {
        return false;
    }
    // Tested after the move, so the current position still follows calls made once the document
    // has ended.
    if (m_finished) return true;
    SvgPoint a;
    SvgPoint b;
    ToDevice(from.x, from.y, a.x, a.y);
    ToDevice(x, y, b.x, b.y);
    // A line from device pixel (3, 4) starts at (3.5, 4.5) in the SVG.
    a = {a.x + kPixelCentre, a.y + kPixelCentre};
    b = {b.x + kPixelCentre, b.y + kPixelCentre};
    const double width = PenWidth();
    // The logical ends are compared, not the device ones, so a line that the mapping shrinks below
    // a pixel is still written as a line.
    if (from.x != x || from.y != y) {
        m_writer.Line(a, b, width, PenColor());
        m_strokes.push_back({a, b, width, PenColor(), false});
    } else if (width > 1.0) {
        // As GDI draws a wide pen's zero-length line: a round dot; a thin pen's draws nothing.
        m_writer.Dot(a, width, PenColor());
        m_strokes.push_back({a, a, width, PenColor(), true});
    }
    return true;
}

bool DocumentContext::Finish(std::string& bytes) {
    // From here on LineTo adds no strokes, which keeps m_strokes the same drawing as the finished
    // document.
    m_finished = true;
    bytes = m_writer.Finish();
    return !bytes.empty();
}

HENHMETAFILE DocumentContext::Metafile() const {
    // The frame in 0.01 mm: the page's pixels as the screen shows them.
    HDC screen = GetDC(nullptr);
    // Millimetres times 100 over the pixel count: on a screen 1920 pixels and 480 mm wide, a
    // 960-pixel page gets 960 * 48000 / 1920 = 24000, that is 240 mm.
    const RECT frame{
        0, 0,
        MulDiv(m_width, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES)),
        MulDiv(m_height, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES))};
    ReleaseDC(nullptr, screen);
    // The description: the application, a NUL, the title, two NULs.
    std::wstring description = L"Velto";
    description.push_back(L'\0');
    const int titleLength = MultiByteToWideChar(CP_UTF8, 0, m_title.c_str(), -1, nullptr, 0);
    // The length counts the terminator, so 1 means an empty title; "Plan" gives 5 and a string of
    // 4 characters.
    if (titleLength > 1) {
        std::wstring title(static_cast<std::size_t>(titleLength - 1), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, m_title.c_str(), -1, title.data(), titleLength);
        description += title;
    }
    // This is the first of the two closing NULs; c_str() supplies the second.
    description.push_back(L'\0');
    HDC hdc = CreateEnhMetaFileW(nullptr, nullptr, &frame, description.c_str());
    if (hdc == nullptr) return nullptr;
    // Sixteenths of a pixel keep the SVG's unrounded centres and widths.
    constexpr int kSubpixels = 16;
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    // Window and viewport cover the same page, so 16 logical units make one device pixel.
    SetWindowExtEx(hdc, m_width * kSubpixels, m_height * kSubpixels, nullptr);
    SetViewportExtEx(hdc, m_width, m_height, nullptr);
    // Converts device pixels to the nearest sixteenth: 3.5 becomes 56.
    const auto at = [](double v) { return static_cast<int>(std::lround(v * kSubpixels)); };
    HBRUSH background = CreateSolidBrush(m_background);
    const RECT page{0, 0, m_width * kSubpixels, m_height * kSubpixels};
    FillRect(hdc, &page, background);
    ::DeleteObject(background);
    for (const Stroke& stroke : m_strokes) {
        // A stroke thinner than half a sixteenth would round to 0, so the width is held to at
        // least one unit.
        const int width = std::max(1, at(stroke.width));
        if (stroke.dot) {
            HBRUSH brush = CreateSolidBrush(stroke.color);
            const HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
            // With no outline pen, the filled ellipse alone sets the dot's size: a width of 3
            // pixels is 48 units, so r is 24.
            const HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
            const int r = width / 2;
            Ellipse(hdc, at(stroke.a.x) - r, at(stroke.a.y) - r, at(stroke.a.x) + r,
                    at(stroke.a.y) + r);
            ::SelectObject(hdc, oldPen);
            ::SelectObject(hdc, oldBrush);
            ::DeleteObject(brush);
            continue;
        }
        const LOGBRUSH brush{BS_SOLID, stroke.color, 0};
        // A geometric pen takes its width in logical units, so it scales with the mapping, and it
        // can have the round ends that a cosmetic pen lacks.
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                static_cast<DWORD>(width), &brush, 0, nullptr);
        // The old pen is put back before the new one is deleted, because GDI does not delete a pen
        // still selected into a DC.
        const HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        ::MoveToEx(hdc, at(stroke.a.x), at(stroke.a.y), nullptr);
        ::LineTo(hdc, at(stroke.b.x), at(stroke.b.y));
        ::SelectObject(hdc, oldPen);
        ::DeleteObject(pen);
    }
    // Closing ends the recording, invalidates hdc and yields the metafile's handle, or null on
    // failure.
    return CloseEnhMetaFile(hdc);
}

}  // namespace velto::win32
