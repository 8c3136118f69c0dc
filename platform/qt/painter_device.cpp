#include "platform/qt/painter_device.h"

#include <QPaintEngine>
#include <QRegion>
#include <algorithm>

#include "platform/qt/device_context.h"
#include "platform/qt/icon_object.h"

namespace velto::qt {

namespace {

constexpr double kPixelCentre = 0.5;
constexpr double kStrokeBoundsSlack = 2.0;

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
    if (from == to) {
        // Qt strokes nothing for a zero-length line; a one-pixel pen draws nothing here
        // either, a wider one its round dot.
        if (m_appliedWidth > 1.0) m_painter->drawPoint(a);
        return;
    }
    m_painter->drawLine(a, b);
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
