// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose --svg run as a process and its document read back: its width and height are the
// --size in pixels, which a viewer (Qt SVG's renderer) draws it at, its viewBox the same page,
// and every attribute of every element is one SVG Tiny 1.2 has for that element, with a value
// it allows.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/process_runner.h"

namespace {

const std::string kPose = VELTO_POSE_PATH;

using Check = std::function<bool(const QString&)>;

bool Matches(const QString& value, const char* pattern) {
    const QRegularExpression whole(QRegularExpression::anchoredPattern(QString(pattern)));
    return whole.match(value).hasMatch();
}

// SVG's number: an optional sign, digits with an optional fraction, an optional exponent.
constexpr const char* kNumber = R"([+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?)";

bool IsNumber(const QString& value) {
    return Matches(value, kNumber);
}

bool IsNonNegative(const QString& value) {
    return IsNumber(value) && value.toDouble() >= 0;
}

bool IsOneOf(const QString& value, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (value == QLatin1String(word)) return true;
    }
    return false;
}

// The attributes each element may carry and what each allows. Anything else, or any other
// value, is no valid document of velto-pose's (no empty font family, no negative font size).
const std::map<std::string, std::map<std::string, Check>>& AllowedAttributes() {
    const Check number = IsNumber;
    const Check nonNegative = IsNonNegative;
    const Check paint = [](const QString& v) {
        return v == "none" || v == "black" || Matches(v, "#[0-9a-fA-F]{6}");
    };
    const Check opacity = [](const QString& v) {
        return IsNumber(v) && v.toDouble() >= 0 && v.toDouble() <= 1;
    };
    static const std::map<std::string, Check> groupAttributes = {
        {"fill", paint},
        {"fill-opacity", opacity},
        {"fill-rule",
         [](const QString& v) {
             return IsOneOf(v, {"nonzero", "evenodd"});
         }},
        {"stroke", paint},
        {"stroke-opacity", opacity},
        {"stroke-width", nonNegative},
        {"stroke-linecap",
         [](const QString& v) {
             return IsOneOf(v, {"butt", "round", "square"});
         }},
        {"stroke-linejoin",
         [](const QString& v) {
             return IsOneOf(v, {"miter", "round", "bevel"});
         }},
        {"transform",
         [](const QString& v) {
             return Matches(v,
                            QString(R"(matrix\((%1,){5}%1\))").arg(kNumber).toUtf8().constData());
         }},
        // Named only if valid: a family, a size no less than zero.
        {"font-family", [](const QString& v) { return !v.trimmed().isEmpty(); }},
        {"font-size", nonNegative},
        {"font-weight",
         [](const QString& v) {
             return IsOneOf(v, {"normal", "bold", "bolder", "lighter", "100", "200", "300", "400",
                                "500", "600", "700", "800", "900"});
         }},
        {"font-style",
         [](const QString& v) {
             return IsOneOf(v, {"normal", "italic", "oblique"});
         }},
    };
    static const std::map<std::string, std::map<std::string, Check>> allowed = {
        {"svg",
         {{"width", [](const QString& v) { return Matches(v, R"(\d+(\.\d+)?(px)?)"); }},
          {"height", [](const QString& v) { return Matches(v, R"(\d+(\.\d+)?(px)?)"); }},
          {"viewBox",
           [](const QString& v) {
               const QStringList parts = v.split(' ');
               return parts.size() == 4 && IsNumber(parts[0]) && IsNumber(parts[1]) &&
                      IsNumber(parts[2]) && parts[2].toDouble() > 0 && IsNumber(parts[3]) &&
                      parts[3].toDouble() > 0;
           }},
          {"version", [](const QString& v) { return v == "1.2"; }},
          {"baseProfile", [](const QString& v) { return v == "tiny"; }}}},
        {"title", {}},
        {"defs", {}},
        {"g", groupAttributes},
        {"rect", {{"x", number}, {"y", number}, {"width", nonNegative}, {"height", nonNegative}}},
        {"circle", {{"cx", number}, {"cy", number}, {"r", nonNegative}}},
        {"polyline",
         {{"fill", paint},
          {"vector-effect",
           [](const QString& v) {
               return IsOneOf(v, {"none", "non-scaling-stroke"});
           }},
          {"points",
           [](const QString& v) {
               return Matches(
                   v, QString(R"(\s*(%1,%1\s+)*%1,%1\s*)").arg(kNumber).toUtf8().constData());
           }}}},
    };
    return allowed;
}

