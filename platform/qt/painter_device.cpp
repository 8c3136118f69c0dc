#include "platform/qt/painter_device.h"

#include <QImage>
#include <QPaintEngine>
#include <QRegion>
#include <algorithm>

#include "platform/qt/device_context.h"
#include "platform/qt/icon_object.h"

namespace velto::qt {

namespace {

constexpr double kPixelCentre = 0.5;
constexpr double kStrokeBoundsSlack = 2.0;
// A stroke seen in one of this many paints before is drawn from its remembered pixels; the
// Angle slider's own repaint comes between two ticks' paints.
constexpr int kStrokeMemory = 2;

QColor ToQColor(COLORREF c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

QPointF PixelCentre(QPointF device) {
    return device + QPointF(kPixelCentre, kPixelCentre);
}

}  // namespace

PainterDevice::~PainterDevice() {
    detach();
}

void PainterDevice::attach(QPainter* painter) {
    detach();
    m_painter = painter;
    m_appliedWidth = -1.0;
    if (m_painter == nullptr) return;
    ++m_paintSerial;
    m_savedPen = m_painter->pen();
    m_savedHints = m_painter->renderHints();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
}

void PainterDevice::detach() {
    if (m_painter == nullptr) return;
    m_painter->setPen(m_savedPen);
    m_painter->setRenderHints(m_savedHints, true);
    m_painter->setRenderHints(~m_savedHints, false);
    m_painter = nullptr;
}

void PainterDevice::applyPen(const DeviceContext& dc) {
    const double width = dc.penWidthInPixels();
    if (dc.pen() == m_appliedPen && width == m_appliedWidth) return;
    m_appliedPen = dc.pen();
    m_appliedWidth = width;
    const auto cached = std::find_if(m_penCache.begin(), m_penCache.end(), [&](const CachedPen& c) {
        return c.color == m_appliedPen.color && c.width == width;
    });
    if (cached != m_penCache.end()) {
        m_painter->setPen(cached->pen);
        return;
    }
    CachedPen& slot = m_penCache[m_nextCachedPen];
    m_nextCachedPen = (m_nextCachedPen + 1) % m_penCache.size();
    slot.color = m_appliedPen.color;
    slot.width = width;
    // Round ends and joins: a zero-length stroke of a wide pen is then a disc as wide as it.
    slot.pen = QPen(ToQColor(slot.color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_painter->setPen(slot.pen);
}

bool PainterDevice::missesPaintRegion(QPointF a, QPointF b) const {
    const QPaintEngine* engine = m_painter->paintEngine();
    if (engine == nullptr) return false;
    const QRegion region = engine->systemClip();
    if (region.isEmpty()) return false;
    // Round caps reach half the pen's width past the ends; antialiasing a pixel further.
    const double reach = m_appliedWidth / 2 + kStrokeBoundsSlack;
    QRectF bounds = QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach);
    if (m_painter->hasClipping()) bounds &= m_painter->clipBoundingRect();
    const QRect device = m_painter->deviceTransform().mapRect(bounds).toAlignedRect();
    return !region.boundingRect().intersects(device);
}

void PainterDevice::line(const DeviceContext& dc, QPoint from, QPoint to) {
    if (m_painter == nullptr) return;
    applyPen(dc);
    const QPointF a = PixelCentre(dc.toDevice(from));
    const QPointF b = from == to ? a : PixelCentre(dc.toDevice(to));
    // A stroke wholly outside the region being repainted changes no pixel: skip the stroker
    // and the rasteriser (a slider's repaint would otherwise stroke the whole scene again).
    if (missesPaintRegion(a, b)) return;
    // Qt strokes nothing for a zero-length line; a one-pixel pen draws nothing here either, a
    // wider one its round dot.
    if (from == to && m_appliedWidth <= 1.0) return;
    if (drawRememberedStroke(a, b)) return;
    stroke(*m_painter, a, b);
}

void PainterDevice::stroke(QPainter& painter, QPointF a, QPointF b) {
    if (a == b) {
        painter.drawPoint(a);
    } else {
        painter.drawLine(a, b);
    }
}

bool PainterDevice::drawRememberedStroke(QPointF a, QPointF b) {
    // The coverage a stroke leaves is a function of its device position alone; only where
    // painter and device pixels coincide is a remembered one laid down unchanged.
    if (m_painter->deviceTransform().type() != QTransform::TxNone) return false;
    StrokeMask* vacant = nullptr;
    for (StrokeMask& mask : m_masks) {
        const bool recent = mask.lastPaint >= m_paintSerial - kStrokeMemory;
        if (recent && mask.a == a && mask.b == b && mask.width == m_appliedWidth &&
            mask.color == m_appliedPen.color) {
            if (mask.image.isNull()) {
                if (mask.lastPaint == m_paintSerial) return false;
                rememberStroke(mask);
                if (mask.image.isNull()) return false;
            }
            mask.lastPaint = m_paintSerial;
            m_painter->drawImage(mask.at, mask.image);
            return true;
        }
        if (!recent && vacant == nullptr) vacant = &mask;
    }
    if (vacant != nullptr) {
        *vacant = StrokeMask{a, b, m_appliedWidth, m_appliedPen.color, m_paintSerial, {}, {}};
    }
    return false;
}

void PainterDevice::rememberStroke(StrokeMask& mask) {
    // Stroked onto transparent pixels at its own device position, the stroke's pixels are
    // its colour weighted by its coverage; laid over a picture with source-over they give
    // exactly what stroking onto that picture gives.
    const QPaintDevice* device = m_painter->device();
    const QRect deviceRect(0, 0, device->width(), device->height());
    const double reach = mask.width / 2 + kStrokeBoundsSlack;
    const QRect box =
        QRectF(mask.a, mask.b).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect() &
        deviceRect;
    if (box.isEmpty()) return;
    // Only as large as the stroke needs, its origin still the device's.
    QImage scratch(box.right() + 1, box.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(m_painter->pen());
        stroke(painter, mask.a, mask.b);
    }
    mask.image = scratch.copy(box);
    mask.at = box.topLeft();
}

bool PainterDevice::icon(const DeviceContext& dc, QPoint topLeft, HICON icon) {
    const IconObject* object = IconObject::fromHandle(icon);
    if (object == nullptr) return false;
    if (m_painter == nullptr) return true;
    constexpr int size = IconObject::kStandardSize;
    m_painter->drawImage(QRectF(dc.toDevice(topLeft), QSizeF(size, size)), object->image(size));
    return true;
}

void PainterDevice::fill(const QRect& deviceRect, QColor color) {
    if (m_painter == nullptr) return;
    m_painter->fillRect(deviceRect, color);
}

}  // namespace velto::qt
