/*
 * Reads a batch CSV into a BatchPlan: the first row names the columns and each later row becomes a
 * BatchRow for one picture or pack. Faults in the file as a whole (unreadable, bad CSV, no header,
 * an unknown column, neither out nor pack) stop the read and return false with an error. A fault
 * within a row is added to that row's problems and the row is still kept. Relative paths resolve
 * against the batch file's folder, and data rows are dealt among shards in turn.
 */
#include "cli/batch_render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "cli/csv_reader.h"
#include "export/picture_file.h"
#include "platform/safe_file.h"
#include "render/text_layout.h"

namespace vm {

// Columns without a branch of their own in ReadBatch (front to bottom, mug, label) are image
// faces.
const QStringList& BatchColumns() {
    static const QStringList columns = {"package", "front", "back",  "left", "right", "top",   "bottom",
                                        "mug",     "label", "text",  "scene", "out",  "pack",  "wrap",
                                        "trim",    "pages", "paper", "series"};
    return columns;
}

bool ReadBatch(const QString& path, int shard, int shards, BatchPlan& plan, QString& error) {
    // Reset first so a failed read leaves no rows from an earlier plan; fileName is filled at once
    // for the messages below.
    plan = BatchPlan();
    plan.fileName = QFileInfo(path).fileName();
    QString why;
    // A path that is not a readable regular file is refused with its own reason; the open below
    // can still fail and then reports the device's error.
    if (!IsReadableRegularFile(path, &why)) {
        error = "cannot read the batch \"" + path + "\": " + why;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read the batch \"" + path + "\": " + file.errorString();
        return false;
    }
    const CsvTable table = ParseCsv(QString::fromUtf8(file.readAll()));
    if (!table.error.isEmpty()) {
        error = plan.fileName + " " + table.error;
        return false;
    }
    if (table.rows.isEmpty()) {
        error = plan.fileName + " has no header row";
        return false;
    }
    QStringList header;
    // Names are trimmed and lowercased, so " Out" is "out". A blank header field is unknown as
    // well.
    for (const QString& name : table.rows.first().fields) header << name.trimmed().toLower();
    for (const QString& name : header)
        if (!BatchColumns().contains(name)) {
            error = plan.fileName + " line " + QString::number(table.rows.first().line) + ": unknown column \"" +
                    name + "\"; the columns are " + BatchColumns().join(", ");
            return false;
        }
    // Only the header is checked here; a row with both cells empty is reported with that row.
    if (!header.contains("out") && !header.contains("pack")) {
        error = plan.fileName + " needs an out column (or a pack column)";
        return false;
    }

    const QDir folder = QFileInfo(path).absoluteDir();
    // Empty values stay empty rather than becoming the folder itself.
    auto resolve = [&](const QString& value) { return value.isEmpty() ? value : folder.absoluteFilePath(value); };
    for (qsizetype index = 1; index < table.rows.size(); ++index) {
        // Data row k (counting from 0) goes to shard k % shards: with 3 shards, shard 1 takes data
        // rows 1, 4, 7. shards must be positive and shard below it.
        if ((index - 1) % shards != shard) continue;
        const CsvRow& csv = table.rows[index];
        BatchRow row;
        row.line = csv.line;
        // Surplus fields are reported and ignored; missing trailing fields read as empty.
        if (csv.fields.size() > header.size())
            row.problems << QString("%1 fields where the header names %2").arg(csv.fields.size()).arg(header.size());
        for (qsizetype c = 0; c < header.size(); ++c) {
            const QString value = c < csv.fields.size() ? csv.fields[c].trimmed() : QString();
            const QString& name = header[c];
            // A blank cell leaves that field at its default.
            if (value.isEmpty()) continue;
            if (name == "package") row.package = value;
            else if (name == "scene") row.scene = resolve(value);
            else if (name == "out") row.out = resolve(value);
            else if (name == "pack") row.pack = resolve(value);
            else if (name == "wrap") row.wrap = resolve(value);
            else if (name == "series") {
                // The books of the series, separated by commas or semicolons.
                for (const QString& part : value.split(QRegularExpression("[,;]"), Qt::SkipEmptyParts))
                    row.series << resolve(part.trimmed());
            } else if (name == "trim") {
                // One trim, or one for each book of the row's series.
                QList<cover::TrimSize> trims;
                // Trims split on semicolons only. The first bad part ends the loop, but earlier
                // parts stay: "a;bad" with a valid "a" reports a problem and still sets row.trim.
                for (const QString& part : value.split(';')) {
                    QString why;
                    const auto trim = cover::ParseTrim(part, why);
                    if (!trim) {
                        row.problems << why;
                        break;
                    }
                    trims << *trim;
                }
                if (trims.size() == 1) row.trim = trims.front();
                else if (trims.size() > 1) row.seriesTrims = trims;
            } else if (name == "pages") {
                // One count, or one for each book of the row's series.
                QList<int> counts;
                // Empty parts are kept, so a trailing comma fails as a number and the whole value
                // is reported.
                for (const QString& part : value.split(QRegularExpression("[,;]"))) {
                    bool ok = false;
                    const int n = part.trimmed().toInt(&ok);
                    if (!ok || n < 1 || n > 2000) {
                        row.problems << "the page count \"" + value + "\" is not a number from 1 to 2000";
                        break;
                    }
                    counts << n;
                }
                if (counts.size() == 1) row.pages = counts.front();
                else if (counts.size() > 1) row.seriesPages = counts;
            } else if (name == "paper") {
                row.paper = cover::ParsePaper(value);
                if (!row.paper) row.problems << "the paper \"" + value + "\" is not white, cream, standard-colour or premium-colour";
            }
            else if (name == "text") {
                // As --text: a line break in the quoted field or a typed \n breaks the line.
                QString typed = csv.fields[c];
                // Uses the untrimmed field, so the text keeps its edge spaces; c is within the
                // fields because the trimmed value was not empty.
                typed.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
                row.text = StoredTextFromTyped(typed);
            }
            else {
                // Each image path is checked now, so an unreadable image is a row problem before
                // anything is rendered.
                row.faces.push_back({name, resolve(value)});
                QString why;
                if (!IsReadableRegularFile(row.faces.back().path, &why))
                    row.problems << "the " + name + " image \"" + row.faces.back().path + "\" cannot be read: " + why;
            }
        }
        // Lists must match the series in length: two trims for three books is a problem. A single
        // value goes to trim or pages and is not compared.
        if (!row.seriesTrims.isEmpty() && row.seriesTrims.size() != row.series.size())
            row.problems << QString("%1 trim sizes for %2 books of the series")
                                .arg(row.seriesTrims.size())
                                .arg(row.series.size());
        if (!row.seriesPages.isEmpty() && row.seriesPages.size() != row.series.size())
            row.problems << QString("%1 page counts for %2 books of the series")
                                .arg(row.seriesPages.size())
                                .arg(row.series.size());
        if (!row.wrap.isEmpty() && !row.series.isEmpty())
            row.problems << "a row dresses one book (wrap) or a line-up (series), not both";
        // Exactly one of out and pack must be given, and a picture output needs a .png, .jpg or
        // .bmp name.
        if (!row.out.isEmpty() && !row.pack.isEmpty())
            row.problems << "a row makes either a picture (out) or a pack (pack), not both";
        else if (row.out.isEmpty() && row.pack.isEmpty())
            row.problems << "the out column is empty";
        else if (row.pack.isEmpty() && !IsPictureFileName(row.out))
            row.problems << "the output \"" + row.out + "\" must be a .png, .jpg or .bmp file";
        // Rows with problems are kept, so the plan holds every data row of this shard.
        plan.rows.push_back(row);
    }
    // True even when every row has problems; only whole-file faults return false.
    return true;
}

}  // namespace vm
