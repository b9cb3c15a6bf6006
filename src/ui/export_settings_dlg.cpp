/*
 * A small modeless settings box that lists the video formats and reports to an ExportSettingsSink:
 * each selection change at once, then only one of "applied" or "closed". It deletes itself when
 * closed, and m_reported keeps the final report from being sent twice.
 */
#include "ui/export_settings_dlg.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

#include "export/video_formats.h"

namespace vm {

namespace {

// Dialog units of the classic 8-point dialog font, in pixels.
QRect du(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

}  // namespace

CExportSettingsDlg::CExportSettingsDlg(ExportSettingsSink& sink, QWidget* parent) : QDialog(parent), m_sink(sink) {
    setObjectName("ExportSettings");
    setWindowTitle("Settings");
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // Dialog units scale by 3/2 across and 13/8 down: 230 by 84 becomes 345 by 136 pixels, integer
    // division dropping the half.
    setFixedSize(du(0, 0, 230, 84).size());

    auto* group = new QGroupBox("AVI Export Settings", this);
    group->setGeometry(du(16, 9, 200, 52));
    const struct {
        const char* text;
        int x;
    } headings[] = {{"Format:", 31}, {"Frame Rate:", 79}, {"Resolution:", 161}};
    for (const auto& heading : headings) {
        auto* label = new QLabel(heading.text, this);
        // A label needs only a position, so du gets zero size and its top-left is used.
        label->move(du(heading.x, 23, 0, 0).topLeft());
    }
    m_list = new QComboBox(this);
    m_list->setObjectName("FormatList");
    m_list->setGeometry(du(29, 36, 176, 12));
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::Monospace);
    m_list->setFont(fixed);  // the rows' columns line up only in a fixed-pitch font
    for (int i = 0; i < kVideoFormatCount; ++i) m_list->addItem(VideoFormatRowText(i));
    // The list opens at m_nIndex; the connection is made after this, so filling and the first
    // selection send nothing to the sink.
    m_list->setCurrentIndex(m_nIndex);
    connect(m_list, &QComboBox::currentIndexChanged, this, &CExportSettingsDlg::OnSelChange);

    m_apply = new QPushButton("Apply", this);
    m_apply->setObjectName("Apply");
    m_apply->setGeometry(du(174, 62, 39, 14));
    m_apply->setDefault(true);
    connect(m_apply, &QPushButton::clicked, this, &CExportSettingsDlg::OnApply);
}

void CExportSettingsDlg::OnSelChange(int index) {
    // -1 comes from a cleared combo and is not passed on.
    if (index < 0) return;
    m_nIndex = index;
    m_sink.settingsSelectionChanged(index);
}

void CExportSettingsDlg::OnApply() {
    if (m_reported) return;
    m_reported = true;
    m_sink.settingsApplied();
    // The close after accept goes through closeEvent, which finds m_reported set and sends no
    // settingsClosed.
    QDialog::accept();
    close();
}

void CExportSettingsDlg::closeEvent(QCloseEvent* event) {
    // Closing without Apply, by the close box or by Escape through reject, reports settingsClosed
    // once.
    if (!m_reported) {
        m_reported = true;
        m_sink.settingsClosed();
    }
    QDialog::closeEvent(event);
}

void CExportSettingsDlg::reject() {
    // Escape closes like the close box.
    close();
}

}  // namespace vm
