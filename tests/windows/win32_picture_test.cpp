// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// The Win32 port's pictures against what the boundary promises, in-process: an image context
// of the asked size and background, MM_LOMETRIC mapped at the context's logical DPI and
// device pixel ratio (not the screen's), wide pens with round ends and a zero-length line as
// a dot, rows read back as 0xffRRGGBB, the PNG that WIC encodes decoded again by WIC; a
// document context writing what SvgWriter writes for the same strokes in device pixels.
#include <gtest/gtest.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "svg_writer.h"
#include "toolkit.h"

namespace toolkit = velto::toolkit;

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kInk = 0xff102030;  // RGB(0x10, 0x20, 0x30) read back
constexpr COLORREF kInkColor = RGB(0x10, 0x20, 0x30);

/// Where a logical point lands: the context's DPI and ratio, the viewport origin in device
/// pixels, and the physical pixel the port must put it on.
struct MappingCase {
    const char* name;
    int logicalDpi;
    double ratio;
    int originX, originY;
    int logicalX, logicalY;
    int pixelX, pixelY;
};

// 254 logical units are an inch: logicalDpi device pixels, y up; ratio physical pixels each.
const MappingCase kMappingCases[] = {
    {"96 dpi, an inch right and up", 96, 1.0, 20, 150, 254, 254, 116, 54},
    {"96 dpi, the origin itself", 96, 1.0, 85, 415, 0, 0, 85, 415},
    {"225 dpi, 0.4 inch right and down", 225, 1.0, 100, 100, 127, -127, 212, 212},
    {"48 dpi, far right", 48, 1.0, 0, 200, 2540, 0, 480, 200},
    {"96 dpi at ratio 2", 96, 2.0, 20, 150, 254, 254, 232, 108},
};

class ImageContext : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_hDC != nullptr) {
            EXPECT_TRUE(toolkit::DeleteDC(m_hDC));
        }
    }
    HDC Make(int width, int height, double ratio, int dpi) {
        m_hDC = toolkit::CreateImageContext(width, height, kBackground, ratio, dpi);
        return m_hDC;
    }
    std::uint32_t Pixel(int x, int y) const { return toolkit::GetImageRow(m_hDC, y)[x]; }

    HDC m_hDC = nullptr;
};

// A zero-length line with a wide pen: a round dot as wide as the pen.
void Dot(HDC hDC, int x, int y, int width) {
    const HPEN pen = toolkit::CreatePen(PS_SOLID, width, kInkColor);
    const HGDIOBJ old = toolkit::SelectObject(hDC, pen);
    toolkit::MoveToEx(hDC, x, y, nullptr);
    toolkit::LineTo(hDC, x, y);
    toolkit::SelectObject(hDC, old);
    toolkit::DeleteObject(pen);
}

std::string PngOf(HDC hDC) {
    std::string png;
    EXPECT_TRUE(toolkit::EncodeImagePng(hDC, png));
    return png;
}

/// The PNG decoded by WIC: its size and its pixels as 0xffRRGGBB, row by row.
struct Decoded {
    UINT width = 0;
    UINT height = 0;
    std::vector<std::uint32_t> pixels;
};

Decoded DecodePng(const std::string& png) {
    Decoded out;
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    std::string bytes = png;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(bytes.data()),
                                               static_cast<DWORD>(bytes.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(frame->GetSize(&out.width, &out.height)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom))) {
        out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
        if (FAILED(converter->CopyPixels(nullptr, out.width * 4,
                                         static_cast<UINT>(out.pixels.size() * 4),
                                         reinterpret_cast<BYTE*>(out.pixels.data())))) {
            out.pixels.clear();
        }
    }
    for (IUnknown* object :
         std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory}) {
        if (object != nullptr) object->Release();
    }
    return out;
}

TEST_F(ImageContext, HasTheAskedSizeTimesTheRatioFilledWithTheBackground) {
    ASSERT_NE(Make(30, 20, 1.5, 96), nullptr);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(toolkit::GetImageSize(m_hDC, &width, &height));
    EXPECT_EQ(width, 45);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(Pixel(0, 0), kWhite);
    EXPECT_EQ(Pixel(44, 29), kWhite);
    EXPECT_EQ(toolkit::GetImageRow(m_hDC, 30), nullptr);
    EXPECT_EQ(toolkit::GetImageRow(m_hDC, -1), nullptr);
    EXPECT_TRUE(toolkit::IsDeviceContext(m_hDC));
}

