#pragma once
// Reading a full-wrap cover file: a PDF's first page drawn at print
// resolution, or a JPEG, PNG or TIFF image, as RGB in the sRGB colours the
// textures take.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vm::cover {

struct WrapPicture {
    QImage image;
    // The page's own size in inches for a PDF; empty for an image, whose
    // size in inches follows from the book's height.
    QSizeF pageInches;
    bool pdf = false;
    // The file's resolution: the PDF drawn at, an image's own where it
    // states one (0 when it states none).
    double dpi = 0;
};

// A page larger than this on either side is no book cover (and would take
// gigabytes to draw).
constexpr double kLargestWrapInches = 60.0;
// An image with more pixels than this is refused before it is decoded.
constexpr qint64 kLargestWrapPixels = 400'000'000;

// Reads `path`. A file that is not there, a PDF that is encrypted, damaged,
// has no page or is enormous, and an image that cannot be decoded give
// nothing, and `error` a sentence saying why and what to do.
std::optional<WrapPicture> ReadWrapFile(const QString& path, QString& error, double dpi = 300.0);

// The files the wrap dialogs offer, in Qt's filter syntax.
QString WrapFileFilter();

}  // namespace vm::cover
