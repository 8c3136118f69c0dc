// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The boundary's pictures (toolkit.h) on this port: an image context over an OffscreenImage,
// a document context over an SvgDocument, each drawn through its DeviceContext.
#include <memory>
#include <new>

#include "picture/offscreen_image.h"
#include "picture/svg_document.h"
#include "toolkit.h"

namespace velto::toolkit {

using qt::OffscreenImage;
using qt::Picture;
using qt::SvgDocument;

namespace {

OffscreenImage* ImageOf(HDC hDC) {
    // The cast also turns a null picture or a document into null, so callers need only one test.
    return dynamic_cast<OffscreenImage*>(Picture::fromHandle(hDC));
}

}  // namespace

HDC CreateImageContext(int width, int height, COLORREF background, double devicePixelRatio,
                       int logicalDpi) {
    if (width <= 0 || height <= 0) return nullptr;
    // A ratio that is zero, negative or NaN becomes 1.0. With 100 × 50 and a ratio of 1.5 the
    // image holds 150 × 75 physical pixels, the size GetImageSize reports.
    auto image = std::make_unique<OffscreenImage>(
        width, height, background, devicePixelRatio > 0 ? devicePixelRatio : 1.0, logicalDpi);
    // An image the toolkit could not allocate is a null one.
    if (image->isNull()) return nullptr;
    // The caller now owns the picture through its handle alone; DeleteDC finds it again and frees
    // it.
    return image.release()->handle();
}

HDC CreateDocumentContext(int width, int height, COLORREF background, int logicalDpi,
                          const char* title) {
    if (width <= 0 || height <= 0) return nullptr;
    // A null title becomes an empty one, since a std::string must not be built from a null
    // pointer.
    return (new SvgDocument(width, height, background, logicalDpi, title != nullptr ? title : ""))
        ->handle();
}

bool GetImageSize(HDC hDC, int* width, int* height) {
    OffscreenImage* image = ImageOf(hDC);
    // Either output may be null; on failure those given are set to 0.
    if (width != nullptr) *width = image != nullptr ? image->pixelWidth() : 0;
    if (height != nullptr) *height = image != nullptr ? image->pixelHeight() : 0;
    return image != nullptr;
}

// Here y counts physical rows. Reading a row first replays pending drawing, and the pointer leads
// into the image's own pixels, so it must not be used after DeleteDC.
const std::uint32_t* GetImageRow(HDC hDC, int y) {
    OffscreenImage* image = ImageOf(hDC);
    if (image == nullptr || y < 0 || y >= image->pixelHeight()) return nullptr;
    return image->pixelRow(y);
}

bool EncodeImagePng(HDC hDC, std::string& bytes) {
    OffscreenImage* image = ImageOf(hDC);
    if (image == nullptr) {
        bytes.clear();
        return false;
    }
    return image->encodePng(bytes);
}

// Fails, with bytes cleared, for an image's handle as well as for an unknown one.
bool FinishDocument(HDC hDC, std::string& bytes) {
    auto* document = dynamic_cast<SvgDocument*>(Picture::fromHandle(hDC));
    if (document == nullptr) {
        bytes.clear();
        return false;
    }
    document->finish(bytes);
    return true;
}

bool DeleteDC(HDC hDC) {
    Picture* picture = Picture::fromHandle(hDC);
    // The virtual destructor frees the derived picture and takes it off the live list, which is
    // how fromHandle stops finding it. Deleting null does nothing.
    delete picture;
    return picture != nullptr;
}

}  // namespace velto::toolkit
