/*
 * Builds the Full Cover dialog. The user picks a full-wrap cover file and sets the package, trim,
 * bleed, paper and page count or spine width. Every control change goes to update(), which reads
 * the controls back through measures(), lays the picture out, and refreshes the preflight text and
 * the preview. setWrapFile reads the picture once into m_picture. cutFaces lays it out again and
 * writes the cut faces, and apply or addToSeries then hand those files to the view inside one Edit
 * step each. While m_updating is set, update() does nothing, so several controls can be set at
 * once.
 */
#include "ui/full_cover_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cover/cover_preview.h"
#include "cover/prepare_cover.h"
#include "platform/platform.h"
#include "view/dress_cover.h"
#include "view/gl2avi_view.h"

namespace vm {

namespace {

// Width in pixels that the preview image is scaled to; the preview label's minimum width is also
// set to it.
constexpr int kPreviewWidth = 560;
// Ordered like the Book combo's items, so a combo index maps straight to a package; readers clamp
// the index to 0..2 before indexing.
const CoverPackage kPackages[] = {CoverPackage::Paperback, CoverPackage::SlimPaperback, CoverPackage::HardBack};

// Makes an inch spin box ranging from 0 to `high`. Boxes with more than four decimals step by
// 0.0001 and the rest by 0.0625, so the per-page box (six decimals) steps 0.0001 and the bleed box
// (four) steps 0.0625.
QDoubleSpinBox* inches(QWidget* parent, double value, double high, int decimals = 4) {
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(decimals);
    box->setRange(0.0, high);
    box->setSingleStep(decimals > 4 ? 0.0001 : 0.0625);
    box->setValue(value);
    box->setSuffix(" in");
    return box;
}

}  // namespace

FullCoverDialog::FullCoverDialog(DeckView view, QWidget* parent) : QDialog(parent), m_view(view) {
    setWindowTitle("Full Cover");
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left);

    auto* form = new QFormLayout;
    left->addLayout(form);
    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setReadOnly(true);
    m_file->setMinimumWidth(240);
    m_file->setPlaceholderText("PDF, JPEG, PNG or TIFF: back | spine | front");
    auto* browseButton = new QPushButton("Browse...", this);
    fileRow->addWidget(m_file);
    fileRow->addWidget(browseButton);
    form->addRow("Cover file", fileRow);

    m_package = new QComboBox(this);
    m_package->addItems({"Paperback", "Slim paperback", "Hard-back"});
    form->addRow("Book", m_package);

