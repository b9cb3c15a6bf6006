/*
 * Scales a full-wrap image to a requested width and draws the cut over it: everything outside the
 * trim shaded, the trim outlined, the two spine folds as lines, and each face named on a dark tag.
 * The layout's rectangles are in the wrap's pixels and are mapped with the same factor as the
 * image, so the marks land on the scaled art. A null wrap or a width under 1 gives a null image.
 */
#include "cover/cover_preview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vm::cover {

QImage CoverPreview(const QImage& wrap, const WrapLayout& layout, int width) {
    if (wrap.isNull() || width < 1) return {};
    // One factor, taken from the width, serves both axes: a wrap 3900 px wide drawn at 780 gives
    // 0.2, so 2775 px of height become 555.
    const double scale = double(width) / wrap.width();
    const int height = std::max(1, int(wrap.height() * scale + 0.5));
    // The aspect ratio is ignored only because the height was already derived from the same
    // factor, which keeps the image and the mapped rectangles in step.
    QImage preview = wrap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    QPainter p(&preview);
    p.setRenderHint(QPainter::Antialiasing);
    const auto map = [scale](const QRectF& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    const QRectF back = map(layout.back), spine = map(layout.spine), front = map(layout.front);
    // The spine lies between back and front, so their union is the whole trim, spine included.
    const QRectF trim = back.united(front);

    // What the cutter takes away, greyed.
    QPainterPath outside;
    outside.addRect(QRectF(preview.rect()));
    QPainterPath kept;
    kept.addRect(trim);
    // Only the ring between the image's edge and the trim is darkened.
    p.fillPath(outside.subtracted(kept), QColor(0, 0, 0, 110));

    // The trim in red, the folds in cyan, both dashed over light and dark art.
    QPen trimPen(QColor(230, 30, 30), 2, Qt::DashLine);
    p.setPen(trimPen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(trim);
    QPen foldPen(QColor(0, 200, 230), 2, Qt::DashLine);
    p.setPen(foldPen);
    p.drawLine(QPointF(spine.left(), trim.top()), QPointF(spine.left(), trim.bottom()));
    p.drawLine(QPointF(spine.right(), trim.top()), QPointF(spine.right(), trim.bottom()));

    // The faces' names on a dark tag, so they read on any art.
    QFont font = p.font();
    // A 555 px preview gives 25, held to 22.
    font.setPixelSize(std::clamp(height / 22, 10, 22));
    font.setBold(true);
    p.setFont(font);
    const auto tag = [&](const QRectF& face, const QString& text, bool vertical) {
        const QFontMetricsF metrics(font);
        const QSizeF box(metrics.horizontalAdvance(text) + 10, metrics.height() + 4);
        p.save();
        p.translate(face.center().x(),
                    vertical ? face.bottom() - box.width() / 2 - 6 : face.bottom() - box.height() - 6);
        if (vertical) p.rotate(-90);
        const QRectF r(-box.width() / 2, vertical ? -box.height() / 2 : 0, box.width(), box.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawRoundedRect(r, 4, 4);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, text);
        p.restore();
    };
    tag(back, QStringLiteral("BACK"), false);
    tag(front, QStringLiteral("FRONT"), false);
    // The spine's name turns to run up the spine when the spine is narrow.
    const QFontMetricsF metrics(font);
    // The 14 px allow for the tag's 10 px of padding and a little room either side.
    tag(spine, QStringLiteral("SPINE"), spine.width() < metrics.horizontalAdvance("SPINE") + 14);
    return preview;
}

}  // namespace vm::cover
