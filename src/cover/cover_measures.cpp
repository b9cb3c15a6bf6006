/*
 * Reads a book's trim, lengths and paper, works out its spine and the layout of a full-wrap cover
 * image, and cuts the back, spine and front faces out of it. ParseTrim, ParseLength and ParsePaper
 * turn command-line or record text into CoverMeasures. LayOut derives the resolution from the
 * image's height and places the back at the left, the front at the right and the spine between
 * them. CutFaces then cuts each rectangle, scaling the spine to the book's spine width.
 */
#include "cover/cover_measures.h"

#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace vm::cover {

namespace {

// A number and an optional unit ("in", "inch", "inches", "\"", "mm", "cm").
// The factor to inches, or nothing for an unknown unit.
std::optional<double> unitFactor(const QString& unit) {
    const QString u = unit.trimmed().toLower();
    // A bare number counts as inches.
    if (u.isEmpty() || u == "in" || u == "inch" || u == "inches" || u == "\"") return 1.0;
    if (u == "mm") return 1.0 / kMillimetresPerInch;
    if (u == "cm") return 10.0 / kMillimetresPerInch;
    return std::nullopt;
}

// Digits with an optional fraction, or a leading point: "6", "6.", "6.25" and ".5" match, but
// signs and exponents do not, so no length can be negative.
const QString kNumber = QStringLiteral("(\\d+(?:\\.\\d*)?|\\.\\d+)");

}  // namespace

const std::vector<TrimPreset>& TrimPresets() {
    static const std::vector<TrimPreset> presets = {
        {"5 x 8 in", {5.0, 8.0}},   {"5.25 x 8 in", {5.25, 8.0}}, {"5.5 x 8.5 in", {5.5, 8.5}},
        {"6 x 9 in", {6.0, 9.0}},   {"7 x 10 in", {7.0, 10.0}},   {"8.5 x 11 in", {8.5, 11.0}},
    };
    return presets;
}

std::optional<TrimSize> ParseTrim(const QString& text, QString& error) {
    // The separator is an ASCII x or the multiplication sign, and both sides share one unit:
    // "6x9in" gives a factor of 1 and a trim of {6, 9}.
    static const QRegularExpression pattern("^\\s*" + kNumber + "\\s*[x×]\\s*" + kNumber + "\\s*([a-zA-Z\"]*)\\s*$");
    const QRegularExpressionMatch m = pattern.match(text);
    const std::optional<double> factor = m.hasMatch() ? unitFactor(m.captured(3)) : std::nullopt;
    if (!factor) {
        error = QStringLiteral("the trim size \"%1\" is not WIDTHxHEIGHT in inches or millimetres, for instance "
                               "6x9in or 152x229mm")
                    .arg(text);
        return std::nullopt;
    }
    const TrimSize trim{m.captured(1).toDouble() * *factor, m.captured(2).toDouble() * *factor};
    // From a pocket book to a large art book.
    if (trim.width < 2.0 || trim.height < 2.0 || trim.width > 20.0 || trim.height > 20.0) {
        error = QStringLiteral("the trim size \"%1\" is not a book's: each side must be between 2 and 20 in").arg(text);
        return std::nullopt;
    }
    return trim;
}

std::optional<double> ParseLength(const QString& text, QString& error) {
    static const QRegularExpression pattern("^\\s*" + kNumber + "\\s*([a-zA-Z\"]*)\\s*$");
    const QRegularExpressionMatch m = pattern.match(text);
    const std::optional<double> factor = m.hasMatch() ? unitFactor(m.captured(2)) : std::nullopt;
    if (!factor) {
        error = QStringLiteral("\"%1\" is not a length in inches or millimetres, for instance 0.125in or 3mm")
                    .arg(text);
        return std::nullopt;
    }
    // Zero is a valid length, for instance for no bleed.
    const double inches = m.captured(1).toDouble() * *factor;
    if (inches > 10.0) {
        error = QStringLiteral("the length \"%1\" is longer than 10 in").arg(text);
        return std::nullopt;
    }
    return inches;
}

const std::vector<PaperKind>& PaperKinds() {
    // The thickness per page that print-on-demand services commonly publish.
    static const std::vector<PaperKind> kinds = {
        {Paper::White, "white", "White", 0.002252},
        {Paper::Cream, "cream", "Cream", 0.0025},
        {Paper::StandardColour, "standard-colour", "Standard colour", 0.002252},
        {Paper::PremiumColour, "premium-colour", "Premium colour", 0.002347},
    };
    return kinds;
}

