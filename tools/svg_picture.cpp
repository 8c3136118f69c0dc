#include "tools/svg_picture.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/number_text.h"

namespace {

constexpr double kTenthsOfMillimetrePerInch = 254.0;
constexpr double kPixelCentre = 0.5;

std::string colour(COLORREF c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buffer;
}

struct DevicePoint {
    double x;
    double y;
};

/// Replays records as the device context would draw them, collecting SVG elements.
class SvgReplay {
public:
    explicit SvgReplay(const SvgPage& page) : page_(page), pen_(page.initialPen) {}

    void play(const DcRecord& r) {
        switch (r.op) {
            case DcRecord::Op::SetMapMode:
                flush();
                mapMode_ = r.x;
                break;
            case DcRecord::Op::SetViewportOrg:
                flush();
                originX_ = r.x;
                originY_ = r.y;
                break;
            case DcRecord::Op::SelectPen:
                flush();
                pen_ = r;
                break;
            case DcRecord::Op::MoveTo:
                current_ = {r.x, r.y};
                break;
            case DcRecord::Op::LineTo:
                lineTo({r.x, r.y});
                break;
            case DcRecord::Op::DrawIcon:
                // A pose picture holds no icon; an SVG of one would need the image itself.
                break;
        }
    }

    std::string finish() {
        flush();
        return std::move(body_);
    }

private:
    double scale() const {
        return mapMode_ == MM_LOMETRIC ? page_.logicalDpi / kTenthsOfMillimetrePerInch : 1.0;
    }

    // A device point names a pixel, and the device context strokes through its centre; in
    // SVG the pixel (x, y) is the square from (x, y) to (x + 1, y + 1).
    DevicePoint device(POINT p) const {
        const double ySign = mapMode_ == MM_LOMETRIC ? -1.0 : 1.0;
        return {originX_ + p.x * scale() + kPixelCentre,
                originY_ + ySign * p.y * scale() + kPixelCentre};
    }

    // Width 0 is the one-pixel pen, and no pen is drawn thinner than a pixel.
    double penPixels() const { return std::max(1.0, pen_.penWidth * scale()); }

    void lineTo(POINT to) {
        if (to.x == current_.x && to.y == current_.y) {
            // At the end of a running path the round cap already covers this dot.
            const bool onPathEnd =
                !path_.empty() && pathEnd_.x == current_.x && pathEnd_.y == current_.y;
            if (penPixels() > 1.0 && !onPathEnd) {
                flush();
                const DevicePoint c = device(to);
                body_ += "<circle cx=\"" + shortDecimal(c.x) + "\" cy=\"" + shortDecimal(c.y) +
                         "\" r=\"" + shortDecimal(penPixels() / 2) + "\" fill=\"" +
                         colour(pen_.penColor) + "\"/>\n";
            }
            return;
        }
        if (path_.empty() || pathEnd_.x != current_.x || pathEnd_.y != current_.y) {
            const DevicePoint from = device(current_);
            path_ +=
                (path_.empty() ? "M" : " M") + shortDecimal(from.x) + " " + shortDecimal(from.y);
        }
        const DevicePoint end = device(to);
        path_ += " L" + shortDecimal(end.x) + " " + shortDecimal(end.y);
        pathEnd_ = to;
        current_ = to;
    }

    // Strokes of one pen under one mapping share a path; a dot, a pen or a mapping ends it,
    // which keeps the elements in drawing order.
    void flush() {
        if (path_.empty()) {
            return;
        }
        body_ += "<path d=\"" + path_ + "\" fill=\"none\" stroke=\"" + colour(pen_.penColor) +
                 "\" stroke-width=\"" + shortDecimal(penPixels()) +
                 "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        path_.clear();
    }

    const SvgPage& page_;
    DcRecord pen_;
    int mapMode_ = MM_TEXT;
    int originX_ = 0;
    int originY_ = 0;
    POINT current_{};
    POINT pathEnd_{};
    std::string path_;
    std::string body_;
};

}  // namespace

std::string svgFromRecords(const std::vector<DcRecord>& records, const SvgPage& page) {
    SvgReplay replay(page);
    for (const DcRecord& r : records) {
        replay.play(r);
    }
    const std::string w = std::to_string(page.width);
    const std::string h = std::to_string(page.height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect width=\"" + w +
           "\" height=\"" + h + "\" fill=\"" + colour(page.background) + "\"/>\n" +
           replay.finish() + "</svg>\n";
}
