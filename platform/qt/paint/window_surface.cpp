// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "paint/window_surface.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtMath>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "paint/covering_control.h"
#include "paint/frame_presenter.h"
#include "window/window_object.h"

namespace velto::qt {

namespace {
constexpr int kMaxUnstoredRects = 64;
}  // namespace

WindowSurface::WindowSurface(WindowObject& window)
    : m_window(window), m_image(&m_ownImage), m_pending(new QTimer) {
    // A dialog's few sliders: ticks allocate nothing for them.
    m_heldRepaints.reserve(4);
    m_pending->setSingleShot(true);
    m_pending->setInterval(0);
    QObject::connect(m_pending, &QTimer::timeout, [this] { validate(); });
}

WindowSurface::~WindowSurface() {
    for (const Attached& entry : m_attached) entry.control->m_surface = nullptr;
    m_pending->disconnect();
    m_pending->stop();
    if (WindowObject::dispatching()) {
        m_pending->deleteLater();
    } else {
        delete m_pending;
    }
}

void WindowSurface::invalidate(const QRect& rect) {
    const QWidget* widget = m_window.widget();
    if (widget == nullptr) return;
    const QRect clipped = rect & widget->rect();
    if (clipped.isEmpty()) return;
    m_invalid += clipped;
    if (!m_pending->isActive()) m_pending->start();
}

void WindowSurface::confine(const QRegion& area) {
    m_confine = area;
    m_drawnArea = QRect();
}

bool WindowSurface::validate() {
    const QWidget* widget = m_window.widget();
    // A hidden window is painted when it is shown; a paint does not nest in its own.
    if (m_invalid.isEmpty() || widget == nullptr || !widget->isVisible() || m_session != nullptr) {
        return true;
    }
    return record(nullptr);
}

bool WindowSurface::record(const QRegion* repainting) {
    QWidget* widget = m_window.widget();
    const QRegion region = m_invalid;
    m_invalid = QRegion();
    m_pending->stop();

    m_next.clear();
    // The window's own font for its text: a dialog's dialog font.
    m_next.setFont(widget->font());
    m_context.emplace(m_recorder, ScreenLogicalDpi());
    PaintSession session{&*m_context, region.boundingRect()};
    // Put back below before session goes; a window destroyed meanwhile is gone with it.
    // cppcheck-suppress danglingLifetime
    m_session = &session;
    const HWND self = m_window.handle();
    m_window.send(WM_PAINT, 0, 0);
    // The paint may have destroyed the window, and this surface with it.
    if (WindowObject::fromHandle(self) == nullptr) return false;
    m_session = nullptr;
    m_context.reset();

    // A frame of another size is no base to compare with; one painted minimized is: where the
    // icon and the picture differ, the damage says so.
    const bool sameSize = m_haveFrame && m_frameSize == widget->size();
    // At the ratio the frame image was drawn at (the widget's own costs a standing tick a
    // twentieth of its time); the image is drawn whole at any other.
    QRegion damage =
        sameSize ? m_damage.damage(m_frame, m_next, widget->size(), m_image->devicePixelRatio())
                 : widget->rect();
    m_frame.swap(m_next);
    m_frameSize = widget->size();
    m_frameMinimized = widget->isMinimized();
    m_haveFrame = true;
    if (damage.isEmpty() && !m_unshown.intersects(region)) return true;

    // The first change after the window first showed brings the presenter, when the window
    // can have one; its image replaces the window's own.
    if (!m_presenterTried && sameSize && repainting == nullptr) {
        m_presenterTried = true;
        m_presenter = FramePresenter::create(*widget);
        if (m_presenter != nullptr) {
            m_ownImage = QImage();
            m_drawnArea = QRect();
        }
    }
    // The image follows the list everywhere; what changed in it is shown only where it was
    // marked, as the paint's drawing is clipped to it, the rest once it is marked.
    const QRegion changed = draw(damage, sameSize);
    QRegion shown = changed;
    // Usually the change lies within what was marked and nothing is owed from before.
    const bool withinMarked =
        region.rectCount() == 1 && region.boundingRect().contains(changed.boundingRect());
    if (!m_unshown.isEmpty() || !withinMarked) {
        m_unshown += changed - region;
        shown = (changed | m_unshown) & region;
        m_unshown -= region;
    }
    if (repainting != nullptr) shown -= *repainting;
    // A tick's held strips go out with its frame.
    const bool putStrips = putHeldStrips();
    if (!shown.isEmpty()) show(shown);
    if (putStrips && m_presenter != nullptr) m_presenter->flush();
    return true;
}

void WindowSurface::attach(CoveringControl& control) {
    control.m_surface = this;
    m_attached.push_back({&control, &control.coveringWidget()});
    m_coverKey.clear();
}

void WindowSurface::detach(CoveringControl& control) {
    control.m_surface = nullptr;
    std::erase_if(m_attached, [&](const Attached& entry) { return entry.control == &control; });
    std::erase_if(m_heldRepaints,
                  [&](const HeldRepaint& held) { return held.control == &control; });
    m_coverKey.clear();
}

const CoveringControl* WindowSurface::attached(const QObject* child) const {
    const auto found =
        std::find_if(m_attached.begin(), m_attached.end(),
                     [child](const Attached& entry) { return entry.widget == child; });
    return found != m_attached.end() ? found->control : nullptr;
}

bool WindowSurface::otherControlOver(const QWidget& control, const QRect& strip) const {
    const QObjectList& children = m_window.widget()->children();
    return std::any_of(children.begin(), children.end(), [&](const QObject* child) {
        const auto* other = qobject_cast<const QWidget*>(child);
        return other != nullptr && other != &control && !other->isWindow() && other->isVisible() &&
               other->geometry().intersects(strip);
    });
}

bool WindowSurface::putHeldStrips() {
    QWidget* widget = m_window.widget();
    if (m_presenter == nullptr || m_heldRepaints.empty() || widget->devicePixelRatioF() != 1.0) {
        return false;
    }
    const QColor background = DialogBackground(m_window.handle());
    bool put = false;
    for (auto held = m_heldRepaints.begin(); held != m_heldRepaints.end();) {
        // As the toolkit would repaint it: a shown control of this window, a strip the
        // control can paint for itself, where no other control lies over it.
        QWidget& control = held->control->coveringWidget();
        const QRect own = held->rect & control.rect();
        const QRect strip = own.translated(control.pos());
        if (!control.isVisible() || control.parentWidget() != widget || own.isEmpty() ||
            !held->control->putsStrip(own) || otherControlOver(control, strip)) {
            ++held;
            continue;
        }
        // Kept from tick to tick, with the paint engine it brings.
        if (m_stripImage.size() != control.size()) {
            m_stripImage = QImage(control.size(), QImage::Format_RGB32);
        }
        QPainter painter(&m_stripImage);
        painter.translate(-control.pos());
        painter.setClipRect(strip);
        // The dialog's own pixels under it, as its paint leaves them for the controls.
        if (m_image->isNull() || !m_drawnArea.contains(strip)) painter.fillRect(strip, background);
        if (!m_image->isNull() && m_drawnArea.intersects(strip)) {
            painter.drawImage(QPointF(m_drawnArea.topLeft()), *m_image);
        }
        // Then the control, in its own coordinates.
        painter.translate(control.pos());
        held->control->paintStrip(painter, QRegion(own));
        painter.end();
        if (!m_presenter->putRows(m_stripImage, own.top(), own.height(), strip.topLeft())) {
            ++held;
            continue;
        }
        // The backing store still holds the control as it was: an expose repaints it.
        m_unstored += strip;
        put = true;
        held = m_heldRepaints.erase(held);
    }
    return put;
}

QRect WindowSurface::imageArea() const {
    // Beyond where the list's drawing is kept, the window's own pixels are only its
    // background: the image need not hold them.
    const QRect client = m_window.widget()->rect();
    return m_confine.isEmpty() ? client : m_confine.boundingRect() & client;
}

QSize WindowSurface::framePixels() const {
    const qreal ratio = m_window.widget()->devicePixelRatioF();
    const QSize area = imageArea().size();
    return {qCeil(area.width() * ratio), qCeil(area.height() * ratio)};
}

void WindowSurface::dropPresenter() {
    // The toolkit shows everything again, from an image of the window's own.
    m_presenter.reset();
    m_image = &m_ownImage;
    m_drawnArea = QRect();
    m_unstored = QRegion();
    m_window.widget()->update();
}

QRegion WindowSurface::draw(QRegion region, bool change) {
    QWidget* widget = m_window.widget();
    const qreal ratio = widget->devicePixelRatioF();
    const QRect area = imageArea();
    const QSize pixels = framePixels();
    // The presenter was made for the ratio of the screen the window was on.
    if (m_presenter != nullptr && !m_image->isNull() && m_image->devicePixelRatio() != ratio) {
        dropPresenter();
    }
    m_image = &m_ownImage;
    if (m_presenter != nullptr) {
        if (QImage* shared = m_presenter->beginDrawing(area.topLeft(), pixels)) {
            m_image = shared;
        } else {
            dropPresenter();
        }
    }
    QImage& image = *m_image;
    if (m_presenter == nullptr && image.size() != pixels) {
        image = QImage(pixels, QImage::Format_RGB32);
    }
    if (m_drawnArea != area || image.size() != pixels || image.devicePixelRatio() != ratio) {
        image.setDevicePixelRatio(ratio);
        region = area;
        m_drawnArea = area;
    }
    region &= area;
    if (region.isEmpty()) return {};
    // Taken before any painter, which then finds the image its own and does not copy it.
    const MaskTarget target{image.bits(), image.bytesPerLine(), area};
    const QColor background = DialogBackground(m_window.handle());
    const QRegion drawn = m_confine.isEmpty() ? region : region & m_confine;
    if (ratio == 1.0) {
        // Whole pixels: the erase is written as the painter's fill would write it, copied
        // from a row of the background kept for it; the wide lines are rasterised in one
        // pass, and what a change of the picture leaves where it was is drawn from masks.
        const std::uint32_t value = background.rgba();
        if (m_eraseRow.size() != static_cast<std::size_t>(area.width()) ||
            (!m_eraseRow.empty() && m_eraseRow.front() != value)) {
            m_eraseRow.assign(static_cast<std::size_t>(area.width()), value);
        }
        for (const QRect& rect : region) {
            const std::size_t bytes = static_cast<std::size_t>(rect.width()) * 4;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                uchar* row = target.bits + (y - area.top()) * target.bytesPerLine;
                std::memcpy(row + (rect.left() - area.left()) * 4, m_eraseRow.data(), bytes);
            }
        }
        if (!drawn.isEmpty()) {
            // The image's paint engine is made at its first drawing (after that this only
            // finds it), not when a later tick first leaves an item to the toolkit: the
            // window's allocations are all made up front.
            image.paintEngine();
            m_frame.replay(image, drawn, target, m_lines, change ? &m_masks : nullptr, m_text);
        }
        return region;
    }
    // A scaled frame is stroked.
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), background);
    if (!drawn.isEmpty()) {
        painter.setClipRegion(drawn);
        m_frame.replay(painter, drawn, &m_text);
    }
    return region;
}

