#include "platform/qt/painter_dc_pool.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/qt/paint_hooks.h"

namespace velto::qt {

namespace {

// What X servers and Qt's offscreen platform report, used when there is no screen at all.
constexpr int kDefaultLogicalDpi = 96;

}  // namespace

PainterDcPool& PainterDcPool::instance() {
    static auto* const pool = new PainterDcPool();  // never destroyed
    return *pool;
}

HDC PainterDcPool::take(QPainter* painter, int logicalDpi) {
    for (Slot& slot : m_slots) {
        if (slot.dc) continue;
        slot.device.attach(painter);
        slot.dc.emplace(slot.device, logicalDpi);
        return slot.dc->handle();
    }
    return nullptr;
}

bool PainterDcPool::give(HDC hDC) {
    for (Slot& slot : m_slots) {
        if (!slot.dc || slot.dc->handle() != hDC) continue;
        slot.dc.reset();
        slot.device.detach();
        return true;
    }
    return false;
}

HDC CreatePainterDC(QPainter* painter, int logicalDpi) {
    return PainterDcPool::instance().take(painter, logicalDpi);
}

void ReleasePainterDC(HDC hDC) {
    PainterDcPool::instance().give(hDC);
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
