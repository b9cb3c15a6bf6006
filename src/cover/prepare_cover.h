#pragma once
// From a full-wrap file to the three faces on disk: the file read, the
// measures laid over it, the preflight, then the cut written to a folder.

#include <QList>
#include <QString>
#include <optional>

#include "cover/cover_folder.h"
#include "cover/cover_measures.h"
#include "cover/preflight.h"
#include "cover/wrap_file.h"

namespace vm::cover {

struct PreparedCover {
    QString wrapPath;
    CoverMeasures measures;
    WrapPicture picture;
    WrapLayout layout;
    QList<Finding> findings;
};

// Reads `wrapPath` and lays `measures` over it. Nothing, with `error`, when
// the file cannot be read or has no room for the book.
std::optional<PreparedCover> PrepareCover(const QString& wrapPath, const CoverMeasures& measures, QString& error);

// Cuts the faces and writes them with their record into `folder` (a new
// working folder when empty).
std::optional<CoverFiles> WritePreparedCover(const PreparedCover& cover, QString folder, QString& error);

// One book of a series: a PDF, or an image wider than 1.2 : 1, is a full
// wrap and is cut as above; any other image is the book's front, and the
// book gets `plainBack` and `plainSpine` (the spine drawn at the stated
// spine's width when the measures give one). The preflight's findings of a
// wrap are added to `findings`. The faces go to `folder` (a new working
// folder when empty).
std::optional<CoverFiles> PrepareSeriesBook(const QString& path, const CoverMeasures& measures,
                                            const QImage& plainBack, const QImage& plainSpine,
                                            QList<Finding>& findings, QString& error,
                                            const QString& folder = QString());

}  // namespace vm::cover