    m_trim = new QComboBox(this);
    for (const cover::TrimPreset& preset : cover::TrimPresets()) m_trim->addItem(preset.label);
    m_trim->addItem("Custom");
    form->addRow("Trim size", m_trim);
    auto* customRow = new QHBoxLayout;
    // The shared range of 2 to 508 applies whichever unit is chosen; the unit combo decides how
    // measures() reads the two values.
    m_width = new QDoubleSpinBox(this);
    m_height = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* box : {m_width, m_height}) {
        box->setDecimals(3);
        box->setRange(2.0, 508.0);
    }
    m_unit = new QComboBox(this);
    m_unit->addItems({"in", "mm"});
    customRow->addWidget(m_width);
    customRow->addWidget(new QLabel("x", this));
    customRow->addWidget(m_height);
    customRow->addWidget(m_unit);
    form->addRow("", customRow);

    m_bleed = inches(this, 0.125, 1.0);
    form->addRow("Bleed", m_bleed);
    m_wrap = inches(this, 0.75, 2.0);
    form->addRow("Hard-back wrap", m_wrap);
    m_paper = new QComboBox(this);
    for (const cover::PaperKind& kind : cover::PaperKinds()) m_paper->addItem(kind.label);
    form->addRow("Paper", m_paper);
    // Six decimals, so a per-page thickness such as 0.0025 in can be set with fine steps.
    m_perPage = inches(this, 0.0025, 0.01, 6);
    m_perPage->setToolTip("The paper's thickness per page; set it to your printer's figure.");
    form->addRow("Per page", m_perPage);
    // Zero shows the special text instead of a number, meaning no page count is given.
    m_pages = new QSpinBox(this);
    m_pages->setRange(0, 2000);
    m_pages->setSpecialValueText("unknown: the file's spine");
    form->addRow("Pages", m_pages);
    auto* spineRow = new QHBoxLayout;
    // While unchecked, measures() leaves the spine empty, and update() keeps the spine box
    // disabled.
    m_spineGiven = new QCheckBox("Given:", this);
    m_spine = inches(this, 0.8, 5.0);
    spineRow->addWidget(m_spineGiven);
    spineRow->addWidget(m_spine);
    form->addRow("Spine width", spineRow);
    m_tolerance = inches(this, 0.0625, 0.5);
    form->addRow("Spine tolerance", m_tolerance);

    auto* findingsBox = new QGroupBox("Preflight", this);
    auto* findingsLayout = new QVBoxLayout(findingsBox);
    m_findings = new QPlainTextEdit(findingsBox);
    m_findings->setReadOnly(true);
    m_findings->setMinimumHeight(140);
    findingsLayout->addWidget(m_findings);
    left->addWidget(findingsBox);

    m_keptNote = new QLabel(
        "Save Settings keeps the three cut images beside the scene file, in a folder named after it "
        "(\"Shop.VLMK\" keeps them in \"Shop covers\"), with cover.txt naming the cover file and its measures.",
        this);
    m_keptNote->setWordWrap(true);
    left->addWidget(m_keptNote);

    // A series: each cover added stands as the next book of the Multi Book array.
    auto* seriesRow = new QHBoxLayout;
    m_series = new QLabel(this);
    auto* addButton = new QPushButton("Add to Line-up", this);
    addButton->setToolTip("Cut this cover and stand the book at the end of the series line-up (Multi Book)");
    auto* clearButton = new QPushButton("Clear Line-up", this);
    seriesRow->addWidget(m_series, 1);
    seriesRow->addWidget(addButton);
    seriesRow->addWidget(clearButton);
    left->addLayout(seriesRow);
    connect(addButton, &QPushButton::clicked, this, [this] { addToSeries(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { clearSeries(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("Dress the Book");
    left->addWidget(buttons);

    m_previewLabel = new QLabel(this);
    m_previewLabel->setMinimumSize(kPreviewWidth, 300);
    m_previewLabel->setAlignment(Qt::AlignCenter);
    m_previewLabel->setText("The cover and its cut lines show here.");
    outer->addWidget(m_previewLabel, 1);

    // The shown book's package is the one dressed, when it is one of them.
    if (const std::optional<CoverPackage> shown = ShownCoverPackage(view.scene()))
        for (int i = 0; i < 3; ++i)
            if (kPackages[i] == *shown) m_package->setCurrentIndex(i);
    // Fills every control from default measures before the signal connections below are made, so
    // the trim and paper handlers don't fire here; update() still runs at the end of setMeasures
    // and again at the end of the constructor, with no picture read yet.
    setMeasures(cover::CoverMeasures());

    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_trim, &QComboBox::currentIndexChanged, this, [this] { trimChosen(); });
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this] { paperChosen(); });
    // Any change to a measure re-runs update(), which re-reads all the controls, so no handler
    // keeps its own copy of a value.
    for (QDoubleSpinBox* box : {m_width, m_height, m_bleed, m_wrap, m_perPage, m_spine, m_tolerance})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { update(); });
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] { update(); });
    connect(m_pages, &QSpinBox::valueChanged, this, [this] { update(); });
    connect(m_spineGiven, &QCheckBox::toggled, this, [this] { update(); });
    connect(m_package, &QComboBox::currentIndexChanged, this, [this] { update(); });
    // OK closes the dialog only when apply() succeeds; otherwise the reason stays in the findings
    // and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (apply()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    update();
}

// Reads the controls back into CoverMeasures in inches: with the unit combo on its second item
// (mm) the trim is divided by kMillimetresPerInch, otherwise it is taken as is.
cover::CoverMeasures FullCoverDialog::measures() const {
    cover::CoverMeasures m;
    const double unit = m_unit->currentIndex() == 1 ? 1.0 / cover::kMillimetresPerInch : 1.0;
    m.trim = {m_width->value() * unit, m_height->value() * unit};
    m.bleed = m_bleed->value();
    m.hardBackWrap = m_wrap->value();
    // Clamped, so an index of -1 or anything out of range still picks a valid package.
    m.binding = BindingOf(kPackages[std::clamp(m_package->currentIndex(), 0, 2)]);
    // The max() turns an index of -1 from an empty paper combo into 0.
    m.paper = cover::PaperKinds()[size_t(std::max(0, m_paper->currentIndex()))].paper;
    // A per-page figure equal to the chosen paper's own figure is stored as 0.0, and only a
    // changed figure is kept. For example, with a paper figure of 0.0025, a box at 0.0025 gives
    // 0.0 and a box at 0.003 gives 0.003.
    m.inchesPerPage = m_perPage->value() == cover::KindOf(m.paper).inchesPerPage ? 0.0 : m_perPage->value();
    m.pages = m_pages->value();
    // Left empty when the box is unchecked.
    if (m_spineGiven->isChecked()) m.spine = m_spine->value();
    m.spineTolerance = m_tolerance->value();
    return m;
}

