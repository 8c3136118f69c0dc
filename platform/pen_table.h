// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// PenTable: the framework's map from pen handles to the objects that stand for them.
#pragma once

#include "win_types.h"

class CGdiObject;
class CPen;

/// Every pen the framework created and has not deleted: the CGdiObject that owns it and a CPen
/// that stands for it while none does (its style, width and colour are the port's). Entries are
/// reused, so once the table has grown to the pens alive at once it allocates nothing.
class PenTable {
public:
    /// Records a new pen.
    static void Add(HPEN hPen);
    /// Forgets a pen; its owner, if any, is left holding no handle.
    static void Remove(HPEN hPen);
    /// True for a pen of the table.
    static bool Contains(HPEN hPen);
    /// The owner of a pen of the table, or null.
    static CGdiObject* Owner(HPEN hPen);
    /// Records owner (null: none) for a pen of the table; ignored for others.
    static void SetOwner(HPEN hPen, CGdiObject* owner);
    /// A CPen for a pen of the table or the stock pen that no CPen owns, or null.
    static CPen* Temporary(HPEN hPen);
    /// The stock pen every context starts with.
    static HPEN StockPen();
};
