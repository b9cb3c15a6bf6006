/*
 * Stores a book's cut faces and the record of the wrap and measures they came from, and finds and
 * copies such folders later. RecordText and ParseRecord turn a CoverRecord into "key: value" lines
 * and back. WriteCoverFolder writes the three faces and then the record into a folder, usually one
 * made by NewWorkingFolder. IsCoverFace recognises a face by the record beside it, so
 * CopyCoverFace can move the whole set into the folder that SceneCoverFolder names beside a saved
 * scene.
 */
#include "cover/cover_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/safe_file.h"

namespace vm::cover {

namespace {

// Eight significant digits in the shortest form, so 0.125 is written as "0.125" and reads back as
// the same double.
QString number(double v) { return QString::number(v, 'g', 8); }

const char* bindingKey(Binding b) { return b == Binding::HardBack ? "hard-back" : "paperback"; }

}  // namespace

QString RecordText(const CoverRecord& r) {
    const CoverMeasures& m = r.measures;
    QStringList lines;
    lines << "# The cover these faces were cut from, and the book's measures (lengths in inches)."
          << "wrap: " + r.wrapPath << "trim: " + number(m.trim.width) + "x" + number(m.trim.height) + "in"
          << "bleed: " + number(m.bleed) << "binding: " + QString(bindingKey(m.binding))
          << "hard-back wrap: " + number(m.hardBackWrap) << "pages: " + QString::number(m.pages)
          << "paper: " + QString(KindOf(m.paper).key) << "inches per page: " + number(m.perPage());
    // With no explicit spine, no "spine" line is written, so reading the text back leaves the
    // spine unset.
    if (m.spine) lines << "spine: " + number(*m.spine);
    lines << "spine tolerance: " + number(m.spineTolerance);
    return lines.join('\n') + '\n';
}

std::optional<CoverRecord> ParseRecord(const QString& text) {
    CoverRecord r;
    bool any = false;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        // Comments, and blank lines (no colon), are skipped.
        if (line.startsWith('#')) continue;
        const qsizetype colon = line.indexOf(':');
        // A colon at the start leaves no key, so such a line is skipped like one without a colon.
        if (colon <= 0) continue;
        const QString key = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
        QString error;
        bool ok = true;
        if (key == "wrap") {
            r.wrapPath = value;
        } else if (key == "trim") {
            const auto trim = ParseTrim(value, error);
            ok = trim.has_value();
            if (ok) r.measures.trim = *trim;
        } else if (key == "binding") {
            // Any value other than "hard-back" reads as paperback.
            r.measures.binding = value == "hard-back" ? Binding::HardBack : Binding::Paperback;
        } else if (key == "paper") {
            const auto paper = ParsePaper(value);
            ok = paper.has_value();
            if (ok) r.measures.paper = *paper;
        } else if (key == "pages") {
            // A negative count reads as 0, which statedSpine treats as no page count.
            r.measures.pages = std::max(0, value.toInt(&ok));
        } else {
            const double v = value.toDouble(&ok);
            // Every other key takes a length of 0 to 10 inches, the same ceiling ParseLength
            // keeps; a value outside that range, or an unknown key, does not count toward `any`.
            ok = ok && v >= 0 && v <= 10;
            if (!ok) continue;
            if (key == "bleed") r.measures.bleed = v;
            else if (key == "hard-back wrap") r.measures.hardBackWrap = v;
            else if (key == "inches per page") r.measures.inchesPerPage = v;
            else if (key == "spine") r.measures.spine = v;
            else if (key == "spine tolerance") r.measures.spineTolerance = v;
            else ok = false;
        }
        any = any || ok;
    }
    // Text with no single line understood is no record at all, so a stray file named cover.txt
    // yields nothing.
    if (!any) return std::nullopt;
    // The paper's usual figure is not kept as an edit of it.
    if (r.measures.inchesPerPage == KindOf(r.measures.paper).inchesPerPage) r.measures.inchesPerPage = 0;
    return r;
}

std::optional<CoverFiles> WriteCoverFolder(const QString& folder, const CoverFaces& faces, const CoverRecord& record,
                                           QString& error) {
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("the folder %1 could not be made").arg(folder);
        return std::nullopt;
    }
    const QDir dir(folder);
    CoverFiles files{dir.filePath("front.jpg"), dir.filePath("back.jpg"), dir.filePath("spine.jpg")};
    QString why;
    const struct {
        const QImage& image;
        const QString& path;
    } writes[] = {{faces.front, files.front}, {faces.back, files.back}, {faces.spine, files.spine}};
    // Writing stops at the first failure; faces already written stay in the folder.
    for (const auto& w : writes)
        if (!WriteImageFile(w.path, w.image, &why, 95)) {
            error = QStringLiteral("%1 could not be written: %2").arg(w.path, why);
            return std::nullopt;
        }
    // The record goes last, so IsCoverFace only sees a folder as a cover folder once all three
    // faces are in it.
    if (!WriteWholeFile(dir.filePath(kRecordFileName), RecordText(record).toUtf8(), &why)) {
        error = QStringLiteral("%1 could not be written: %2").arg(dir.filePath(kRecordFileName), why);
        return std::nullopt;
    }
    return files;
}

QString NewWorkingFolder(const QString& wrapPath) {
    // QTemporaryDir replaces the XXXXXX with random characters: a wrap "/books/Shop.pdf" gets a
    // folder like "vellumark-cover-Shop-a1B2c3".
    QTemporaryDir dir(QDir::temp().filePath("vellumark-cover-" + QFileInfo(wrapPath).completeBaseName() + "-XXXXXX"));
    // Without this the folder would be deleted when `dir` goes out of scope at return.
    dir.setAutoRemove(false);
    // When no folder could be made, the path of a fixed name is returned without making it;
    // WriteCoverFolder makes it then.
    return dir.isValid() ? dir.path() : QDir::temp().filePath("vellumark-cover");
}

bool IsCoverFace(const QString& imagePath) {
    if (imagePath.isEmpty()) return false;
    const QFileInfo info(imagePath);
    // Relative paths never count as cover faces.
    return info.isAbsolute() && QFileInfo(info.dir().filePath(kRecordFileName)).isFile();
}

QString SceneCoverFolder(const QString& sceneFile, int book) {
    const QFileInfo scene(sceneFile);
    QString name = scene.completeBaseName() + " covers";
    // Book 1, or any lower number, gets no suffix.
    if (book > 1) name += ' ' + QString::number(book);
    return scene.dir().filePath(name);
}

std::optional<QString> CopyCoverFace(const QString& imagePath, const QString& folder, QString& error) {
    const QFileInfo face(imagePath);
    const QDir from = face.dir(), to(folder);
    // Compared as canonical paths, so a face already in the target folder, reached by another
    // spelling or a link, is not copied onto itself.
    if (QFileInfo(from.absolutePath()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
        return to.filePath(face.fileName());
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("the folder %1 could not be made").arg(folder);
        return std::nullopt;
    }
    for (const QString& name : {QStringLiteral("front.jpg"), QStringLiteral("back.jpg"), QStringLiteral("spine.jpg"),
                                QString(kRecordFileName)}) {
        // Files the source folder lacks are skipped rather than treated as failures.
        if (!from.exists(name)) continue;
        // QFile::copy will not overwrite an existing file, so the old one is removed first.
        QFile::remove(to.filePath(name));
        if (!QFile::copy(from.filePath(name), to.filePath(name))) {
            error = QStringLiteral("%1 could not be copied to %2").arg(from.filePath(name), folder);
            return std::nullopt;
        }
    }
    return to.filePath(face.fileName());
}

}  // namespace vm::cover
