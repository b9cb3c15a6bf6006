/*
 * Implements QtPlatform's dialogs and desktop services with Qt widgets: file, colour and font
 * choosers, message boxes, the app's compression, picture-export and export-settings dialogs, an
 * application-modal progress window, settings, clipboard, cursor and the start-up splash. The
 * modal choosers run their own event loop and report a cancelled dialog as an empty optional.
 * Dialogs are parented to m_mainWindow. The splash picture is kept in m_startPicture between
 * showStartUpPicture and closeStartUpPicture.
 */
#include "ui/qt_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QSplashScreen>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include "assets/program_folder.h"
#include "ui/export_picture_dlg.h"
#include "ui/export_settings_dlg.h"
#include "ui/video_compression_dlg.h"

namespace vm {

namespace {

QFileDialog::Options dialogOptions() {
    // Native dialogs cannot be driven in automated runs of the desktop program
    // and differ between desktops; Qt's own dialog behaves the same everywhere.
    return QFileDialog::DontUseNativeDialog;
}

// The suffix a name filter's first pattern gives ("PNG (*.png)" -> "png");
// empty for wildcards such as "*.*".
QString filterSuffix(const QString& filter) {
    // For "Images (*.png *.jpg)" the text in the last parentheses, "*.png *.jpg", is used; a
    // filter without parentheses is taken whole.
    const qsizetype open = filter.lastIndexOf(u'('), close = filter.lastIndexOf(u')');
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    const QString first = patterns.split(u' ', Qt::SkipEmptyParts).value(0);
    // "*.*" gives suffix "*", which is not a letter or digit, so the result is empty; a first
    // pattern without "*." also gives empty.
    if (!first.startsWith("*.")) return {};
    const QString suffix = first.mid(2);
    for (const QChar c : suffix)
        if (!c.isLetterOrNumber()) return {};
    return suffix;
}

// The request's folders join the sidebar's places.
void addPlaces(QFileDialog& dialog, const QStringList& places) {
    QList<QUrl> urls = dialog.sidebarUrls();
    for (const QString& place : places) {
        const QUrl url = QUrl::fromLocalFile(place);
        // Only existing folders are added, and a place already in the sidebar is not added twice.
        if (QFileInfo(place).isDir() && !urls.contains(url)) urls << url;
    }
    dialog.setSidebarUrls(urls);
}

}  // namespace

std::optional<QString> QtPlatform::openFileName(const FileDialogRequest& request) {
    QFileDialog dialog(m_mainWindow, request.title, QString(), request.filter);
    dialog.setOptions(dialogOptions());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With mustExist the dialog accepts only an existing file; otherwise any typed name is
    // returned.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    addPlaces(dialog, request.places);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    // A cancelled dialog or an empty selection both give nullopt; the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtPlatform::saveFileName(const FileDialogRequest& request) {
    QFileDialog dialog(m_mainWindow, request.title, QString(), request.filter);
    dialog.setOptions(dialogOptions());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A name typed without a suffix takes the one of the chosen filter, so
    // the filter decides the file's kind; wildcard filters keep the default.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
        const QString suffix = filterSuffix(filter);
        dialog.setDefaultSuffix(suffix.isEmpty() ? request.defaultSuffix : suffix);
    });
    addPlaces(dialog, request.places);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QRgb> QtPlatform::chooseColour(QRgb initial) {
    // A cancelled colour dialog returns an invalid colour, reported as nullopt.
    const QColor colour = QColorDialog::getColor(QColor::fromRgb(initial), m_mainWindow);
    if (!colour.isValid()) return std::nullopt;
    return colour.rgb();
}

std::optional<FontChoice> QtPlatform::chooseFont(const FontChoice& initial) {
    // A point size of 0 or less opens the dialog at 12 points.
    QFont font(initial.face, initial.pointSize > 0 ? initial.pointSize : 12);
    // The weight is clamped to Qt's 100..900 range before the cast to QFont::Weight.
    font.setWeight(QFont::Weight(std::clamp(initial.weight, 100, 900)));
    font.setItalic(initial.italic);
    bool ok = false;
    // Only scalable fonts are offered.
    const QFont chosen = QFontDialog::getFont(&ok, font, m_mainWindow, QString(), QFontDialog::ScalableFonts);
    if (!ok) return std::nullopt;
    return FontChoice{chosen.family(), int(chosen.weight()), chosen.italic(), chosen.pointSize()};
}

MessageResult QtPlatform::messageBox(const QString& text, const QString& caption, MessageButtons buttons,
                                     MessageIcon icon) {
    QMessageBox box(m_mainWindow);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
        case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
        case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MessageButtons::SaveDiscardCancel:
            box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Save);
            break;
    }
    // Save maps to Yes and Discard to No; any other result, including Cancel, maps to Cancel.
    switch (box.exec()) {
        case QMessageBox::Ok: return MessageResult::Ok;
        case QMessageBox::Yes:
        case QMessageBox::Save: return MessageResult::Yes;
        case QMessageBox::No:
        case QMessageBox::Discard: return MessageResult::No;
        default: return MessageResult::Cancel;
    }
}