void WindowSurface::show(const QRegion& region) {
    QWidget* widget = m_window.widget();
    if (m_presenter == nullptr) {
        widget->update(region);
        return;
    }
    updateCover();
    const QRegion presented = region - m_controls - m_hidden;
    if (!presented.isEmpty()) {
        if (!m_presenter->present(presented)) {
            dropPresenter();
            return;
        }
        m_unstored += presented;
        // What is owed is kept simple: more than that is only repainted more at an expose.
        if (m_unstored.rectCount() > kMaxUnstoredRects) m_unstored = m_unstored.boundingRect();
    }
    const QRegion repainted = region & m_controls;
    if (!repainted.isEmpty()) widget->update(repainted);
}

void WindowSurface::updateCover() {
    // Rebuilt only when a control has come, gone, moved or been shown or hidden.
    const QWidget* widget = m_window.widget();
    std::size_t index = 0;
    bool same = true;
    for (const QObject* child : widget->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control == nullptr || control->isWindow() || !control->isVisible()) continue;
        same = same && index < m_coverKey.size() && m_coverKey[index] == control->geometry();
        ++index;
    }
    if (same && index == m_coverKey.size()) return;
    // The toolkit paints the controls over the dialog's own pixels: where one lies, it
    // repaints, unless the control says it covers them otherwise.
    m_coverKey.clear();
    m_controls = QRegion();
    m_hidden = QRegion();
    const qreal ratio = widget->devicePixelRatioF();
    for (const QObject* child : widget->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control == nullptr || control->isWindow() || !control->isVisible()) continue;
        m_coverKey.push_back(control->geometry());
        if (const CoveringControl* covering = attached(control)) {
            const Cover cover = covering->cover(ratio);
            m_controls += cover.repainted;
            m_hidden += cover.hidden;
        } else {
            m_controls += control->geometry();
        }
    }
}

