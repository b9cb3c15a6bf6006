#include "cover/preflight.h"

#include <algorithm>
#include <cmath>

namespace vm::cover {

namespace {

// Differences below this are the rounding of a layout program's export.
constexpr double kMeasurable = 1.0 / 64.0;

QString size2(double w, double h) {
    return QStringLiteral("%1 x %2 in").arg(w, 0, 'f', 3).arg(h, 0, 'f', 3);
}
QString pixels2(double w, double h) {
    return QStringLiteral("%1 x %2 px").arg(std::lround(w)).arg(std::lround(h));
}

QString spineSource(const CoverMeasures& m) {
    if (m.spine) return QStringLiteral("the spine given is");
    return QStringLiteral("%1 pages of %2 paper make").arg(m.pages).arg(QString(KindOf(m.paper).label).toLower());
}

// The share of pixels in `area` (inches from the wrap's top left) where the
// brightness jumps sharply to the next pixel across `axis`: text, lines and
// hard edges. A band is measured across its length only, so the edge a band
// runs along (a spine coloured unlike its covers, a frame inside the trim)
// counts for nothing. Measured on a copy at 100 dpi, where fine print is
// still sharp edges and paper grain and noise are not.
class EdgeMap {
public:
    enum Axis { AcrossX, AcrossY };

    EdgeMap(const QImage& wrap, double dpi) {
        const double scale = 100.0 / dpi;
        const QImage small =
            wrap.scaled(std::max(2, int(wrap.width() * scale)), std::max(2, int(wrap.height() * scale)),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_Grayscale8);
        m_width = small.width();
        m_height = small.height();
        for (auto& edges : m_edge) edges.assign(size_t(m_width) * size_t(m_height), 0);
        for (int y = 0; y + 1 < m_height; ++y) {
            const uchar* row = small.constScanLine(y);
            const uchar* below = small.constScanLine(y + 1);
            for (int x = 0; x + 1 < m_width; ++x) {
                const size_t at = size_t(y) * size_t(m_width) + size_t(x);
                m_edge[AcrossX][at] = std::abs(row[x + 1] - row[x]) >= kJump ? 1 : 0;
                m_edge[AcrossY][at] = std::abs(below[x] - row[x]) >= kJump ? 1 : 0;
            }
        }
    }

    double share(const QRectF& inches, Axis axis) const {
        const QRect r = QRectF(inches.x() * 100.0, inches.y() * 100.0, inches.width() * 100.0,
                               inches.height() * 100.0)
                            .toAlignedRect()
                            .intersected(QRect(0, 0, m_width - 1, m_height - 1));
        if (r.isEmpty()) return 0.0;
        long count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                count += m_edge[axis][size_t(y) * size_t(m_width) + size_t(x)];
        return double(count) / double(r.width() * r.height());
    }

