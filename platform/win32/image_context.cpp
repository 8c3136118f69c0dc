// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "image_context.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velto::win32 {

namespace {

// A DIB's 32-bit pixel is B, G, R and a byte GDI leaves alone or clears; the boundary's rows
// have 0xff there.
constexpr std::uint32_t kOpaque = 0xff000000;

/// Releases a COM interface at the end of its scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    // A copy would hold the same pointer and release it a second time, so copying is ruled out.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (m_p != nullptr) m_p->Release();
    }
    Interface* operator->() const { return m_p; }
    Interface* get() const { return m_p; }
    // Hands out the pointer's address without releasing what it holds, so each ComPtr is filled
    // once at most; a second fill would leak the first interface.
    Interface** out() { return &m_p; }
    void** outVoid() { return reinterpret_cast<void**>(&m_p); }

private:
    Interface* m_p = nullptr;
};

/// COM for this thread while it lives, unless the thread had it already.
class ComScope {
public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        // S_FALSE (COM already set up in this model) counts as success and must be balanced too;
        // RPC_E_CHANGED_MODE took no reference, so nothing is given back for it.
        if (SUCCEEDED(m_result)) CoUninitialize();
    }
    // RPC_E_CHANGED_MODE: COM is there already, in the other threading model.
    bool Usable() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

// The rows as WIC's PNG encoder takes them: 24-bit B, G, R, so the PNG has no alpha channel.
std::vector<BYTE> BgrRows(const std::uint32_t* bits, int width, int height, UINT stride) {
    // The vector starts zeroed, so the padding bytes at the end of a row stay 0.
    std::vector<BYTE> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = bits + static_cast<std::size_t>(y) * width;
        BYTE* to = rows.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            // The pixel's low byte is blue: 0xff112233 becomes the bytes 33, 22, 11, and the top
            // byte is dropped.
            to[3 * x] = static_cast<BYTE>(from[x]);
            to[3 * x + 1] = static_cast<BYTE>(from[x] >> 8);
            to[3 * x + 2] = static_cast<BYTE>(from[x] >> 16);
        }
    }
    return rows;
}

// Encodes into a stream in global memory, then copies that memory to bytes, which is written only
// once everything else has succeeded. The ComScope is declared before the interfaces so that it is
// destroyed after them: they must be released while COM is still up.
bool EncodeWithWic(const std::uint32_t* bits, int width, int height, std::string& bytes) {
    const ComScope com;
    if (!com.Usable()) return false;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    // The order matters: each call uses what an earlier one made, and the first failure skips the
    // rest.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.outVoid())) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
        FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.out(), nullptr)) ||
        FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
        return false;
    }
    // The encoder may answer with another format it prefers; then these rows would not fit.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        return false;
    }
    // Rounds a row up to a multiple of 4 bytes: width 5 gives 15 + 3 = 18, cut to 16; width 4
    // stays at 12.
    const UINT stride = (static_cast<UINT>(width) * 3 + 3) & ~3u;
    std::vector<BYTE> rows = BgrRows(bits, width, height, stride);
    // The frame is committed before the encoder, whose commit completes the PNG in the stream.
    if (FAILED(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(rows.size()),
                                  rows.data())) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
        return false;
    }
    // The length comes from the stream, since the memory block behind it may be larger than the
    // data.
    STATSTG status{};
    HGLOBAL memory = nullptr;
    if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) ||
        FAILED(GetHGlobalFromStream(stream.get(), &memory))) {
        return false;
    }
    const void* encoded = GlobalLock(memory);
    if (encoded == nullptr) return false;
    // The stream frees its memory when released (the TRUE above), so the bytes are copied out
    // here.
    bytes.assign(static_cast<const char*>(encoded),
                 static_cast<std::size_t>(status.cbSize.QuadPart));
    GlobalUnlock(memory);
    return true;
}

}  // namespace

