// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tests/tools/svg_shapes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>

// Flattens SVG text into a list of drawn elements and answers questions about their attributes.
// One pass of a QXmlStreamReader keeps a stack of attribute maps for the open groups; an element's
// own attributes are laid over the top map, so the nearest value wins. The lookups then read that
// merged map. On failure the shapes gathered so far are dropped and the reason goes out through a
// parameter.
std::string SvgShape::text(const std::string& name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::string() : found->second;
}

// std::stod takes the leading number and ignores the rest, so "2px" gives 2. Text that starts with
// no number makes it throw.
double SvgShape::number(const std::string& name) const {
    const std::string value = text(name);
    return value.empty() ? NAN : std::stod(value);
}

namespace {

using Attributes = std::map<std::string, std::string>;

// The inherited map is a copy, so a sibling element still starts from the group's unchanged
// attributes.
Attributes attributesOf(const QXmlStreamReader& reader, Attributes inherited) {
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        inherited[a.name().toString().toStdString()] = a.value().toString().toStdString();
    }
    return inherited;
}

// Pairs are split at spaces and need one comma: "0,0 10,5" gives two points, while "0 0 10 5"
// gives none.
std::vector<SvgPoint> pointsOf(const std::string& text) {
    std::vector<SvgPoint> points;
    const QStringList pairs = QString::fromStdString(text).split(' ', Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const QStringList xy = pair.split(',');
        if (xy.size() == 2) {
            points.push_back({xy[0].toDouble(), xy[1].toDouble()});
        }
    }
    return points;
}

}  // namespace

std::vector<SvgShape> readSvgShapes(const std::string& svg, std::string& why) {
    QXmlStreamReader reader(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    // The empty map at the bottom gives the root something to inherit from.
    std::vector<Attributes> groups{{}};
    std::vector<SvgShape> shapes;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const std::string tag = reader.name().toString().toStdString();
            if (!sawRoot && tag != "svg") {
                why = "the root is <" + tag + ">";
                return {};
            }
            sawRoot = true;
            Attributes attributes = attributesOf(reader, groups.back());
            if (tag == "g" || tag == "svg") {
                // Geometry belongs to the element that has it, not to what it groups.
                attributes.erase("width");
                attributes.erase("height");
                attributes.erase("viewBox");
                groups.push_back(attributes);
            } else if (tag != "title" && tag != "desc" && tag != "defs") {
                // Members are initialised left to right, so the map is copied before operator[]
                // can add an empty "points" to the local one.
                SvgShape shape{tag, attributes, pointsOf(attributes["points"])};
                shapes.push_back(std::move(shape));
            }
        } else if (reader.isEndElement()) {
            const QString tag = reader.name().toString();
            // Must name the same tags as the push above, or the stack loses step with the open
            // groups.
            if (tag == "g" || tag == "svg") {
                groups.pop_back();
            }
        }
    }
    if (reader.hasError() || !sawRoot) {
        why = reader.hasError() ? reader.errorString().toStdString() : "no <svg> element";
        return {};
    }
    return shapes;
}

std::string svgViewBox(const std::string& svg) {
    QXmlStreamReader reader(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            return reader.attributes().value("viewBox").toString().toStdString();
        }
    }
    return {};
}
