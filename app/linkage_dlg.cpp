// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "app/linkage_dlg.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/about_dlg.h"
#include "model/animation.h"
#include "model/linkage.h"
#include "model/linkage_state.h"
#include "platform/cstring.h"
#include "platform/data_exchange.h"
#include "platform/image_dc.h"
#include "platform/menu.h"
#include "platform/paint_dc.h"
#include "platform/svg_dc.h"
#include "platform/win_api.h"
#include "platform/win_app.h"
#include "render/picture_placement.h"
#include "render/point_labels.h"
#include "render/pose_picture.h"
#include "render/scene.h"
#include "res/resource.h"

namespace {

constexpr UINT kTickMilliseconds = 40;

// Slider ranges (the solver's input ranges; Speed is the dialog's own) and starting positions.
constexpr int kAngleMin = kAnglePositionMin;
constexpr int kAngleMax = kAnglePositionMax;
constexpr int kAngleStart = 90;
constexpr int kSpeedMin = 0;
constexpr int kSpeedMax = kSpeedPositionMax;
constexpr int kSpeedStart = kSpeedPositionStart;
constexpr int kLen2Min = static_cast<int>(kRockerLengthMin);
constexpr int kLen2Max = static_cast<int>(kRockerLengthMax);
constexpr int kLen2Start = 20;
constexpr int kLen1Min = static_cast<int>(kCrankLengthMin);
constexpr int kLen1Max = static_cast<int>(kCrankLengthMax);
constexpr int kLen1Start = 5;

// The points' letters, black as the pose tool draws them.
constexpr COLORREF kPointLabelColor = RGB(0, 0, 0);

// Pixels between the frame's inside and the readout, as a dialog keeps its text off a frame.
constexpr LONG kReadoutInset = 4;

// Copy Picture's picture: this many pixels a pixel of the drawing area, each way.
constexpr LONG kCopyScale = 2;

// System commands carry flags in their low four bits.
constexpr UINT kSysCommandMask = 0xFFF0;

// A group box's lines, as Windows etches them: a dark line and a light one, two pixels.
constexpr LONG kFrameLinePixels = 2;
// A dialog's text line in its units: a group box runs its top line through the middle of its
// caption's line, caption or none.
constexpr LONG kCaptionLineUnits = 8;

}  // namespace

CLinkageDlg::CLinkageDlg(CWnd* pParent)
    : CDialog(IDD_LINKAGE_DIALOG, pParent),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_hIconSmall(AfxGetApp()->LoadSmallIcon(IDR_MAINFRAME)) {}

void CLinkageDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLIDER_LEN1, m_sliderLen1);
    DDX_Control(pDX, IDC_SLIDER_LEN2, m_sliderLen2);
    DDX_Control(pDX, IDC_SLIDER_SPEED, m_sliderSpeed);
    DDX_Control(pDX, IDC_SLIDER_ANGLE, m_sliderAngle);
}

BEGIN_MESSAGE_MAP(CLinkageDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_START, &CLinkageDlg::OnStart)
    ON_BN_CLICKED(IDC_STOP, &CLinkageDlg::OnStop)
    ON_NOTIFY(TTN_GETDISPINFOA, IDC_SLIDER_SPEED, &CLinkageDlg::OnSpeedTip)
END_MESSAGE_MAP()

