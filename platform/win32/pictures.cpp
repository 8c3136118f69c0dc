// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The boundary's pictures on the Win32 port: images (image_context.h: GDI, PNG by WIC) and
// SVG documents (document_context.h). Apart from the device contexts, so that a program that
// draws no picture (velto.exe) links neither WIC nor COM.
//
// Sections: pictures; held messages.
#include <windows.h>

#include <cstdint>
#include <string>

#include "document_context.h"
#include "image_context.h"
#include "picture_context.h"
#include "toolkit.h"

namespace velto::toolkit {

namespace {

/// The picture context of the given kind behind hDC, or null.
template <typename Context>
Context* PictureOf(HDC hDC) {
    return dynamic_cast<Context*>(win32::PictureContext::Find(hDC));
}

/// Encodes or finishes a picture of the given kind into bytes; false, bytes cleared, for a
/// context of another kind.
template <typename Context>
bool HandOut(HDC hDC, std::string& bytes, bool (Context::*give)(std::string&)) {
    Context* picture = PictureOf<Context>(hDC);
    if (picture == nullptr) {
        bytes.clear();
        return false;
    }
    return (picture->*give)(bytes);
}

}  // namespace

// Pictures ---------------------------------------------------------------------------------------

HDC CreateImageContext(int width, int height, COLORREF background, double devicePixelRatio,
                       int logicalDpi) {
    return win32::PictureContext::Keep(
        win32::ImageContext::Create(width, height, background, devicePixelRatio, logicalDpi));
}

HDC CreateDocumentContext(int width, int height, COLORREF background, int logicalDpi,
                          const char* title) {
    return win32::PictureContext::Keep(
        win32::DocumentContext::Create(width, height, background, logicalDpi, title));
}

bool GetImageSize(HDC hDC, int* width, int* height) {
    const auto* image = PictureOf<win32::ImageContext>(hDC);
    if (width != nullptr) *width = image != nullptr ? image->Width() : 0;
    if (height != nullptr) *height = image != nullptr ? image->Height() : 0;
    return image != nullptr;
}

const std::uint32_t* GetImageRow(HDC hDC, int y) {
    auto* image = PictureOf<win32::ImageContext>(hDC);
    return image != nullptr ? image->Row(y) : nullptr;
}

bool EncodeImagePng(HDC hDC, std::string& bytes) {
    return HandOut(hDC, bytes, &win32::ImageContext::EncodePng);
}

bool FinishDocument(HDC hDC, std::string& bytes) {
    return HandOut(hDC, bytes, &win32::DocumentContext::Finish);
}

bool DeleteDC(HDC hDC) {
    return win32::PictureContext::Delete(hDC);
}

// Held messages ----------------------------------------------------------------------------------

// GDI and WIC report failures by their results and write nothing to stderr, so there is
// nothing to hold back on Windows.
void HoldMessages(MessageCollector /*collect*/, void* /*context*/) {}

void ReleaseHeldOutput(MessageCollector /*collect*/, void* /*context*/) {}

void EndHoldingMessages() {}

}  // namespace velto::toolkit