std::unique_ptr<ImageContext> ImageContext::Create(int width, int height, COLORREF background,
                                                   double devicePixelRatio, int logicalDpi) {
    // Written as !(ratio > 0) so that a NaN is turned away as well.
    if (width <= 0 || height <= 0 || !(devicePixelRatio > 0) || logicalDpi <= 0) return nullptr;
    // Kept as doubles until the limit is checked, so that an oversized product is refused instead
    // of overflowing an int: 30000 × 20000 at ratio 1 needs 2400000000 bytes, over 2147483647.
    const double physicalWidth = std::round(width * devicePixelRatio);
    const double physicalHeight = std::round(height * devicePixelRatio);
    // GDI's bitmaps have 32-bit sides and sizes.
    if (physicalWidth < 1 || physicalHeight < 1 ||
        physicalWidth * physicalHeight * 4 > 0x7fffffff) {
        return nullptr;
    }
    std::unique_ptr<ImageContext> image(new ImageContext(static_cast<int>(physicalWidth),
                                                         static_cast<int>(physicalHeight),
                                                         devicePixelRatio, logicalDpi));
    // The constructor reports failure only by leaving these null.
    if (image->Handle() == nullptr || image->m_bits == nullptr) return nullptr;
    // A COLORREF has red in its low byte, the pixel has blue there: RGB(0x11, 0x22, 0x33) is
    // 0x00332211 and becomes 0xff112233.
    const std::uint32_t fill = kOpaque | static_cast<std::uint32_t>(GetRValue(background)) << 16 |
                               static_cast<std::uint32_t>(GetGValue(background)) << 8 |
                               GetBValue(background);
    // 32-bit rows need no padding, so the image is one unbroken run of width × height pixels.
    std::fill_n(
        image->m_bits,
        static_cast<std::size_t>(image->m_width) * static_cast<std::size_t>(image->m_height), fill);
    return image;
}

ImageContext::ImageContext(int width, int height, double devicePixelRatio, int logicalDpi)
    : PictureContext(devicePixelRatio, logicalDpi), m_width(width), m_height(height) {
    if (Handle() == nullptr) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down: row 0 is the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The pixel memory belongs to the bitmap: m_bits is valid until the destructor deletes it.
    m_bitmap = CreateDIBSection(Handle(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_bitmap == nullptr) return;
    m_bits = static_cast<std::uint32_t*>(bits);
    m_oldBitmap = ::SelectObject(Handle(), m_bitmap);
}

// Runs before the base destructor deletes the DC. The old bitmap is selected back first because
// GDI does not delete a bitmap that is still selected.
ImageContext::~ImageContext() {
    if (m_bitmap == nullptr) return;
    ::SelectObject(Handle(), m_oldBitmap);
    ::DeleteObject(m_bitmap);
}

// The coordinates are logical; the DC's own mapping, set by PictureContext, scales them to
// physical pixels.
bool ImageContext::LineTo(int x, int y) {
    return ::LineTo(Handle(), x, y) != FALSE;
}

// Points into the live bitmap, not a copy: later drawing shows through it, and it must not outlive
// the image.
const std::uint32_t* ImageContext::Row(int y) {
    if (y < 0 || y >= m_height) return nullptr;
    // GDI may still hold drawing back from the bits.
    GdiFlush();
    std::uint32_t* row = m_bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
    // GDI drawing may have cleared the top byte, so it is set again each time a row is asked for.
    for (int x = 0; x < m_width; ++x) row[x] |= kOpaque;
    return row;
}

bool ImageContext::EncodePng(std::string& bytes) {
    bytes.clear();
    // The encoder reads m_bits directly, so pending drawing must land first. The top bytes need no
    // repair here, as BgrRows drops them.
    GdiFlush();
    if (EncodeWithWic(m_bits, m_width, m_height, bytes)) return true;
    bytes.clear();
    return false;
}

}  // namespace velto::win32
