#include "platform/image_dc.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

#include "platform/qt/device_context.h"
#include "platform/qt/painter_device.h"

struct CImageDC::Impl {
    Impl(CDC* owner, int width, int height, COLORREF background, double dpr, int logicalDpi)
        : image(static_cast<int>(std::lround(width * dpr)),
                static_cast<int>(std::lround(height * dpr)), QImage::Format_RGB32),
          dc(device, logicalDpi) {
        // The ratio makes the painter work in device pixels while the image holds dpr times
        // as many: geometry is stroked at full resolution, not scaled up afterwards.
        image.setDevicePixelRatio(dpr);
        image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        painter.begin(&image);
        device.attach(&painter);
        dc.setOwner(owner);
    }
    ~Impl() {
        device.detach();
        painter.end();
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    QImage image;
    QPainter painter;
    velto::qt::PainterDevice device;
    velto::qt::DeviceContext dc;
};

CImageDC::CImageDC(int width, int height, COLORREF background, double devicePixelRatio,
                   int logicalDpi)
    : m_impl(std::make_unique<Impl>(this, width, height, background,
                                    devicePixelRatio > 0 ? devicePixelRatio : 1.0, logicalDpi)) {
    m_hDC = m_impl->dc.handle();
}

CImageDC::~CImageDC() {
    m_hDC = nullptr;
}

COLORREF CImageDC::GetPixel(int x, int y) const {
    const QImage& image = m_impl->image;
    if (!image.valid(x, y)) return RGB(0, 0, 0);
    const QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

BOOL CImageDC::SavePng(const char* path) const {
    if (path == nullptr || *path == '\0') return FALSE;
    // QSaveFile writes a temporary file beside the target and renames it over the target
    // on commit; a failed write removes the temporary, so no partial file is left.
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly)) return FALSE;
    if (!m_impl->image.save(&file, "PNG")) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit() ? TRUE : FALSE;
}

BOOL CImageDC::EncodePng(std::string& bytes) const {
    bytes.clear();
    // A null image or an inactive painter means the pixels were never drawn.
    if (m_impl->image.isNull() || !m_impl->painter.isActive()) return FALSE;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !m_impl->image.save(&buffer, "PNG")) return FALSE;
    bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return TRUE;
}

const std::uint32_t* CImageDC::PixelRow(int y) const {
    // Format_RGB32 holds each pixel as one 32-bit 0xffRRGGBB word.
    static_assert(sizeof(QRgb) == sizeof(std::uint32_t));
    return reinterpret_cast<const std::uint32_t*>(m_impl->image.constScanLine(y));
}

int CImageDC::PixelWidth() const {
    return m_impl->image.width();
}

int CImageDC::PixelHeight() const {
    return m_impl->image.height();
}