BOOL CLinkageDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
        // The items for teaching, after About; the trace is a check item, off at the start.
        CString strTraceMenu;
        strTraceMenu.LoadString(IDS_TRACE_COUPLER);
        if (!strTraceMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_STRING, IDM_TRACE_COUPLER, strTraceMenu);
            pSysMenu->CheckMenuItem(IDM_TRACE_COUPLER, MF_UNCHECKED);  // by command
        }
        CString strLabelMenu;
        strLabelMenu.LoadString(IDS_LABEL_POINTS);
        if (!strLabelMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_STRING, IDM_LABEL_POINTS, strLabelMenu);
            pSysMenu->CheckMenuItem(IDM_LABEL_POINTS, MF_UNCHECKED);
        }
        CString strValuesMenu;
        strValuesMenu.LoadString(IDS_SHOW_VALUES);
        if (!strValuesMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_STRING, IDM_SHOW_VALUES, strValuesMenu);
            pSysMenu->CheckMenuItem(IDM_SHOW_VALUES, MF_UNCHECKED);
        }
        CString strCopyMenu;
        strCopyMenu.LoadString(IDS_COPY_PICTURE);
        if (!strCopyMenu.IsEmpty()) pSysMenu->AppendMenu(MF_STRING, IDM_COPY_PICTURE, strCopyMenu);
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIconSmall));

    SetTimer(ID_TIMER_ANIMATE, kTickMilliseconds, nullptr);

    m_sliderAngle.SetRange(kAngleMin, kAngleMax, TRUE);
    m_sliderAngle.SetPos(kAngleStart);
    m_sliderSpeed.SetRange(kSpeedMin, kSpeedMax, TRUE);
    m_sliderSpeed.SetPos(kSpeedStart);
    m_sliderLen2.SetRange(kLen2Min, kLen2Max, TRUE);
    m_sliderLen2.SetPos(kLen2Start);
    m_sliderLen1.SetRange(kLen1Min, kLen1Max, TRUE);
    m_sliderLen1.SetPos(kLen1Start);
    m_solved = {kAngleStart, kLen1Start, kLen2Start, kSpeedStart};

    return TRUE;  // focus goes to the first tab stop, "Quit"
}

void CLinkageDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & kSysCommandMask) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & kSysCommandMask) == IDM_TRACE_COUPLER) {
        // Like a change of Len 1 or Len 2, the picture follows at the next tick.
        ToggleCheckItem(IDM_TRACE_COUPLER, m_traceCouplerPoint);
        m_couplerTrace.Clear();
    } else if ((nID & kSysCommandMask) == IDM_LABEL_POINTS) {
        ToggleCheckItem(IDM_LABEL_POINTS, m_labelPoints);
    } else if ((nID & kSysCommandMask) == IDM_SHOW_VALUES) {
        ToggleCheckItem(IDM_SHOW_VALUES, m_showValues);
        if (!m_showValues) UpdateReadout({});
    } else if ((nID & kSysCommandMask) == IDM_COPY_PICTURE) {
        CopyPicture();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CLinkageDlg::OnPaint() {
    const BOOL iconic = IsIconic();
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (iconic) {
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        const POINT corner =
            IconOrigin(client, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        dc.DrawIcon(corner.x, corner.y, m_hIcon);
    } else {
        const CRect drawingArea = GetDrawingArea();
        const PicturePlacement placement =
            PlacePicture(drawingArea, GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSX));
        if (m_traceCouplerPoint) m_couplerTrace.Draw(dc, placement);
        DrawScene(dc, placement.origin, placement.scale, g_linkageState);
        if (m_labelPoints) DrawLabels(dc, drawingArea, placement);
        if (!m_readout.empty()) {
            // In the dialog's pixels, over the picture, as the window's text is drawn.
            dc.SetMapMode(MM_TEXT);
            dc.SetViewportOrg(0, 0);
            CRect readout = drawingArea;
            readout.DeflateRect(kReadoutInset, kReadoutInset);
            dc.DrawText(m_readout.c_str(), readout);
        }
    }
}

void CLinkageDlg::CopyPicture() {
    // The pose the window shows, drawn as velto-pose draws it, at twice the area's pixels so
    // that it stays sharp on a projected slide.
    const CRect drawingArea = GetDrawingArea();
    PictureRequest request;
    request.angle = m_solved.angle;
    request.len1 = m_solved.len1;
    request.len2 = m_solved.len2;
    request.width = std::max<LONG>(1, kCopyScale * drawingArea.Width());
    request.height = std::max<LONG>(1, kCopyScale * drawingArea.Height());
    request.trace = m_traceCouplerPoint;
    request.labels = m_labelPoints;
    const int dpi = pictureMapping(request.width, request.height).logicalDpi;
    const std::string title = "Velto pose: ANGLE " + std::to_string(request.angle) + ", LEN1 " +
                              std::to_string(request.len1) + ", LEN2 " +
                              std::to_string(request.len2);
    CImageDC image(request.width, request.height, kPictureBackground, 1.0, dpi);
    CSvgDC document(request.width, request.height, kPictureBackground, dpi, title);
    drawPosePicture(image, request);
    drawPosePicture(document, request);
    CopyPictureToClipboard(image, &document);
}

void CLinkageDlg::UpdateReadout(const ReadoutValues& values) {
    std::string readout = m_showValues ? ValuesReadoutText(values, g_linkageState) : std::string();
    if (readout == m_readout) return;
    m_readout = std::move(readout);
    // The drawing area's text for a screen reader: the frame is the area's window.
    if (CWnd* frame = GetDlgItem(IDC_STATIC)) frame->SetAccessibleDescription(m_readout.c_str());
}

void CLinkageDlg::ToggleCheckItem(UINT nID, bool& flag) {
    // Like a change of Len 1 or Len 2, the picture follows at the next tick.
    flag = !flag;
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        pSysMenu->CheckMenuItem(nID, flag ? MF_CHECKED : MF_UNCHECKED);
    }
}

