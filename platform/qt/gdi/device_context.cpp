// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "gdi/device_context.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "gdi/pen_pool.h"
#include "handle_table.h"
#include "paint/display_list_device.h"

namespace velto::qt {

namespace {

// 0.1 mm per logical unit: 254 units to the inch.
constexpr double kLometricUnitsPerInch = 254.0;

using ContextHandles = HandleTable<DeviceContext, HDC, HandleKind::DeviceContext>;

// What X servers and Qt's offscreen platform report, used when there is no screen at all.
constexpr int kDefaultLogicalDpi = 96;

// What a discarding context draws on.
DisplayListDevice& NowhereDevice() {
    static DisplayListDevice device(nullptr);
    return device;
}

ContextHandles& Handles() {
    // Never destroyed: contexts of static objects may go after it would have.
    static auto* const handles = new ContextHandles();
    return *handles;
}

}  // namespace

DeviceContext::DeviceContext(Device& device, int logicalDpi)
    : m_device(device),
      m_logicalDpi(logicalDpi > 0 ? logicalDpi : 96),
      m_mapMode(MM_TEXT),
      m_penHandle(PenPool::instance().stockPen()),
      m_pen(*PenPool::instance().find(m_penHandle)),
      m_handle(Handles().add(this)) {}

DeviceContext::~DeviceContext() {
    Handles().remove(m_handle);
}

DeviceContext* DeviceContext::fromHandle(HDC hDC) {
    return Handles().find(hDC);
}

int DeviceContext::setMapMode(int mode) {
    if (mode != MM_TEXT && mode != MM_LOMETRIC) return 0;
    const int previous = m_mapMode;
    m_mapMode = mode;
    m_device.mapModeChanged(mode);
    return previous;
}

QPoint DeviceContext::setViewportOrigin(QPoint origin) {
    const QPoint previous = m_origin;
    m_origin = origin;
    m_device.viewportOriginChanged(origin);
    return previous;
}

HPEN DeviceContext::selectPen(HPEN pen) {
    const PenObject* object = PenPool::instance().find(pen);
    if (object == nullptr) return nullptr;
    const HPEN previous = m_penHandle;
    m_penHandle = pen;
    // A copy: the context keeps drawing with this pen even if its handle is deleted early.
    m_pen = *object;
    m_device.penSelected(m_pen);
    return previous;
}

QPoint DeviceContext::moveTo(QPoint to) {
    const QPoint previous = m_position;
    m_position = to;
    m_device.movedTo(to);
    return previous;
}

void DeviceContext::lineTo(QPoint to) {
    const QPoint from = m_position;
    m_position = to;
    m_device.line(*this, from, to);
}

bool DeviceContext::drawIcon(QPoint topLeft, HICON icon) {
    return m_device.icon(*this, topLeft, icon);
}

void DeviceContext::fill(const QRect& deviceRect, QColor color) {
    m_device.fill(deviceRect, color);
}

void DeviceContext::drawText(QPoint topLeft, QPoint bottomRight, const QString& text) {
    const QRectF corners(toDevice(topLeft), toDevice(bottomRight));
    // Exclusive of the bottom-right corner, as a Windows rectangle is.
    const QRect rect = corners.normalized().toAlignedRect();
    m_device.text(QRect(rect.topLeft(), rect.size()), text);
}

double DeviceContext::scale() const {
    return m_mapMode == MM_LOMETRIC ? m_logicalDpi / kLometricUnitsPerInch : 1.0;
}

QPointF DeviceContext::toDevice(QPoint logical) const {
    const double s = scale();
    const double ySign = m_mapMode == MM_LOMETRIC ? -1.0 : 1.0;
    return {m_origin.x() + logical.x() * s, m_origin.y() + ySign * logical.y() * s};
}

double DeviceContext::penWidthInPixels() const {
    // Width 0 is the one-pixel pen; a geometric pen thinner than a pixel still shows one.
    return std::max(1.0, m_pen.width * scale());
}

HDC CreateDiscardingDC(int logicalDpi) {
    // Only WM_PAINT sent by hand comes here, never a window's own paint: a rare allocation.
    return (new DeviceContext(NowhereDevice(), logicalDpi))->handle();
}

void ReleaseDiscardingDC(HDC hDC) {
    DeviceContext* dc = DeviceContext::fromHandle(hDC);
    if (dc != nullptr && &dc->device() == &NowhereDevice()) delete dc;
}

int ScreenLogicalDpi() {
    // The logical DPI, never the physical one: it is what the desktop scales text by.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return kDefaultLogicalDpi;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return kDefaultLogicalDpi;
    return static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
}

}  // namespace velto::qt