// m_updating keeps the many value-changed signals below from each running update(); a single
// update() runs at the end.
void FullCoverDialog::setMeasures(const cover::CoverMeasures& m) {
    m_updating = true;
    // Starts on Custom (the item after the presets) and switches to a preset only when both its
    // width and its height equal the trim exactly.
    m_trim->setCurrentIndex(int(cover::TrimPresets().size()));
    for (size_t i = 0; i < cover::TrimPresets().size(); ++i) {
        const cover::TrimSize t = cover::TrimPresets()[i].size;
        if (t.width == m.trim.width && t.height == m.trim.height) m_trim->setCurrentIndex(int(i));
    }
    // The measures are in inches, so the unit is set back to inches before the values are written.
    m_unit->setCurrentIndex(0);
    m_width->setValue(m.trim.width);
    m_height->setValue(m.trim.height);
    m_bleed->setValue(m.bleed);
    m_wrap->setValue(m.hardBackWrap);
    // If no paper kind matches, the combo keeps its current item.
    for (size_t i = 0; i < cover::PaperKinds().size(); ++i)
        if (cover::PaperKinds()[i].paper == m.paper) m_paper->setCurrentIndex(int(i));
    // Must come after the paper: choosing the paper fires paperChosen, which writes that paper's
    // default into this box, and this line then puts the measures' own figure back.
    m_perPage->setValue(m.perPage());
    m_pages->setValue(m.pages);
    m_spineGiven->setChecked(m.spine.has_value());
    if (m.spine) m_spine->setValue(*m.spine);
    m_tolerance->setValue(m.spineTolerance);
    m_updating = false;
    update();
}

int FullCoverDialog::packageIndex() const { return m_package->currentIndex(); }
void FullCoverDialog::setPackageIndex(int index) { m_package->setCurrentIndex(index); }

// Only a chosen file is read; cancelling leaves the current picture as it was.
void FullCoverDialog::browse() {
    FileDialogRequest request;
    request.title = "Select the Full Cover";
    request.filter = cover::WrapFileFilter();
    if (const std::optional<QString> chosen = m_view.platform().openFileName(request)) setWrapFile(*chosen);
}

// m_readError is cleared before reading at print dpi, so update() shows only this read's error.
void FullCoverDialog::setWrapFile(const QString& path) {
    m_wrapPath = path;
    m_file->setText(QDir::toNativeSeparators(path));
    m_file->setCursorPosition(0);
    m_readError.clear();
    m_picture = cover::ReadWrapFile(path, m_readError, cover::kPrintDpi);
    update();
}

// An index past the presets (the Custom item), or -1, counts as custom and unlocks width, height
// and unit; a preset instead writes its inch size into the boxes.
void FullCoverDialog::trimChosen() {
    const int index = m_trim->currentIndex();
    const bool custom = index < 0 || index >= int(cover::TrimPresets().size());
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    m_unit->setEnabled(custom);
    if (!custom) {
        // The previous flag is restored rather than cleared, so a call made from inside
        // setMeasures stays silenced, and the two setValue calls don't each run update().
        const bool updating = m_updating;
        m_updating = true;
        m_unit->setCurrentIndex(0);
        m_width->setValue(cover::TrimPresets()[size_t(index)].size.width);
        m_height->setValue(cover::TrimPresets()[size_t(index)].size.height);
        m_updating = updating;
    }
    update();
}

// Writes the chosen paper's per-page figure into its box with update() silenced, then updates
// once.
void FullCoverDialog::paperChosen() {
    const int index = std::max(0, m_paper->currentIndex());
    const bool updating = m_updating;
    m_updating = true;
    m_perPage->setValue(cover::PaperKinds()[size_t(index)].inchesPerPage);
    m_updating = updating;
    update();
}

QString FullCoverDialog::findingsText() const { return m_findings->toPlainText(); }