void WindowSurface::exposing() {
    if (m_unstored.isEmpty()) return;
    if (QWidget* widget = m_window.widget()) widget->update(m_unstored);
    m_unstored = QRegion();
}

bool WindowSurface::tick(UINT_PTR id) {
    const HWND self = m_window.handle();
    m_tickLoopLevel = QThread::currentThread()->loopLevel();
    m_window.send(WM_TIMER, id, 0);
    // The handler may have destroyed the window, and this surface with it.
    if (WindowObject::fromHandle(self) == nullptr) return false;
    m_tickLoopLevel = kNoTick;
    if (!validate()) return false;
    // Right after the frame, so that the server takes both in one wake-up; painted now, as no
    // event was posted for them.
    for (std::size_t i = 0; i < m_heldRepaints.size(); ++i) {
        const HeldRepaint held = m_heldRepaints[i];
        QWidget& control = held.control->coveringWidget();
        if (control.isVisible()) control.repaint(held.rect);
        if (WindowObject::fromHandle(self) == nullptr) return false;
    }
    m_heldRepaints.clear();
    return true;
}

bool WindowSurface::holdRepaint(CoveringControl& control, const QRect& strip) {
    // Not from an event loop the tick's handler runs (a message box): that one paints.
    if (m_tickLoopLevel == kNoTick || QThread::currentThread()->loopLevel() != m_tickLoopLevel) {
        return false;
    }
    for (HeldRepaint& held : m_heldRepaints) {
        if (held.control == &control) {
            held.rect |= strip;
            return true;
        }
    }
    m_heldRepaints.push_back({&control, strip});
    return true;
}

