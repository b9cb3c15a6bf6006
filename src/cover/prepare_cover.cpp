/*
 * Joins reading, laying out, preflight and writing of a cover. PrepareCover does the first three
 * and keeps the result, so findings can be shown before WritePreparedCover cuts and writes the
 * faces; PrepareSeriesBook does everything in one call and tells a wrap from a lone front by the
 * file's type and shape.
 */
#include "cover/prepare_cover.h"

#include <QFileInfo>

namespace vm::cover {

std::optional<PreparedCover> PrepareCover(const QString& wrapPath, const CoverMeasures& measures, QString& error) {
    std::optional<WrapPicture> picture = ReadWrapFile(wrapPath, error, kPrintDpi);
    if (!picture) return std::nullopt;
    QString why;
    std::optional<WrapLayout> layout = LayOut(picture->image.size(), measures, why);
    if (!layout) {
        // The layout's reason is prefixed with the file's name so the message says which file it
        // concerns.
        error = QFileInfo(wrapPath).fileName() + ": " + why;
        return std::nullopt;
    }
    // The findings are left empty here and filled next, from the picture and layout already moved
    // into the cover.
    PreparedCover cover{QFileInfo(wrapPath).absoluteFilePath(), measures, std::move(*picture), *layout, {}};
    cover.findings = Preflight(cover.picture, measures, cover.layout);
    return cover;
}

std::optional<CoverFiles> WritePreparedCover(const PreparedCover& cover, QString folder, QString& error) {
    if (folder.isEmpty()) folder = NewWorkingFolder(cover.wrapPath);
    return WriteCoverFolder(folder, CutFaces(cover.picture.image, cover.layout), {cover.wrapPath, cover.measures},
                            error);
}

std::optional<CoverFiles> PrepareSeriesBook(const QString& path, const CoverMeasures& measures,
                                            const QImage& plainBack, const QImage& plainSpine,
                                            QList<Finding>& findings, QString& error, const QString& folder) {
    const QString into = folder.isEmpty() ? NewWorkingFolder(path) : folder;
    std::optional<WrapPicture> picture = ReadWrapFile(path, error, kPrintDpi);
    if (!picture) return std::nullopt;
    const QSize size = picture->image.size();
    // A 3900 x 2775 image (about 1.41 : 1) is cut as a wrap; a 1800 x 2700 front is not.
    if (picture->pdf || size.width() > 1.2 * size.height()) {
        QString why;
        const std::optional<WrapLayout> layout = LayOut(size, measures, why);
        if (!layout) {
            error = QFileInfo(path).fileName() + ": " + why;
            return std::nullopt;
        }
        // Appended rather than assigned, so a caller can gather findings over a whole series.
        findings += Preflight(*picture, measures, *layout);
        return WriteCoverFolder(into, CutFaces(picture->image, *layout),
                                {QFileInfo(path).absoluteFilePath(), measures}, error);
    }
    // Without a stated spine, or with no plain spine image, the plain spine is used as it is
    // given.
    CoverFaces faces{picture->image, plainBack, plainSpine};
    // A front alone: the spine as wide as the stated one, for the book's thickness.
    if (const std::optional<double> spine = measures.statedSpine(); spine && !plainSpine.isNull()) {
        const int height = size.height();
        // The spine keeps the front's pixel height, and its width follows the stated spine's share
        // of the trim height: 0.8 in on a 9 in trim, 2700 px high, gives 240 px.
        const int width = std::max(1, int(*spine / measures.trim.height * height + 0.5));
        faces.spine = plainSpine.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return WriteCoverFolder(into, faces, {QFileInfo(path).absoluteFilePath(), measures}, error);
}

}  // namespace vm::cover