QuestionAnswer QtPlatform::askWithDontAskAgain(const QString& text, const QString& caption,
                                               const QString& checkText) {
    QMessageBox box(m_mainWindow);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // The box owns the check box as its parent; its state is read after exec, before the box goes.
    auto* check = new QCheckBox(checkText, &box);
    box.setCheckBox(check);
    // Any answer but Yes counts as No, and the check box's state is returned with either answer.
    const bool yes = box.exec() == QMessageBox::Yes;
    return {yes ? MessageResult::Yes : MessageResult::No, check->isChecked()};
}

std::optional<CompressorChoice> QtPlatform::chooseCompressor(const QList<CompressorEntry>& entries,
                                                             CompressorChoice current) {
    // With no compressors listed no dialog is shown and nullopt is returned.
    if (entries.isEmpty()) return std::nullopt;
    VideoCompressionDialog dialog(entries, current, m_mainWindow);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

std::optional<PictureExportChoice> QtPlatform::choosePictureExport(const PictureExportChoice& current, QSize viewSize,
                                                                   const PicturePreview& preview) {
    ExportPictureDialog dialog(current, viewSize, preview, m_mainWindow);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

ExportSettingsWindow* QtPlatform::openExportSettings(ExportSettingsSink& sink) {
    // Modeless: shown and returned at once, parented to the main window, so it lives after this
    // function returns.
    auto* dialog = new CExportSettingsDlg(sink, m_mainWindow);
    dialog->show();
    return dialog;
}

namespace {

// An export's progress: modal over the whole program, so the main window
// takes no input (nor a close, nor a second export) until it ends.
class QtProgress : public ProgressWindow {
public:
    // The range starts at 0..1 and the label at step 0 of 1, until the first step() call sets the
    // real numbers.
    QtProgress(const QString& title, const QString& stepText, QWidget* owner)
        : m_dialog(stepText.arg(0).arg(1), "Cancel", 0, 1, owner), m_stepText(stepText) {
        m_dialog.setObjectName("ExportProgress");
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        // Minimum duration 0 shows the dialog at once; with no auto-close or auto-reset it stays
        // up at its maximum until the window is destroyed.
        m_dialog.setMinimumDuration(0);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.show();
    }
    bool step(int done, int total) override {
        // A total of 0 or less still gives a maximum of 1, and done is capped at that maximum; the
        // label shows done and total as given.
        m_dialog.setMaximum(std::max(1, total));
        m_dialog.setValue(std::min(done, std::max(1, total)));
        m_dialog.setLabelText(m_stepText.arg(done).arg(total));
        // Processing events here repaints the dialog and lets a Cancel click register; step()
        // returns false once the user has cancelled.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
    QString m_stepText;
};

}  // namespace

std::unique_ptr<ProgressWindow> QtPlatform::beginProgress(const QString& title, const QString& stepText) {
    return std::make_unique<QtProgress>(title, stepText, m_mainWindow);
}

void QtPlatform::resizeMainWindow(int width, int height) {
    if (m_mainWindow) m_mainWindow->resize(width, height);
}

void QtPlatform::setClipboardImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

void QtPlatform::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

int QtPlatform::readProfileInt(const QString& section, const QString& entry, int defaultValue) {
    QSettings settings;
    bool ok = false;
    // Keys are "section/entry"; a stored value that is not an integer gives the default.
    const int value = settings.value(section + u'/' + entry, defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

void QtPlatform::writeProfileInt(const QString& section, const QString& entry, int value) {
    QSettings settings;
    settings.setValue(section + u'/' + entry, value);
}

void QtPlatform::setWaitCursor(bool on) {
    // Qt stacks override cursors, so each call with on set needs one call without it.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtPlatform::resizeViewTo(int width, int height) {
    // Without a resize callback this does nothing.
    if (m_resize) m_resize(width, height);
}

}  // namespace vm

namespace vm {

void QtPlatform::showStartUpPicture() {
    // A second call while the picture is up does nothing.
    if (m_startPicture) return;
    const QPixmap picture(ProgramFolder() + "/Res/StartUp.bmp");
    auto* splash = new QSplashScreen(picture, Qt::WindowStaysOnTopHint);
    splash->show();
    // Processing events lets the splash paint before the program's start-up work goes on.
    QCoreApplication::processEvents();
    m_startPicture = splash;
}

void QtPlatform::closeStartUpPicture() {
    // The picture stays up until the main window is on screen. The scene is
    // made while the main window is first shown (its view's context exists
    // only then): waiting there for the window to be exposed could only time
    // out, a second later. The picture goes with the next pass of the event
    // loop, once the window has been drawn.
    if (auto* splash = qobject_cast<QSplashScreen*>(m_startPicture)) {
        // A main window not yet visible is handed to finish(), which closes the splash once that
        // window is shown; otherwise it closes on the next event-loop pass.
        if (m_mainWindow && !m_mainWindow->isVisible())
            splash->finish(m_mainWindow);
        else
            QTimer::singleShot(0, splash, &QWidget::close);
        splash->deleteLater();
    }
    // Cleared in every case; when no splash was up, the cast gives null and nothing else happens.
    m_startPicture = nullptr;
}

}  // namespace vm
