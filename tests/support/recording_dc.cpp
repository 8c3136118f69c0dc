// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/support/recording_dc.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "test_port.h"
#include "toolkit.h"

namespace testport = velto::testport;
namespace toolkit = velto::toolkit;

namespace {

// Both the pen a new context starts with and the template for made pens; its op is SelectPen, so a
// copy can go straight into the records.
const DcRecord kStockPen{DcRecord::Op::SelectPen, 0, 0, PS_SOLID, 0, RGB(0, 0, 0)};

}  // namespace

CRecordingDC::CRecordingDC(int logicalDpi) : m_pen(kStockPen) {
    AttachHandle(toolkit::CreateDocumentContext(1, 1, RGB(255, 255, 255), logicalDpi, ""));
    // Calls up to here, the context's own creation among them, are never records, yet Read() still
    // scans them for pens made earlier.
    m_first = testport::Calls().size();
}

CRecordingDC::~CRecordingDC() {
    const HDC hDC = m_hDC;
    AttachHandle(nullptr);
    toolkit::DeleteDC(hDC);
}

// Catches up with the port's text log when a getter or Clear() asks, so drawing itself needs no
// hook; the members it updates are mutable for that reason.
void CRecordingDC::Read() const {
    const std::vector<std::string>& calls = testport::Calls();
    // The calls were cleared meanwhile: those there now are all this context's since then.
    if (m_read > calls.size() || (m_read > 0 && calls[m_read - 1] != m_lastRead)) {
        m_read = m_first = 0;
    }
    const unsigned self = testport::NumberOf(m_hDC);
    for (; m_read < calls.size(); ++m_read) {
        std::istringstream line(calls[m_read]);
        std::string call;
        unsigned number = 0;
        line >> call >> number;
        // Handled before the filter below: the number here is the pen's own, not a context's, and
        // a pen made before this context may still be selected into it.
        if (call == "CreatePen") {
            DcRecord pen = kStockPen;
            std::string color;
            line >> pen.penStyle >> pen.penWidth >> color;
            // The colour is hexadecimal text: "0000ff" gives 255, which as a COLORREF is pure red.
            pen.penColor = static_cast<COLORREF>(std::strtoul(color.c_str(), nullptr, 16));
            m_pens[number] = pen;
            continue;
        }
        if (m_read < m_first || number != self) continue;
        int x = 0;
        int y = 0;
        if (call == "SetMapMode") {
            line >> x;
            // The context refuses other modes.
            if (x == MM_TEXT || x == MM_LOMETRIC)
                m_records.push_back({DcRecord::Op::SetMapMode, x, 0});
        } else if (call == "SetViewportOrgEx" || call == "MoveToEx" || call == "LineTo" ||
                   call == "DrawIcon") {
            line >> x >> y;
            const DcRecord::Op op = call == "SetViewportOrgEx" ? DcRecord::Op::SetViewportOrg
                                    : call == "MoveToEx"       ? DcRecord::Op::MoveTo
                                    : call == "LineTo"         ? DcRecord::Op::LineTo
                                                               : DcRecord::Op::DrawIcon;
            m_records.push_back({op, x, y});
        } else if (call == "SelectObject") {
            std::string kind;
            std::string pen;
            line >> kind >> pen;
            if (pen == "stock") {
                m_pen = kStockPen;
            } else if (const auto made = m_pens.find(std::stoul(pen)); made != m_pens.end()) {
                m_pen = made->second;
            } else {
                // A pen made before the port's calls were last cleared: its style and width
                // unknown.
                m_pen = {DcRecord::Op::SelectPen, 0, 0, -1, -1, 0};
            }
            m_records.push_back(m_pen);
        }
    }
    // Kept so that the next reading can tell a log that was cleared and refilled from one that
    // only grew.
    if (m_read > 0) m_lastRead = calls[m_read - 1];
}

// The reference is to the live list, which a later Records(), CurrentPen() or Clear() may change.
const std::vector<DcRecord>& CRecordingDC::Records() const {
    Read();
    return m_records;
}

void CRecordingDC::Clear() {
    // Reading first consumes the pending calls, which would otherwise turn up as records later,
    // and keeps m_pen up to date across the clearing.
    Read();
    m_records.clear();
}

DcRecord CRecordingDC::CurrentPen() const {
    Read();
    return m_pen;
}