void FullCoverDialog::update() {
    // Ignored while setMeasures or a handler is setting several controls.
    if (m_updating) return;
    const size_t books = m_view.scene().m_seriesBooks.size();
    m_series->setText(books == 0 ? QStringLiteral("Series line-up: none")
                                 : QStringLiteral("Series line-up: %1 book%2").arg(books).arg(books == 1 ? "" : "s"));
    const bool custom = m_trim->currentIndex() >= int(cover::TrimPresets().size());
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    m_unit->setEnabled(custom);
    m_spine->setEnabled(m_spineGiven->isChecked());
    const cover::CoverMeasures m = measures();
    // The wrap applies only to a hard-back, and the bleed only to the other packages.
    m_wrap->setEnabled(m.binding == cover::Binding::HardBack);
    m_bleed->setEnabled(m.binding != cover::Binding::HardBack);
    // Cleared first, so previewImage() is null unless a layout succeeds below.
    m_preview = QImage();
    // No picture: show the read error if there was one, otherwise a prompt to choose a file.
    if (!m_picture) {
        m_findings->setPlainText(m_readError.isEmpty() ? QStringLiteral("Choose the cover file.") : m_readError);
        m_previewLabel->setPixmap(QPixmap());
        m_previewLabel->setText(m_readError.isEmpty() ? QStringLiteral("The cover and its cut lines show here.")
                                                      : QStringLiteral("Nothing to show."));
        return;
    }
    QString why;
    const std::optional<cover::WrapLayout> layout = cover::LayOut(m_picture->image.size(), m, why);
    // The layout failed: show the reason after the file name, and show the whole picture scaled to
    // the preview width, with no cut lines.
    if (!layout) {
        m_findings->setPlainText(QFileInfo(m_wrapPath).fileName() + ": " + why);
        m_previewLabel->setPixmap(QPixmap::fromImage(m_picture->image.scaledToWidth(kPreviewWidth)));
        return;
    }
    // The book's spine and the room the file has, both as inch text, then the dpi rounded to a
    // whole number, e.g. 299.6 shows as 300.
    const QString measures =
        QStringLiteral("Spine %1 (the file has room for %2); the cover is %3 dpi at print size.")
            .arg(cover::InchText(layout->bookSpine), cover::InchText(layout->fileSpine))
            .arg(std::lround(layout->dpi));
    m_findings->setPlainText(measures + "\n\n" + cover::FindingsText(cover::Preflight(*m_picture, m, *layout)));
    m_preview = cover::CoverPreview(m_picture->image, *layout, kPreviewWidth);
    m_previewLabel->setPixmap(QPixmap::fromImage(m_preview));
}

QString FullCoverDialog::seriesText() const { return m_series->text(); }

// Lays the current picture out again from the controls and writes the faces; an error from either
// LayOut or the write ends up in `error` and is shown.
std::optional<cover::CoverFiles> FullCoverDialog::cutFaces() {
    if (!m_picture) {
        m_findings->setPlainText(m_readError.isEmpty() ? QStringLiteral("Choose the cover file first.") : m_readError);
        return std::nullopt;
    }
    QString error;
    const cover::CoverMeasures m = measures();
    const std::optional<cover::WrapLayout> layout = cover::LayOut(m_picture->image.size(), m, error);
    std::optional<cover::CoverFiles> files;
    if (layout) files = cover::WritePreparedCover({m_wrapPath, m, *m_picture, *layout, {}}, QString(), error);
    if (!files) m_findings->setPlainText(error);
    return files;
}

// Rebuilds the whole line-up: each book already in the scene, as its front, back and spine files,
// then the new cover last, all lined up again inside one Series edit.
bool FullCoverDialog::addToSeries() {
    const std::optional<cover::CoverFiles> files = cutFaces();
    if (!files) return false;
    std::vector<cover::CoverFiles> books;
    for (const SceneState::SeriesBook& b : m_view.scene().m_seriesBooks) books.push_back({b.front, b.back, b.spine});
    books.push_back(*files);
    // When the view has a window, it is made current before the edit.
    if (m_view.window()) m_view.window()->makeCurrent();
    QString why;
    m_view.Edit("Series", [&](SceneState&) { why = m_view.LineUpSeries(books); });
    // A non-empty reason means the line-up failed: it is shown, false is returned, and update() is
    // skipped.
    if (!why.isEmpty()) {
        m_findings->setPlainText(why);
        return false;
    }
    update();
    return true;
}

void FullCoverDialog::clearSeries() {
    m_view.Edit("Clear Series", [this](SceneState&) { m_view.ClearSeries(); });
    update();
}

bool FullCoverDialog::apply() {
    const std::optional<cover::CoverFiles> files = cutFaces();
    if (!files) return false;
    // Taken from the front face's folder as soon as the faces are written, so it is set even if
    // dressing the book then fails.
    m_lastFolder = QFileInfo(files->front).absolutePath();
    if (m_view.window()) m_view.window()->makeCurrent();
    // The package, its faces and measures: one undo step.
    QString why;
    m_view.Edit("Full Cover", [&](SceneState&) {
        // The package index is clamped to 0..2, as in measures().
        why = m_view.DressBookWithCover(kPackages[std::clamp(m_package->currentIndex(), 0, 2)], *files);
    });
    if (!why.isEmpty()) {
        m_findings->setPlainText(why);
        return false;
    }
    return true;
}

}  // namespace vm
