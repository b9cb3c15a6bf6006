#pragma once
// The folder that holds a book's cut faces (front.jpg, back.jpg, spine.jpg)
// and a small text file (cover.txt) saying which wrap they came from and
// with which measures. The faces are first written to a working folder; a
// saved scene keeps them in a folder beside it named after it.

#include <QString>
#include <optional>

#include "cover/cover_measures.h"

namespace vm::cover {

inline constexpr char kRecordFileName[] = "cover.txt";

struct CoverRecord {
    QString wrapPath;
    CoverMeasures measures;
};

// The record as text (one "key: value" a line) and back. Lines it does not
// know are skipped; nothing when the text is no cover record at all.
QString RecordText(const CoverRecord& record);
std::optional<CoverRecord> ParseRecord(const QString& text);

struct CoverFiles {
    QString front, back, spine;
};

// Writes the faces and the record into `folder`, making it if needed; the
// paths written, or nothing with `error` saying why.
std::optional<CoverFiles> WriteCoverFolder(const QString& folder, const CoverFaces& faces, const CoverRecord& record,
                                           QString& error);

// A new working folder for the faces of `wrapPath`, below the system's
// temporary folder.
QString NewWorkingFolder(const QString& wrapPath);

// Whether `imagePath` is one of the faces of a cover folder (its folder holds
// the record).
bool IsCoverFace(const QString& imagePath);

// The folder beside `sceneFile` that keeps its covers: "Shop.VLMK" keeps them
// in "Shop covers"; a series' further books in "Shop covers 2", "Shop covers 3".
QString SceneCoverFolder(const QString& sceneFile, int book = 1);

// Copies the cover folder of `imagePath` to `folder` (replacing what is
// there) unless it is that folder already. The face's path in the new folder,
// or nothing with `error`.
std::optional<QString> CopyCoverFace(const QString& imagePath, const QString& folder, QString& error);

}  // namespace vm::cover