TEST_F(ImageContext, CannotBeMadeWithoutArea) {
    EXPECT_EQ(toolkit::CreateImageContext(0, 10, kBackground, 1.0, 96), nullptr);
    EXPECT_EQ(toolkit::CreateImageContext(10, -1, kBackground, 1.0, 96), nullptr);
    EXPECT_EQ(toolkit::CreateImageContext(10, 10, kBackground, 0.0, 96), nullptr);
    int width = -1;
    int height = -1;
    EXPECT_FALSE(toolkit::GetImageSize(nullptr, &width, &height));
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(toolkit::DeleteDC(nullptr));
}

TEST_F(ImageContext, MapsLoMetricAtItsOwnLogicalDpiAndRatio) {
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Make(500, 450, c.ratio, c.logicalDpi), nullptr);
        EXPECT_EQ(toolkit::SetMapMode(m_hDC, MM_LOMETRIC), MM_TEXT);
        toolkit::Point previous{-1, -1};
        ASSERT_TRUE(toolkit::SetViewportOrgEx(m_hDC, c.originX, c.originY, &previous));
        EXPECT_EQ(previous.x, 0);
        EXPECT_EQ(previous.y, 0);
        // A dot 2 mm wide: at 48 dpi still nearly four pixels.
        Dot(m_hDC, c.logicalX, c.logicalY, 20);
        EXPECT_EQ(Pixel(c.pixelX, c.pixelY), kInk);
        // Nothing 3 mm away.
        const int away = static_cast<int>(30 * c.logicalDpi * c.ratio / 254);
        EXPECT_EQ(Pixel(c.pixelX - away, c.pixelY), kWhite);
        EXPECT_EQ(Pixel(c.pixelX, c.pixelY - away), kWhite);
        EXPECT_TRUE(toolkit::DeleteDC(m_hDC));
        m_hDC = nullptr;
    }
}

TEST_F(ImageContext, WidePensHaveRoundEndsAndAZeroLengthLineIsADot) {
    ASSERT_NE(Make(200, 100, 1.0, 254), nullptr);  // a logical unit is a pixel, y up
    toolkit::SetMapMode(m_hDC, MM_LOMETRIC);
    toolkit::SetViewportOrgEx(m_hDC, 0, 100, nullptr);
    const HPEN pen = toolkit::CreatePen(PS_SOLID, 21, kInkColor);
    const HGDIOBJ old = toolkit::SelectObject(m_hDC, pen);
    toolkit::MoveToEx(m_hDC, 50, 50, nullptr);
    ASSERT_TRUE(toolkit::LineTo(m_hDC, 150, 50));
    // The line 21 pixels wide from x 50 to 150 at row 50; its ends are half circles.
    EXPECT_EQ(Pixel(100, 50 - 9), kInk) << "the line is not 21 px wide";
    EXPECT_EQ(Pixel(100, 50 + 9), kInk) << "the line is not 21 px wide";
    EXPECT_EQ(Pixel(100, 50 - 13), kWhite);
    EXPECT_EQ(Pixel(150 + 8, 50), kInk) << "no round end";
    EXPECT_EQ(Pixel(150 + 8, 50 - 8), kWhite) << "a square end, not a round one";
    EXPECT_EQ(Pixel(150 + 13, 50), kWhite);
    // A dot, 21 px across, at (20, 80) device.
    toolkit::MoveToEx(m_hDC, 20, 20, nullptr);
    ASSERT_TRUE(toolkit::LineTo(m_hDC, 20, 20));
    EXPECT_EQ(Pixel(20, 80), kInk) << "a zero-length line drew nothing";
    EXPECT_EQ(Pixel(20 + 8, 80), kInk);
    EXPECT_EQ(Pixel(20 + 8, 80 - 8), kWhite) << "the dot is square";
    toolkit::SelectObject(m_hDC, old);
    toolkit::DeleteObject(pen);
}

