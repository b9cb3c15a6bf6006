#pragma once
// Full-wrap covers the tests make: the back red, the spine green, the front
// blue, the bleed grey, as a PDF (through Qt's PDF writer) or an image.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cmath>

namespace vm::test {

inline const QColor kBleedGrey(128, 128, 128), kBackRed(220, 0, 0), kSpineGreen(0, 200, 0), kFrontBlue(0, 0, 220);

// Paints the wrap's regions on a painter whose device is `width` x `height`
// units at `dpi` units per inch. The front is laid out from the right edge
// and the back from the left, as layout programs do; the spine is what is
// left between them.
inline void PaintWrap(QPainter& p, double width, double height, double dpi, double trimW, double bleed) {
    const double b = bleed * dpi, t = trimW * dpi;
    p.fillRect(QRectF(0, 0, width, height), kBleedGrey);
    p.fillRect(QRectF(b, b, t, height - 2 * b), kBackRed);
    p.fillRect(QRectF(b + t, b, width - 2 * b - 2 * t, height - 2 * b), kSpineGreen);
    p.fillRect(QRectF(width - b - t, b, t, height - 2 * b), kFrontBlue);
}

// A wrap image at 300 dpi for a trim of trimW x trimH inches with `spine` inches.
inline QImage WrapImage(double trimW, double trimH, double spine, double bleed = 0.125, double dpi = 300) {
    const int w = int(std::lround((2 * trimW + spine + 2 * bleed) * dpi));
    const int h = int(std::lround((trimH + 2 * bleed) * dpi));
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    PaintWrap(p, w, h, dpi, trimW, bleed);
    return image;
}

// The same as a one-page PDF. Qt writes page sizes in whole points, so the
// page is the nearest whole point wider than the exact wrap.
inline bool WriteWrapPdf(const QString& path, double trimW, double trimH, double spine, double bleed = 0.125) {
    const double widthIn = 2 * trimW + spine + 2 * bleed, heightIn = trimH + 2 * bleed;
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(widthIn * 72, heightIn * 72), QPageSize::Point, "wrap",
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    QPainter p(&writer);
    if (!p.isActive()) return false;
    const QRect page = p.viewport();
    PaintWrap(p, page.width(), page.height(), page.height() / heightIn, trimW, bleed);
    return p.end();
}

}  // namespace vm::test
