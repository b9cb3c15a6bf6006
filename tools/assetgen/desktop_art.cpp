// The program's icon for the desktop's menus, window lists and file
// managers: a boxed product standing on a reflective floor, drawn at each size
// the icon theme asks for so that small sizes keep hard, readable edges.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "assetgen.h"

namespace assetgen {

namespace {

QImage programIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    // A rounded tile as the ground, so the icon reads on light and dark panels.
    QLinearGradient tile(0, 2, 0, 62);
    tile.setColorAt(0, QColor(36, 52, 92));
    tile.setColorAt(1, QColor(70, 104, 164));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 11, 11);
    // The floor.
    p.setBrush(QColor(222, 226, 236));
    QPainterPath floor;
    floor.addRoundedRect(QRectF(2, 2, 60, 60), 11, 11);
    QPainterPath lower;
    lower.addRect(QRectF(0, 44, 64, 20));
    p.drawPath(floor.intersected(lower));

    // The box, seen from the front left: front, side and top.
    const double x0 = 17, y0 = 13, w = 24, h = 31, d = 9;
    QLinearGradient cover(x0, y0, x0 + w, y0 + h);
    cover.setColorAt(0, QColor(246, 120, 50));
    cover.setColorAt(1, QColor(170, 36, 70));
    p.setBrush(cover);
    p.drawPolygon(QPolygonF({{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}}));
    p.setBrush(QColor(104, 22, 48));
    p.drawPolygon(QPolygonF({{x0 + w, y0}, {x0 + w + d, y0 - d * 0.5}, {x0 + w + d, y0 + h - d * 0.5}, {x0 + w, y0 + h}}));
    p.setBrush(QColor(255, 176, 120));
    p.drawPolygon(QPolygonF({{x0, y0}, {x0 + d, y0 - d * 0.5}, {x0 + w + d, y0 - d * 0.5}, {x0 + w, y0}}));
    // A title band on the cover; left out where it would be a blur.
    if (size >= 22) {
        p.setBrush(QColor(255, 240, 220));
        p.drawRect(QRectF(x0 + 4, y0 + 6, w - 8, 4));
        p.drawRect(QRectF(x0 + 4, y0 + 13, w - 12, 2.5));
    }
    // Its reflection, fading into the floor.
    QLinearGradient fade(0, y0 + h, 0, 60);
    fade.setColorAt(0, QColor(170, 50, 70, 130));
    fade.setColorAt(1, QColor(222, 226, 236, 0));
    p.setBrush(fade);
    p.drawRect(QRectF(x0, y0 + h, w, 60 - (y0 + h)));
    p.end();
    return image;
}

}  // namespace

bool WriteDesktopIcons(const QString& root) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/Icons/%2x%2").arg(root).arg(size);
        if (!EnsureFolder(folder)) return false;
        const QString path = folder + QStringLiteral("/vellumark.png");
        if (!programIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