struct Document {
    std::string width;
    std::string height;
    std::string viewBox;
    std::vector<std::string> invalid;  // "element attribute=\"value\"" for each one not allowed
    int elements = 0;
};

Document Read(const std::string& svg) {
    Document document;
    QXmlStreamReader xml(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    const auto& allowed = AllowedAttributes();
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        ++document.elements;
        const std::string tag = xml.name().toString().toStdString();
        const auto element = allowed.find(tag);
        if (element == allowed.end() ||
            xml.namespaceUri() != QLatin1String("http://www.w3.org/2000/svg")) {
            document.invalid.push_back("element " + tag);
            continue;
        }
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            const std::string name = a.qualifiedName().toString().toStdString();
            const QString value = a.value().toString();
            if (tag == "svg") {
                if (name == "width") document.width = value.toStdString();
                if (name == "height") document.height = value.toStdString();
                if (name == "viewBox") document.viewBox = value.toStdString();
            }
            const auto check = element->second.find(name);
            if (check == element->second.end() || !check->second(value)) {
                document.invalid.push_back(tag + " " + name + "=\"" + value.toStdString() + "\"");
            }
        }
    }
    if (xml.hasError()) {
        document.invalid.push_back("not well-formed: " + xml.errorString().toStdString());
    }
    return document;
}

struct SizeCase {
    const char* name;
    std::vector<std::string> args;
    int width;
    int height;
};

const SizeCase kSizeCases[] = {
    {"DefaultSize", {"90", "5", "20"}, 680, 420},
    {"Wide", {"--size", "800x500", "90", "5", "20"}, 800, 500},
    {"Smallest", {"--size", "16x16", "0", "1", "20"}, 16, 16},
    {"LargeTracedAndLabelled",
     {"--size", "1600x1000", "--trace", "--labels", "207", "10", "25"},
     1600,
     1000},
    {"TallLabelled", {"--size", "333x777", "--labels", "45", "7", "23"}, 333, 777},
    {"Largest", {"--size", "8192x8192", "720", "10", "25"}, 8192, 8192},
};

class SvgDocumentTest : public ::testing::TestWithParam<SizeCase> {
protected:
    // velto-pose --svg - with the case's arguments.
    static ProcessResult Run(const SizeCase& c) {
        std::vector<std::string> args = {"--svg", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        return runProcess(kPose, args);
    }
};

// The document's size is the --size in pixels (with or without "px"), its viewBox the same
// page, so that a viewer draws it at that size.
TEST_P(SvgDocumentTest, SizeIsTheRequestedPixels) {
    const SizeCase& c = GetParam();
    const ProcessResult r = Run(c);
    ASSERT_TRUE(r.exited && r.exitStatus == 0) << r.err;
    const Document document = Read(r.out);
    const auto pixels = [](const std::string& length) {
        return length.ends_with("px") ? length.substr(0, length.size() - 2) : length;
    };
    EXPECT_EQ(pixels(document.width), std::to_string(c.width));
    EXPECT_EQ(pixels(document.height), std::to_string(c.height));
    EXPECT_EQ(document.viewBox, "0 0 " + std::to_string(c.width) + " " + std::to_string(c.height));
    QSvgRenderer renderer(QByteArray(r.out.data(), static_cast<qsizetype>(r.out.size())));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(c.width, c.height));
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, c.width, c.height));
}

// Every element and attribute is one SVG Tiny 1.2 allows, with a value it allows.
TEST_P(SvgDocumentTest, EveryAttributeIsValid) {
    const SizeCase& c = GetParam();
    const ProcessResult r = Run(c);
    ASSERT_TRUE(r.exited && r.exitStatus == 0) << r.err;
    const Document document = Read(r.out);
    // The root, title, defs, the outer group, the background's group and rect, and strokes.
    EXPECT_GT(document.elements, 8);
    std::string listed;
    for (std::size_t i = 0; i < document.invalid.size() && i < 5; ++i) {
        listed += "\n  " + document.invalid[i];
    }
    EXPECT_TRUE(document.invalid.empty())
        << document.invalid.size() << " invalid, the first:" << listed;
}

INSTANTIATE_TEST_SUITE_P(VeltoPoseSvg, SvgDocumentTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