    double wholeShare(Axis axis) const { return share(QRectF(0, 0, m_width / 100.0, m_height / 100.0), axis); }

private:
    static constexpr int kJump = 64;
    int m_width = 0, m_height = 0;
    std::vector<uchar> m_edge[2];
};

// A band holds strong detail when sharp edges are common in it, and more
// common than over the cover as a whole (a busy photograph is busy
// everywhere, and its bleed is as it should be).
bool strongDetail(double band, double whole) { return band > 0.03 && band > 2.0 * whole; }

}  // namespace

QList<Finding> Preflight(const WrapPicture& picture, const CoverMeasures& m, const WrapLayout& layout) {
    QList<Finding> findings;
    const double dpi = layout.dpi;
    const QSize px = picture.image.size();
    const double needW = m.wrapWidth(layout.bookSpine), needH = m.wrapHeight();
    const QString marginName = m.binding == Binding::HardBack ? "wrap allowance" : "bleed";

    // The file's own size, where it has one: a PDF's page, an image's stated resolution.
    QSizeF own = picture.pageInches;
    if (own.isEmpty() && picture.dpi > 0) own = QSizeF(px.width() / picture.dpi, px.height() / picture.dpi);
    // The height says whether the file was made for this trim and bleed; a
    // width off by the spine alone is the spine's finding below.
    if (!own.isEmpty() && std::abs(own.height() - needH) > kMeasurable) {
        const double at = picture.pdf ? picture.dpi : kPrintDpi;
        findings.append({Finding::Size, true,
                         QStringLiteral("The file is %1 (%2 at %3 dpi); a %4 x %5 in book with %6 in %7 and a %8 in "
                                        "spine needs %9 (%10). Export the cover at that size, or set the trim size "
                                        "and %7 it was made for.")
                             .arg(size2(own.width(), own.height()), pixels2(own.width() * at, own.height() * at))
                             .arg(at)
                             .arg(m.trim.width)
                             .arg(m.trim.height)
                             .arg(m.margin())
                             .arg(marginName)
                             .arg(layout.bookSpine, 0, 'f', 3)
                             .arg(size2(needW, needH), pixels2(needW * at, needH * at))});
    }

    if (const std::optional<double> stated = m.statedSpine()) {
        const double diff = layout.fileSpine - *stated;
        if (std::abs(diff) > kMeasurable) {
            const bool problem = std::abs(diff) > m.spineTolerance;
            QString text = QStringLiteral("The file's spine is %1; %2 %3, %4 %5. ")
                               .arg(InchText(layout.fileSpine), spineSource(m), InchText(*stated),
                                    InchText(std::abs(diff)), diff > 0 ? "wider" : "narrower");
            if (problem)
                text += QStringLiteral("Make the cover for a %1 in spine (%2 at %3 dpi), or check the page count and "
                                       "paper.")
                            .arg(*stated, 0, 'f', 3)
                            .arg(pixels2(needW * kPrintDpi, needH * kPrintDpi))
                            .arg(kPrintDpi);
            else
                text += QStringLiteral("That is within the %1 in tolerance, but the spine's text will sit %2 in off "
                                       "its centre on the printed book.")
                            .arg(m.spineTolerance)
                            .arg(std::abs(diff) / 2, 0, 'f', 3);
            findings.append({Finding::Spine, problem, text});
        }
    }

    // A PDF is drawn at print resolution; the resolution of pictures placed
    // in it is not known here.
    if (!picture.pdf && dpi < kPrintDpi - 0.5) {
        findings.append({Finding::Resolution, true,
                         QStringLiteral("The art is %1 dpi at print size (%2 for %3); print needs %4 dpi, %5. Export "
                                        "the cover at %4 dpi or more.")
                             .arg(std::lround(dpi))
                             .arg(pixels2(px.width(), px.height()), size2(px.width() / dpi, px.height() / dpi))
                             .arg(kPrintDpi)
                             .arg(pixels2(px.width() / dpi * kPrintDpi, px.height() / dpi * kPrintDpi))});
    }

    const EdgeMap edges(picture.image, dpi);
    const double wholeX = edges.wholeShare(EdgeMap::AcrossX), wholeY = edges.wholeShare(EdgeMap::AcrossY);
    const double w = px.width() / dpi, h = px.height() / dpi, e = m.margin();
    if (e > 0.02) {
        const QRectF bands[] = {{0, 0, e, h}, {w - e, 0, e, h}, {0, 0, w, e}, {0, h - e, w, e}};
        const char* where[] = {"left", "right", "top", "bottom"};
        for (int i = 0; i < 4; ++i)
            if (i < 2 ? strongDetail(edges.share(bands[i], EdgeMap::AcrossY), wholeY)
                      : strongDetail(edges.share(bands[i], EdgeMap::AcrossX), wholeX))
                findings.append({Finding::Bleed, true,
                                 QStringLiteral("There is text or strong detail in the %1 along the %2 edge, which is "
                                                "cut off. Keep text and faces at least 0.125 in inside the trim; let "
                                                "only background run into the %1.")
                                     .arg(marginName, where[i])});
    }
    // The folds: 1/16 in either side of where the spine meets the covers.
    const double fold = 0.0625;
    const struct {
        double x;
        const char* name;
    } folds[] = {{layout.spine.left() / dpi, "back"}, {layout.spine.right() / dpi, "front"}};
    for (const auto& f : folds)
        if (strongDetail(edges.share(QRectF(f.x - fold, e, 2 * fold, h - 2 * e), EdgeMap::AcrossY), wholeY))
            findings.append({Finding::Fold, true,
                             QStringLiteral("There is text or strong detail across the fold between the spine and "
                                            "the %1 cover, %2 in from the left edge. Keep the spine's text 0.0625 in "
                                            "inside its folds, and the covers' text clear of them.")
                                 .arg(f.name)
                                 .arg(f.x, 0, 'f', 3)});
    return findings;
}

QString FindingsText(const QList<Finding>& findings) {
    if (findings.isEmpty()) return QStringLiteral("No findings.");
    QStringList lines;
    for (bool problems : {true, false})
        for (const Finding& f : findings)
            if (f.problem == problems) lines << (problems ? "Problem: " : "Note: ") + f.text;
    return lines.join('\n');
}

}  // namespace vm::cover
