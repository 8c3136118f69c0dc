// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// PictureDevice: what a device context draws on when it is no window: an offscreen image, an
// SVG document, a test's recording. The framework's CDC keeps the drawing state and tells its
// device every change that took effect, in logical units; the device maps and strokes the way
// a window's context does (CDC's mapping), or records. The image and the SVG document, with
// their encoders, are the picture code of a port (CreateImageDevice, CreateSvgDevice).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "win_types.h"

namespace velto {

/// A pen as a device sees it: style (PS_SOLID), width in logical units (0: one device pixel),
/// colour.
struct PenAttributes {
    int style = 0;
    int width = 0;
    COLORREF color = 0;
    bool operator==(const PenAttributes&) const = default;
};

/// The far side of a device context that is no window. Every device starts in MM_TEXT with
/// its origin at (0, 0), the current position there and the stock pen (solid, black, width 0).
class PictureDevice {
public:
    virtual ~PictureDevice() = default;

    /// The mapping mode is now mode (MM_TEXT or MM_LOMETRIC).
    virtual void SetMapMode(int mode) = 0;
    /// Logical (0, 0) now lies at device pixel origin.
    virtual void SetViewportOrg(toolkit::Point origin) = 0;
    /// pen is selected now.
    virtual void SelectPen(const PenAttributes& pen) = 0;
    /// The current position moved to a logical point without drawing.
    virtual void MoveTo(toolkit::Point to) = 0;
    /// A line in the selected pen from the current position to a logical point, which becomes
    /// the current position; a zero-length line with a pen wider than a pixel is a round dot.
    virtual void LineTo(toolkit::Point to) = 0;
    /// An icon at its standard size with its top-left corner at a logical point; false for a
    /// handle that is no icon.
    virtual bool DrawIcon(toolkit::Point topLeft, HICON icon) = 0;
    /// The toolkit's device context on this device, when the port has one (an image is a memory
    /// context on Win32), for messages that carry a context (WM_ICONERASEBKGND); else null.
    virtual HDC Context() const { return nullptr; }
};

/// An offscreen image of device pixels times a device pixel ratio.
class ImageDevice : public PictureDevice {
public:
    /// Physical size of the image.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    /// Row y (0 at the top) of physical pixels with everything drawn so far, each 0xffRRGGBB;
    /// valid until more is drawn or the device goes. y must lie inside the image.
    virtual const std::uint32_t* PixelRow(int y) = 0;
    /// The image encoded as PNG; false (bytes cleared) when it could not be made or encoded.
    virtual bool EncodePng(std::string& bytes) = 0;
};

/// An SVG document, one user unit per device pixel.
class SvgDevice : public PictureDevice {
public:
    /// Ends the drawing and hands out the document; false (bytes cleared) when it could not be
    /// made. Drawing after it changes nothing.
    virtual bool Finish(std::string& bytes) = 0;
};

/// A width × height image (times devicePixelRatio physical pixels) filled with background,
/// mapping MM_LOMETRIC at logicalDpi. Needs no display.
std::unique_ptr<ImageDevice> CreateImageDevice(int width, int height, COLORREF background,
                                               double devicePixelRatio, int logicalDpi);
/// An SVG page of width × height device pixels filled with background, mapping MM_LOMETRIC at
/// logicalDpi, with the given title. Needs no display.
std::unique_ptr<SvgDevice> CreateSvgDevice(int width, int height, COLORREF background,
                                           int logicalDpi, const std::string& title);

/// What receives a message of the picture code while messages are held: one line of text.
using MessageCollector = void (*)(void* context, const char* line);

/// From now on the toolkit's warnings and information (not its debug lines) go to collect instead
/// of stderr, and what is written to stderr meanwhile (libpng writes there itself) is held. A
/// fatal message still ends the process, after what was held has gone to collect. Not nested.
void HoldMessages(MessageCollector collect, void* context);
/// Gives stderr back and passes each line written to it meanwhile to collect. Once per
/// HoldMessages.
void ReleaseHeldOutput(MessageCollector collect, void* context);
/// The toolkit's messages go where they went before HoldMessages.
void EndHoldingMessages();

}  // namespace velto
