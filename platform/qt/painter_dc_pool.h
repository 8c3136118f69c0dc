// PainterDcPool: device contexts for window paints, reused so that a paint allocates none.
#pragma once

#include <QPainter>
#include <array>
#include <optional>

#include "platform/qt/device_context.h"
#include "platform/qt/painter_device.h"

namespace velto::qt {

/// A few device contexts over painters, taken by CreatePainterDC and given back by
/// ReleasePainterDC. Paints do not nest deeply, so a handful of slots is plenty.
class PainterDcPool {
public:
    /// How many painter contexts can be open at once.
    static constexpr int kSize = 8;

    /// The process's pool.
    static PainterDcPool& instance();

    /// A context over painter (null: one that draws nothing); null when every slot is taken.
    HDC take(QPainter* painter, int logicalDpi);
    /// Gives a context back; false for a handle not taken from this pool.
    bool give(HDC hDC);

private:
    PainterDcPool() = default;
    struct Slot {
        PainterDevice device;
        std::optional<DeviceContext> dc;
    };
    std::array<Slot, kSize> m_slots;
};

}  // namespace velto::qt