void WindowSurface::paint(QPaintEvent* event) {
    QWidget* widget = m_window.widget();
    // What was never painted at this size, or was painted as the minimized window's icon, is
    // painted now, as an invalidation would have.
    if (!m_haveFrame || m_frameSize != widget->size() ||
        m_frameMinimized != widget->isMinimized()) {
        m_invalid += event->region();
    }
    if (m_session == nullptr && m_invalid.intersects(event->region()) &&
        !record(&event->region())) {
        return;
    }
    if (m_session == nullptr && m_haveFrame &&
        (m_drawnArea != imageArea() || m_image->size() != framePixels())) {
        draw(widget->rect(), false);
    }
    // The painter is clipped to the event's region: only that part of the image is copied.
    QPainter painter(widget);
    // A paint into the backing store (not a grab's into a picture) brings it up to date.
    QBackingStore* store = widget->backingStore();
    if (store != nullptr && painter.paintEngine() != nullptr &&
        painter.paintEngine()->paintDevice() == store->paintDevice()) {
        m_unstored -= event->region();
        m_unshown -= event->region();
    }
    if (m_image->isNull() || !m_drawnArea.contains(event->rect())) {
        painter.fillRect(event->rect(), DialogBackground(m_window.handle()));
    }
    if (!m_image->isNull()) painter.drawImage(QPointF(m_drawnArea.topLeft()), *m_image);
}

PaintSession* CurrentPaintSession(HWND hWnd) {
    WindowObject* window = WindowObject::fromHandle(hWnd);
    return window != nullptr && window->surface() != nullptr ? window->surface()->session()
                                                             : nullptr;
}

}  // namespace velto::qt