void CLinkageDlg::DrawLabels(CDC& dc, const CRect& drawingArea, const PicturePlacement& placement) {
    const int dpi = GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSX);
    // The letters keep clear of the trace as they keep clear of the links.
    std::vector<std::vector<POINT>> paths;
    if (m_traceCouplerPoint) {
        std::vector<POINT>& path = paths.emplace_back();
        path.reserve(m_couplerTrace.Path().size());
        for (const Point p : m_couplerTrace.Path()) path.push_back(ToLogical(p, placement.scale));
    }
    const std::array<PointLabel, 7> labels =
        PlacePointLabels(g_linkageState, AreaInLogical(drawingArea, placement, dpi), paths,
                         kCouplerTracePenWidth, placement.scale);
    // Under the page mapping DrawScene left in dc.
    DrawPointLabels(dc, labels, kPointLabelColor);
}

HCURSOR CLinkageDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CLinkageDlg::OnTimer(UINT_PTR nIDEvent) {
    const int rockerPosition = m_sliderLen2.GetPos();
    const int crankPosition = m_sliderLen1.GetPos();
    const CRect drawingArea = GetDrawingArea();

    m_solved.angle = m_sliderAngle.GetPos();
    m_solved.len1 = crankPosition;
    m_solved.len2 = rockerPosition;
    SolveLinkage(m_solved.angle, static_cast<float>(crankPosition),
                 static_cast<float>(rockerPosition));
    if (m_showValues) {
        // Read only for the readout: a tick without it asks the sliders what it always did.
        m_solved.speedPosition = m_sliderSpeed.GetPos();
        UpdateReadout(m_solved);
    }
    // The path for the lengths just solved, so that it passes through the pose drawn.
    if (m_traceCouplerPoint) m_couplerTrace.Follow(crankPosition, rockerPosition);

    if (running) {
        // A position past the maximum is held at it by the slider, so the crank rests on
        // 720 for one tick before it wraps.
        // Read one after the other: as a call's two arguments, the order was the compiler's.
        const int anglePosition = m_sliderAngle.GetPos();
        const int speedPosition = m_sliderSpeed.GetPos();
        m_sliderAngle.SetPos(AdvanceAngle(anglePosition, speedPosition));
    }

    InvalidateRect(&drawingArea, TRUE);
    CDialog::OnTimer(nIDEvent);
}

CRect CLinkageDlg::GetDrawingArea() const {
    CRect client;
    GetClientRect(&client);
    if (m_drawingAreaKnown && client == m_drawingAreaClient) return m_drawingArea;
    // The frame is the first control with IDC_STATIC in template order, the one
    // GetDlgItem finds, as on Windows.
    const CWnd* frame = GetDlgItem(IDC_STATIC);
    if (frame == nullptr) return {};
    CRect area;
    frame->GetWindowRect(&area);
    ScreenToClient(&area);
    CRect captionLine(0, 0, 0, kCaptionLineUnits);
    MapDialogRect(&captionLine);
    area.left += kFrameLinePixels;
    area.top += captionLine.Height() / 2 + kFrameLinePixels;
    area.right -= kFrameLinePixels;
    area.bottom -= kFrameLinePixels;
    m_drawingAreaClient = client;
    m_drawingArea = area;
    m_drawingAreaKnown = true;
    return area;
}

void CLinkageDlg::OnStart() {
    running = true;
}

void CLinkageDlg::OnStop() {
    running = false;
}

void CLinkageDlg::OnSpeedTip(NMHDR* pNMHDR, LRESULT* pResult) {
    // Angle, Len 1 and Len 2 show their positions, which are already degrees and model units.
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    std::snprintf(info->szText, sizeof info->szText, "%d", m_sliderSpeed.GetPos() / kSpeedDivisor);
    *pResult = 0;
}
