#include "platform/image_dc.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

#include "platform/qt/device_context.h"
#include "platform/qt/display_list.h"
#include "platform/qt/display_list_device.h"

struct CImageDC::Impl {
    Impl(CDC* owner, int width, int height, COLORREF background, double dpr, int logicalDpi)
        : image(static_cast<int>(std::lround(width * dpr)),
                static_cast<int>(std::lround(height * dpr)), QImage::Format_RGB32),
          device(&pending),
          dc(device, logicalDpi) {
        // The ratio makes the painter work in device pixels while the image holds dpr times
        // as many: geometry is stroked at full resolution, not scaled up afterwards.
        image.setDevicePixelRatio(dpr);
        image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        dc.setOwner(owner);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Draws what was recorded since the last read into the image, the way a window replays
    // its paint.
    const QImage& drawn() {
        if (!pending.empty()) {
            QPainter painter(&image);
            pending.replay(painter, QRegion(0, 0, image.width(), image.height()));
            pending.clear();
        }
        return image;
    }

    QImage image;
    velto::qt::DisplayList pending;
    velto::qt::DisplayListDevice device;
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
    const QImage& image = m_impl->drawn();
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
    if (!m_impl->drawn().save(&file, "PNG")) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit() ? TRUE : FALSE;
}

int CImageDC::PixelWidth() const {
    return m_impl->image.width();
}

int CImageDC::PixelHeight() const {
    return m_impl->image.height();
}