std::optional<Paper> ParsePaper(const QString& key) {
    QString k = key.trimmed().toLower();
    // Only single spaces are changed and "color" becomes "colour", so "Standard Color" matches the
    // key "standard-colour".
    k.replace(' ', '-');
    k.replace("color", "colour");
    for (const PaperKind& kind : PaperKinds())
        if (k == kind.key) return kind.paper;
    return std::nullopt;
}

const PaperKind& KindOf(Paper paper) {
    for (const PaperKind& kind : PaperKinds())
        if (kind.paper == paper) return kind;
    // A paper missing from the table is treated as the first kind, white.
    return PaperKinds().front();
}

// A positive inchesPerPage overrides the paper's published figure.
double CoverMeasures::perPage() const { return inchesPerPage > 0 ? inchesPerPage : KindOf(paper).inchesPerPage; }

std::optional<double> CoverMeasures::statedSpine() const {
    if (spine) return *spine;
    // An explicit spine wins; otherwise the pages decide it: 300 pages of cream give 300 × 0.0025
    // = 0.75 in.
    if (pages > 0) return pages * perPage();
    return std::nullopt;
}

std::optional<WrapLayout> LayOut(QSize pixels, const CoverMeasures& m, QString& error) {
    if (pixels.isEmpty()) {
        error = QStringLiteral("the cover has no pixels");
        return std::nullopt;
    }
    WrapLayout layout;
    layout.dpi = pixels.height() / m.wrapHeight();
    const double widthInches = pixels.width() / layout.dpi;
    // The width left after two faces and two margins: a file 13 in wide with a 6 in trim and a
    // 0.125 in margin leaves 13 − 12 − 0.25 = 0.75 in of spine.
    layout.fileSpine = widthInches - 2 * m.trim.width - 2 * m.margin();
    // Less than a hundredth of an inch is no spine to cut.
    if (layout.fileSpine < 0.01) {
        const double least = m.wrapWidth(m.statedSpine().value_or(0.0));
        error = QStringLiteral("at the height of a %1 x %2 in book with %3 in %4 the file is %5 in wide, too narrow "
                               "for back, spine and front: the wrap needs %6 in. Check the trim size.")
                    .arg(m.trim.width)
                    .arg(m.trim.height)
                    .arg(m.margin())
                    .arg(m.binding == Binding::HardBack ? "wrap allowance" : "bleed")
                    .arg(widthInches, 0, 'f', 2)
                    .arg(least, 0, 'f', 2);
        return std::nullopt;
    }
    // A stated spine sets the width the spine face is cut to; without one the file's own spine
    // width is used.
    layout.bookSpine = m.statedSpine().value_or(layout.fileSpine);
    const double d = layout.dpi, edge = m.margin() * d, face = m.trim.width * d, height = m.trim.height * d;
    layout.back = QRectF(edge, edge, face, height);
    layout.front = QRectF(pixels.width() - edge - face, edge, face, height);
    // The spine rectangle always spans the gap the file has between back and front, whatever the
    // stated spine; the bottom margin lies below all three rectangles and is left out.
    layout.spine = QRectF(layout.back.right(), edge, layout.front.left() - layout.back.right(), height);
    return layout;
}

namespace {

QImage cut(const QImage& wrap, const QRectF& area, QSize size) {
    const QRect whole = area.toAlignedRect().intersected(wrap.rect());
    // Whole pixels are copied when the area lies on them; otherwise the
    // area is drawn to the size, so the cut is true to a fraction of a pixel.
    if (QRectF(whole) == area && whole.size() == size) return wrap.copy(whole);
    QImage out(size, QImage::Format_RGB32);
    // The face starts white, and the smoothed drawing of the area goes on top.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), wrap, area);
    return out;
}

}  // namespace

CoverFaces CutFaces(const QImage& wrap, const WrapLayout& layout) {
    const auto sizeOf = [](const QRectF& r) {
        // Each side is rounded to whole pixels and kept at least 1 pixel.
        return QSize(std::max(1, int(std::lround(r.width()))), std::max(1, int(std::lround(r.height()))));
    };
    CoverFaces faces;
    faces.front = cut(wrap, layout.front, sizeOf(layout.front));
    faces.back = cut(wrap, layout.back, sizeOf(layout.back));
    // The spine's art, at the width of the book's spine.
    const QSize spine(std::max(1, int(std::lround(layout.bookSpine * layout.dpi))), sizeOf(layout.spine).height());
    faces.spine = cut(wrap, layout.spine, spine);
    return faces;
}

QString InchText(double inches) {
    // The inches are shown with three decimals and the millimetres with one.
    return QStringLiteral("%1 in (%2 mm)")
        .arg(inches, 0, 'f', 3)
        .arg(inches * kMillimetresPerInch, 0, 'f', 1);
}

}  // namespace vm::cover