TEST_F(ImageContext, MapModeAndOriginTellWhatTheyReplace) {
    ASSERT_NE(Make(100, 100, 2.0, 96), nullptr);
    EXPECT_EQ(toolkit::SetMapMode(m_hDC, MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(toolkit::SetMapMode(m_hDC, 8), 0) << "MM_ANISOTROPIC is not the boundary's";
    EXPECT_EQ(toolkit::SetMapMode(m_hDC, MM_TEXT), MM_LOMETRIC);
    toolkit::SetViewportOrgEx(m_hDC, 7, 9, nullptr);
    toolkit::Point previous{};
    toolkit::SetViewportOrgEx(m_hDC, 0, 0, &previous);
    EXPECT_EQ(previous.x, 7) << "the origin is in device pixels, not physical ones";
    EXPECT_EQ(previous.y, 9);
    // MM_TEXT at ratio 2: a device pixel is two physical ones.
    Dot(m_hDC, 20, 10, 4);
    EXPECT_EQ(Pixel(40, 20), kInk);
    EXPECT_EQ(Pixel(20, 10), kWhite);
}

TEST_F(ImageContext, EncodesItsPixelsAsAPngThatWicDecodesToTheSamePixels) {
    ASSERT_NE(Make(64, 40, 1.0, 96), nullptr);
    toolkit::SetMapMode(m_hDC, MM_LOMETRIC);
    toolkit::SetViewportOrgEx(m_hDC, 0, 40, nullptr);
    Dot(m_hDC, 80, 50, 30);
    const std::string png = PngOf(m_hDC);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // IHDR: bit depth 8, colour type 2 (RGB, no alpha), as the Linux build writes.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(static_cast<int>(png[24]), 8);
    EXPECT_EQ(static_cast<int>(png[25]), 2);
    const Decoded decoded = DecodePng(png);
    ASSERT_EQ(decoded.width, 64u);
    ASSERT_EQ(decoded.height, 40u);
    ASSERT_EQ(decoded.pixels.size(), 64u * 40u);
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        const std::uint32_t* row = toolkit::GetImageRow(m_hDC, y);
        for (int x = 0; x < 64; ++x) {
            differing += decoded.pixels[static_cast<std::size_t>(y) * 64 + x] != row[x];
            inked += row[x] == kInk;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 20) << "the dot is missing";
}

TEST_F(ImageContext, EncodesNothingForAnotherContext) {
    std::string png = "old";
    EXPECT_FALSE(toolkit::EncodeImagePng(nullptr, png));
    EXPECT_TRUE(png.empty());
}

TEST(DocumentContext, WritesTheStrokesSvgWriterWritesAtTheMappedPixelCentres) {
    constexpr COLORREF kPaper = RGB(250, 250, 240);
    const HDC hDC = toolkit::CreateDocumentContext(300, 200, kPaper, 127, "Strokes & dots");
    ASSERT_NE(hDC, nullptr);
    int width = -1;
    EXPECT_FALSE(toolkit::GetImageSize(hDC, &width, nullptr)) << "a document is no image";
    EXPECT_EQ(toolkit::GetImageRow(hDC, 0), nullptr);
    // At 127 dpi half a logical unit is a pixel, y up from the origin at (10, 190).
    EXPECT_EQ(toolkit::SetMapMode(hDC, MM_LOMETRIC), MM_TEXT);
    toolkit::SetViewportOrgEx(hDC, 10, 190, nullptr);
    const HPEN wide = toolkit::CreatePen(PS_SOLID, 30, kInkColor);
    const HGDIOBJ old = toolkit::SelectObject(hDC, wide);
    toolkit::MoveToEx(hDC, 0, 0, nullptr);
    EXPECT_TRUE(toolkit::LineTo(hDC, 101, 60));
    EXPECT_TRUE(toolkit::LineTo(hDC, 101, 60));  // a dot at the line's end
    toolkit::SelectObject(hDC, old);
    // The stock pen is a pixel wide: its line is one, its zero-length line nothing.
    EXPECT_TRUE(toolkit::LineTo(hDC, 200, 60));
    EXPECT_TRUE(toolkit::LineTo(hDC, 200, 60));
    std::string document;
    ASSERT_TRUE(toolkit::FinishDocument(hDC, document));
    toolkit::DeleteObject(wide);
    EXPECT_TRUE(toolkit::DeleteDC(hDC));

    velto::SvgWriter writer(300, 200, 127, "Strokes & dots");
    writer.Background(kPaper);
    writer.Line({10.5, 190.5}, {61.0, 160.5}, 15.0, kInkColor);
    writer.Dot({61.0, 160.5}, 15.0, kInkColor);
    writer.Line({61.0, 160.5}, {110.5, 160.5}, 1.0, RGB(0, 0, 0));
    EXPECT_EQ(document, writer.Finish());

    std::string none = "old";
    EXPECT_FALSE(toolkit::FinishDocument(nullptr, none));
    EXPECT_TRUE(none.empty());
}

TEST(DocumentContext, CannotBeMadeWithoutArea) {
    EXPECT_EQ(toolkit::CreateDocumentContext(0, 10, kBackground, 96, ""), nullptr);
    EXPECT_EQ(toolkit::CreateDocumentContext(10, 0, kBackground, 96, nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int result = RUN_ALL_TESTS();
    CoUninitialize();
    return result;
}
