/*
 * Builds the Reflections and Shadows pages with one shared layout helper, each with a slider, an
 * integer edit and an Enable/Disable button that change the scene through DeckView edits. Each
 * page switches its effect on the first time it is shown, not when built. Reflections maps slider
 * and edit to the amount with an offset of 40. Shadows maps the slider to the length with an
 * offset of 4, shows a scaled value in an edit that does not write back, and picks the slider's
 * range from the package.
 */
#include "ui/floor_pages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "platform/float_to_int.h"
#include "ui/page_scaffold.h"
#include "view/deck_view.h"

namespace vm {

namespace {
// A group box with a captioned slider, its edit and the toggle.
QGroupBox* EffectBox(QWidget* page, const QString& caption, const QString& label, QSlider*& slider,
                     QLineEdit*& edit, QPushButton*& toggle) {
    // The outer layout is installed on the page itself, so the helper serves one page once; the
    // trailing stretch keeps the box at the top.
    auto* outer = new QVBoxLayout(page);
    auto* box = new QGroupBox(caption, page);
    auto* layout = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    slider = new QSlider(Qt::Horizontal, box);
    slider->setMinimumWidth(320);
    edit = new QLineEdit(box);
    // Only integers from -100000 to 100000 can be typed.
    edit->setValidator(new QIntValidator(-100000, 100000, edit));
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(64);
    row->addWidget(new QLabel(label, box));
    row->addWidget(slider, 1);
    row->addWidget(edit);
    layout->addLayout(row);
    toggle = new QPushButton("Enable/Disable", box);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(toggle);
    buttons->addStretch();
    layout->addLayout(buttons);
    outer->addWidget(box);
    outer->addStretch();
    return box;
}
}  // namespace

CmyReflections::CmyReflections(CGL2AviView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    EffectBox(this, "Reflection Controls", "Strength", m_slider, m_edit, m_toggle);
    m_slider->setRange(0, 100);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // Slider positions 0 to 100 map to amounts -40 to 60: position 90 stores 50.
        m_view.Edit("Reflection Strength", [value](SceneState& s) { s.m_fReflectAmount = float(value - 40); },
                    "reflection strength");
        m_edit->setText(QString::number(value));
    });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok) return;
        m_view.Edit("Reflection Strength", [value](SceneState& s) { s.m_fReflectAmount = float(value - 40); },
                    "reflection strength");
        // Blocked so moving the slider to the typed value does not run the slider handler and
        // record a second step.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(value);
    });
    connect(m_toggle, &QPushButton::clicked, this,
            [this] {
                m_view.Edit("Reflection",
                            [](SceneState& s) { ToggleSwitch(s.m_fReflection, s.m_fReflectionToggle); });
            });
}

void CmyReflections::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_opened) open();
}

void CmyReflections::open() {
    m_opened = true;
    // Opening the page turns the reflection on.
    m_view.Edit("Reflection", [](SceneState& s) {
        s.m_fReflection = 2;
        s.m_fReflectionToggle = 1;
        // The amount becomes 50 only when the scene has never initialised this page, so an
        // existing amount is kept; 50 then shows as 90.
        if (s.m_fReflectPageInit == 0) s.m_fReflectAmount = 50;
        s.m_fReflectPageInit = 2;
    });
    // Slider and edit both show amount + 40, the mapping the handlers use.
    const int position = FloatToInt(m_view.scene().m_fReflectAmount + 40);
    {
        // Blocked so placing the slider records no step.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(position);
    }
    m_edit->setText(QString::number(position));
}

CmyShadows1::CmyShadows1(CGL2AviView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    EffectBox(this, "Shadow Controls", "Length", m_slider, m_edit, m_toggle);

    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // adaptRange sets m_quiet while it moves the slider, so range and placement changes do not
        // write the length.
        if (m_quiet) return;
        m_view.Edit(
            "Shadow Length",
            [&](SceneState& s) {
                // Slider position minus 4 is the length: position 7 stores 3.
                s.m_fShadowLength = float(value - 4);
                if (s.m_fShadowRangeSet < 2) adaptRange();  // first scroll after a package choice
            },
            "shadow length");
        showLength();
    });
    // The edit only records what was typed: the shadow follows the slider.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok) return;
        // Only m_editValue changes; the scene keeps its length and the status bar says why.
        m_editValue = value;
        Q_EMIT statusMessage("The shadow's length follows the slider: move the slider to change it.");
    });
    connect(m_toggle, &QPushButton::clicked, this,
            [this] { m_view.Edit("Shadow", [](SceneState& s) { ToggleSwitch(s.m_fShadow, s.m_fShadowToggle); }); });
}

void CmyShadows1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_opened) open();
}

void CmyShadows1::open() {
    m_opened = true;
    // Opening the page turns the shadow on.
    m_view.Edit("Shadow", [this](SceneState& s) {
        s.m_fShadow = 2;
        s.m_fShadowToggle = 1;
        adaptRange();
    });
    showLength();
}

void CmyShadows1::showLength() {
    // The edit shows (length + 4) × 8.4: a length of 6 shows 84.
    m_editValue = FloatToInt((m_view.scene().m_fShadowLength + 4) * 8.4f);
    m_edit->setText(QString::number(m_editValue));
}

void CmyShadows1::adaptRange() {
    const DeckView& s = m_view;
    // 0 to 12 unless a case below applies; later lines override earlier ones, so book kind 6 ends
    // at 0 to 4 although kinds 2 to 7 first give 0 to 12.
    int low = 0, high = 12;
    if (s.scene().m_fPackageFamily == 0) {
        const float kind = s.scene().m_fBookKind;
        if (kind <= 1 && s.scene().m_fModelBook >= 2) low = -20, high = 20;  // hard back
        if (kind >= 2 && kind <= 7) low = 0, high = 12;
        if (kind == 6) low = 0, high = 4;
        if (kind == 8) low = 0, high = 6;
    }
    if (s.scene().m_fPackageFamily == 4 && s.scene().m_fBoxModel >= 2) low = 3, high = 20;  // DVD stacks
    // setRange and setValue may emit valueChanged while m_quiet is true, and the handler then does
    // nothing.
    m_quiet = true;
    m_slider->setRange(low, high);
    // Placed at the rounded length plus 4: a length of 2.6 gives 7.
    m_slider->setValue(FloatToInt(std::round(s.scene().m_fShadowLength + 4)));
    m_quiet = false;
    // Marks the range as adapted, so later scrolls do not adapt it again until the field drops
    // below 2.
    m_view.Edit("Shadow", [](SceneState& s) { s.m_fShadowRangeSet = 2; });
}

}  // namespace vm
