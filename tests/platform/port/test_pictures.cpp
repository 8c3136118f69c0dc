// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The test port's pictures (toolkit.h's section of them): an image or a document is a context
// like a paint's, whose drawing is recorded in Calls() as a paint's is. An image holds its
// background and encodes no PNG; a document is the list of the calls made on its context.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "test_port.h"
#include "test_port_contexts.h"
#include "toolkit.h"

namespace velto::testport {

namespace {

// Keeps one entry for each picture beside the context that the port's common drawing functions
// work on. Creating a picture makes the context first and files the entry under its handle;
// drawing then goes through the same calls as a paint's and leaves only lines in the record.
// Finishing a document picks its lines out of that record once and keeps them, so clearing the
// record earlier shortens the document. Deleting drops both the entry and the context.
struct Picture {
    bool document = false;
    int width = 0;  // an image's physical pixels
    int height = 0;
    std::vector<std::uint32_t> row;
    bool finished = false;
    std::string bytes;
};

// Allocated once and never deleted, so a picture destroyed during static destruction at exit still
// finds the map.
std::map<HDC, Picture>& Pictures() {
    static auto* const pictures = new std::map<HDC, Picture>();
    return *pictures;
}

Picture* PictureOf(HDC hDC) {
    const auto found = Pictures().find(hDC);
    return found != Pictures().end() ? &found->second : nullptr;
}

Picture* ImageOf(HDC hDC) {
    Picture* picture = PictureOf(hDC);
    return picture != nullptr && !picture->document ? picture : nullptr;
}

// Six digits at least, so a colour keeps its leading zero: RGB(1, 2, 3) gives 0x030201.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", value);
    return text;
}

// The drawing calls on the document's context in Calls(), since it was made (or since the calls
// were last cleared).
std::string CallsOn(HDC hDC) {
    // The spaces on both sides make the match exact: " 1 " is not found in a call on context 12.
    const std::string name = " " + HandleName(hDC) + " ";
    const std::vector<std::string>& calls = Calls();
    // Searched from the end because handle numbers are reused: an earlier document may have had
    // the same number, and only the calls after the latest creation belong to this one. With no
    // creation line left, first reaches 0 and the whole record is read.
    std::size_t first = calls.size();
    while (first > 0 && !calls[first - 1].starts_with("CreateDocumentContext" + name)) --first;
    std::string lines;
    for (std::size_t i = first; i < calls.size(); ++i) {
        const std::string& call = calls[i];
        const std::size_t space = call.find(' ');
        if (space == std::string::npos || call.compare(space, name.size(), name) != 0) continue;
        const std::string what = call.substr(0, space);
        for (const char* drawing :
             {"SetMapMode", "SetViewportOrgEx", "MoveToEx", "LineTo", "SelectObject", "DrawIcon"}) {
            if (what == drawing) lines += call + "\n";
        }
    }
    return lines;
}

}  // namespace

}  // namespace velto::testport

namespace velto::toolkit {

using testport::AddCall;
using testport::HandleName;

HDC CreateImageContext(int width, int height, COLORREF background, double devicePixelRatio,
                       int logicalDpi) {
    if (width <= 0 || height <= 0) return nullptr;
    const HDC hDC = testport::NewContext();
    testport::Picture& image = testport::Pictures()[hDC];
    // Indexing the map returns an existing entry if the handle already has one, so it is reset
    // before use.
    image = {};
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rounded to the nearest pixel, halves upwards: 3 wide at a ratio of 1.5 is 4.5 and becomes 5.
    image.width = static_cast<int>(std::lround(width * ratio));
    image.height = static_cast<int>(std::lround(height * ratio));
    image.row.assign(static_cast<std::size_t>(image.width),
                     0xFF000000u | (GetRValue(background) << 16) | (GetGValue(background) << 8) |
                         GetBValue(background));
    AddCall("CreateImageContext " + HandleName(hDC) + " " + std::to_string(width) + " " +
            std::to_string(height) + " " + testport::Hex(background) + " " +
            std::to_string(logicalDpi));
    return hDC;
}

HDC CreateDocumentContext(int width, int height, COLORREF background, int logicalDpi,
                          const char* title) {
    if (width <= 0 || height <= 0) return nullptr;
    const HDC hDC = testport::NewContext();
    AddCall("CreateDocumentContext " + HandleName(hDC) + " " + std::to_string(width) + " " +
            std::to_string(height) + " " + testport::Hex(background) + " " +
            std::to_string(logicalDpi) + (title != nullptr && *title != '\0' ? " " : "") +
            (title != nullptr ? title : ""));
    testport::Picture& document = testport::Pictures()[hDC];
    document = {};
    document.document = true;
    return hDC;
}

bool GetImageSize(HDC hDC, int* width, int* height) {
    const testport::Picture* image = testport::ImageOf(hDC);
    if (width != nullptr) *width = image != nullptr ? image->width : 0;
    if (height != nullptr) *height = image != nullptr ? image->height : 0;
    return image != nullptr;
}

const std::uint32_t* GetImageRow(HDC hDC, int y) {
    const testport::Picture* image = testport::ImageOf(hDC);
    if (image == nullptr || y < 0 || y >= image->height) return nullptr;
    // Nothing is ever painted into an image here, so one stored row of background serves for every
    // y in range.
    return image->row.data();
}

bool EncodeImagePng(HDC /*hDC*/, std::string& bytes) {
    bytes.clear();
    return false;
}

bool FinishDocument(HDC hDC, std::string& bytes) {
    testport::Picture* document = testport::PictureOf(hDC);
    if (document == nullptr || !document->document) {
        bytes.clear();
        return false;
    }
    // The lines are gathered only the first time. Later calls return the same bytes, whatever was
    // drawn since, and add no second FinishDocument line.
    if (!document->finished) {
        document->finished = true;
        document->bytes = testport::CallsOn(hDC);
        AddCall("FinishDocument " + HandleName(hDC));
    }
    bytes = document->bytes;
    return true;
}

bool DeleteDC(HDC hDC) {
    // Erasing the entry is also the test for a picture: a paint's context has none, so it is
    // refused and left alive. The name can still be recorded after the context is forgotten, as it
    // comes from the handle's bits.
    if (testport::Pictures().erase(hDC) == 0) return false;
    testport::ForgetContext(hDC);
    AddCall("DeleteDC " + HandleName(hDC));
    return true;
}

void HoldMessages(MessageCollector /*collect*/, void* /*context*/) {
    AddCall("HoldMessages");
}

void ReleaseHeldOutput(MessageCollector /*collect*/, void* /*context*/) {
    AddCall("ReleaseHeldOutput");
}

void EndHoldingMessages() {
    AddCall("EndHoldingMessages");
}

}  // namespace velto::toolkit
