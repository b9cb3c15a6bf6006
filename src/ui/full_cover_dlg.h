#pragma once
// "Full Cover...": a book dressed from its print-ready full-wrap cover. The
// user gives the file, the package, the trim size, the bleed, the paper and
// page count (or the spine's width); the dialog shows the preflight's
// findings and the cover with its cut lines, and OK cuts the faces and puts
// them on the book.

#include <QDialog>
#include <optional>

#include "cover/cover_folder.h"
#include "cover/cover_measures.h"
#include "cover/wrap_file.h"
#include "view/deck_view.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace vm {


class FullCoverDialog : public QDialog {
    Q_OBJECT
public:
    explicit FullCoverDialog(DeckView view, QWidget* parent = nullptr);

    // Reads `path` as the wrap, as Browse does.
    void setWrapFile(const QString& path);
    // The measures as the controls set them.
    cover::CoverMeasures measures() const;
    void setMeasures(const cover::CoverMeasures& measures);
    int packageIndex() const;
    void setPackageIndex(int index);

    QString findingsText() const;
    QImage previewImage() const { return m_preview; }
    QLineEdit* fileEdit() const { return m_file; }

    // Cuts the faces and dresses the book; false (with the reason shown)
    // when there is nothing to cut or it could not be written.
    bool apply();

    // Cuts the faces and adds the book to the end of the series line-up
    // (the Multi Book array); false with the reason shown.
    bool addToSeries();
    void clearSeries();
    QString seriesText() const;

    // Where the cut faces were written by the last apply.
    QString lastFolder() const { return m_lastFolder; }

private:
    void browse();
    void trimChosen();
    void paperChosen();
    void update();
    // The faces cut into a new working folder, or nothing with the reason shown.
    std::optional<cover::CoverFiles> cutFaces();

    DeckView m_view;
    QLineEdit* m_file;
    QComboBox* m_package;
    QComboBox* m_trim;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QComboBox* m_unit;
    QDoubleSpinBox* m_bleed;
    QDoubleSpinBox* m_wrap;
    QComboBox* m_paper;
    QDoubleSpinBox* m_perPage;
    QSpinBox* m_pages;
    QCheckBox* m_spineGiven;
    QDoubleSpinBox* m_spine;
    QDoubleSpinBox* m_tolerance;
    QPlainTextEdit* m_findings;
    QLabel* m_previewLabel;
    QLabel* m_keptNote;
    QLabel* m_series;
    std::optional<cover::WrapPicture> m_picture;
    QString m_readError;
    QString m_wrapPath;
    QImage m_preview;
    QString m_lastFolder;
    bool m_updating = false;
};

}  // namespace vm
