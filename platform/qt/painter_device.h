// PainterDevice: strokes on a QPainter (a window being painted, or an image).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPen>
#include <array>

#include "platform/qt/device.h"

namespace velto::qt {

/// Strokes a device context's lines, dots and icons on a QPainter; with no painter it draws
/// nothing (the device of a paint that has no window paint behind it).
///
/// Device pixel (i, j) of the framework is the square from (i, j) to (i + 1, j + 1) in the
/// painter's coordinates, so lines are stroked through pixel centres, (x + 0.5, y + 0.5),
/// in floating point with antialiasing: a one-pixel line covers exactly one row or column
/// and a dot is centred on its pixel, at any device pixel ratio. Rectangles and icons cover
/// whole pixels from their corner.
class PainterDevice : public Device {
public:
    PainterDevice() = default;
    /// Draws on painter (null: nothing), which must outlive the device's use.
    explicit PainterDevice(QPainter* painter) { attach(painter); }
    ~PainterDevice() override;
    PainterDevice(const PainterDevice&) = delete;
    PainterDevice& operator=(const PainterDevice&) = delete;

    /// Starts drawing on painter (null: nothing), noting the painter state it changes.
    void attach(QPainter* painter);
    /// Gives the painter back with the pen and hints it had at attach.
    void detach();

    void line(const DeviceContext& dc, QPoint from, QPoint to) override;
    bool icon(const DeviceContext& dc, QPoint topLeft, HICON icon) override;
    void fill(const QRect& deviceRect, QColor color) override;

private:
    void applyPen(const DeviceContext& dc);
    /// True when a stroke from a to b (painter coordinates) with the applied pen cannot touch
    /// the region the painter's paint event repaints.
    bool missesPaintRegion(QPointF a, QPointF b) const;
    /// Strokes a line, or a dot when a equals b, with painter's pen.
    static void stroke(QPainter& painter, QPointF a, QPointF b);

    // Strokes repeated from paint to paint (the supports, a mechanism standing still) are
    // drawn from their remembered pixels; the same pixels, without stroker and rasteriser.
    struct StrokeMask {
        QPointF a, b;
        double width = 0;
        COLORREF color = 0;
        int lastPaint = -1000;
        QImage image;  ///< the stroke alone on transparent pixels; null until remembered
        QPoint at;
    };
    /// Draws the stroke from a remembered mask when it was seen in a recent paint (making
    /// the mask the second time); false when it must be stroked.
    bool drawRememberedStroke(QPointF a, QPointF b);
    void rememberStroke(StrokeMask& mask);
    std::array<StrokeMask, 48> m_masks;
    int m_paintSerial = 0;

    QPainter* m_painter = nullptr;
    QPen m_savedPen;
    QPainter::RenderHints m_savedHints;
    // The pen last given to the painter, so unchanged strokes change nothing.
    PenObject m_appliedPen;
    double m_appliedWidth = -1.0;
    // QPens built before: building one allocates, and a window's paints use the same few
    // pens every time (a pooled context keeps its device from one paint to the next).
    struct CachedPen {
        COLORREF color = 0;
        double width = -1.0;
        QPen pen;
    };
    std::array<CachedPen, 4> m_penCache;
    std::size_t m_nextCachedPen = 0;
};

}  // namespace velto::qt
