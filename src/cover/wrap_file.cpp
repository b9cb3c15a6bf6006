/*
 * Reads a cover file into a WrapPicture: a PDF, known by its suffix or by a PDF header near its
 * start, has its first page drawn by Poppler at the requested resolution; anything else is decoded
 * by QImageReader. Both kinds end as RGB32 in sRGB. Every refusal leaves a sentence in `error`
 * naming the file and what to do. While a PDF is read, Poppler's messages are gathered into a
 * list, and any message at all makes the file count as damaged.
 */
#include "cover/wrap_file.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <poppler-qt6.h>

#include "platform/safe_file.h"

namespace vm::cover {

namespace {

// Poppler's complaints about a damaged file would go to stderr line by line;
// they are gathered instead, and the reader says once what is wrong.
void gatherPopplerErrors(const QString& message, const QVariant& closure) {
    // Once the handler is reset its closure holds a null pointer, and later messages are dropped.
    if (auto* errors = static_cast<QStringList*>(closure.value<void*>())) errors->append(message);
}

// Poppler mends what it can of a damaged file (a lost table of objects, a
// cut-off stream) and draws what is left; a cover drawn from half a file is
// not the cover, so any complaint while reading counts.
QString damage(const QStringList& errors) {
    // Only the first message is shown; later ones tend to follow from it.
    return errors.isEmpty() ? QString() : errors.front().trimmed();
}

bool looksLikePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The header within the first 1024 bytes catches a PDF without a .pdf suffix; a file that
    // cannot be opened falls through to the image reader, which reports it.
    return file.read(1024).contains("%PDF-");
}

// RGB in sRGB, as the face textures take their images.
QImage toSrgb(QImage image) {
    // Only an image that declares a colour space other than sRGB is converted; one that declares
    // none is taken as it is.
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return image.convertToFormat(QImage::Format_RGB32);
}

std::optional<WrapPicture> readPdf(const QString& path, const QString& name, QString& error, double dpi) {
    QStringList errors;
    // The handler goes in before the load so that its messages are caught too; the Restore guard
    // resets it on every return path, so the local list is never written after this function ends.
    Poppler::setDebugErrorFunction(gatherPopplerErrors, QVariant::fromValue(static_cast<void*>(&errors)));
    struct Restore {
        ~Restore() { Poppler::setDebugErrorFunction(gatherPopplerErrors, QVariant::fromValue<void*>(nullptr)); }
    } restore;
    const auto damaged = [&] {
        error = QStringLiteral("%1 is a damaged PDF (%2). Export the cover from your layout program again.")
                    .arg(name, damage(errors).isEmpty() ? QStringLiteral("it cannot be read") : damage(errors));
        return std::nullopt;
    };
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document) return damaged();
    if (document->isLocked()) {
        error = QStringLiteral("%1 is an encrypted PDF that needs a password to open. Export the cover again "
                               "without a password or security settings.")
                    .arg(name);
        return std::nullopt;
    }
    if (document->numPages() < 1) {
        error = QStringLiteral("%1 has no page. Export the cover again.").arg(name);
        return std::nullopt;
    }
    std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page) return damaged();
    const QSizeF points = page->pageSizeF();
    // 72 points to the inch: a 1152 x 810 pt page is 16 x 11.25 in.
    const QSizeF inches(points.width() / 72.0, points.height() / 72.0);
    // Written as a negated test so that a NaN size is refused as well.
    if (!(inches.width() > 0.5 && inches.height() > 0.5)) {
        error = QStringLiteral("the first page of %1 is empty (%2 x %3 pt). Export the cover again.")
                    .arg(name)
                    .arg(points.width())
                    .arg(points.height());
        return std::nullopt;
    }
    // Checked before drawing, since the drawn image grows with the page's inches times the dpi.
    if (inches.width() > kLargestWrapInches || inches.height() > kLargestWrapInches) {
        error = QStringLiteral("the first page of %1 is %2 x %3 in, far larger than a book's cover (at most %4 in a "
                               "side). Export the cover at its print size.")
                    .arg(name)
                    .arg(inches.width(), 0, 'f', 1)
                    .arg(inches.height(), 0, 'f', 1)
                    .arg(kLargestWrapInches);
        return std::nullopt;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    WrapPicture picture;
    picture.image = page->renderToImage(dpi, dpi);
    // A message during drawing counts even when an image came out.
    if (picture.image.isNull() || !errors.isEmpty()) return damaged();
    picture.image = toSrgb(picture.image);
    // The page's own size lets the preflight compare the file with the book in inches.
    picture.pageInches = inches;
    picture.pdf = true;
    picture.dpi = dpi;
    return picture;
}

std::optional<WrapPicture> readImage(const QString& path, const QString& name, QString& error) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size comes from the header, before anything is decoded; the product is taken in qint64
    // so that 30000 x 20000 (600 million) does not overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > kLargestWrapPixels) {
        error = QStringLiteral("%1 is %2 x %3 pixels, far more than a printed cover needs. Export it at 300 to 600 dpi.")
                    .arg(name)
                    .arg(size.width())
                    .arg(size.height());
        return std::nullopt;
    }
    // The limit is in megabytes: 400 million pixels at 4 bytes is about 1525.9 MiB, truncated to
    // 1525, plus 1 gives 1526.
    reader.setAllocationLimit(int(kLargestWrapPixels * 4 / (1024 * 1024)) + 1);
    QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("%1 could not be read as a cover (%2). Give a PDF, JPEG, PNG or TIFF file.")
                    .arg(name, reader.errorString());
        return std::nullopt;
    }
    WrapPicture picture;
    // Programs write 72 or 96 dpi when they know none: only a higher figure
    // is taken as the file's own.
    const double ownDpi = image.dotsPerMeterY() * 0.0254;
    // pageInches stays empty for an image, so the preflight works out its inches from this dpi or
    // from the book's height.
    picture.dpi = ownDpi > 100.0 ? ownDpi : 0.0;
    picture.image = toSrgb(std::move(image));
    return picture;
}

}  // namespace

std::optional<WrapPicture> ReadWrapFile(const QString& path, QString& error, double dpi) {
    const QString name = QFileInfo(path).fileName();
    QString why;
    if (!IsReadableRegularFile(path, &why)) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(path, why);
        return std::nullopt;
    }
    // The suffix is compared without regard to case; otherwise the header decides.
    if (QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0 || looksLikePdf(path))
        return readPdf(path, name, error, dpi);
    return readImage(path, name, error);
}

QString WrapFileFilter() {
    // Upper- and lower-case patterns are both listed for file systems that match case.
    return QStringLiteral("Cover files (*.pdf *.PDF *.jpg *.jpeg *.JPG *.png *.PNG *.tif *.tiff *.TIF);;All files (*)");
}

}  // namespace vm::cover
