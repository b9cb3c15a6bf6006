/*
 * Drives the background picture from the Control Deck. Three mode radios choose whether the X/Y/Z
 * slider rows move the picture's rotation, position or scale (m_fPicMode 0, 2, 3), and each slider
 * drag or typed edit is written into those three scene values as a named undo step. Show/Hide and
 * the spot check flip their flags through ToggleSwitch, while Load Picture only hides the deck and
 * raises m_fLoadPicture. Refreshes go through updateData, which takes the mouse for this page
 * (m_fMouseTarget 3) and resyncs the marks; the first showing runs OnInitDialog once, later ones
 * only refresh.
 */
#include "ui/background_picture_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/view_window.h"
#include "view/gl2avi_view.h"

namespace vm {

CPictureRost::CPictureRost(CGL2AviView& view, QWidget* parent) : DeckPage(view, AnimSubject::Picture, parent) {
    QGroupBox* box = addControlsBox("Picture Controls");
    auto* layout = new QVBoxLayout(box);
    auto* modes = new ModeRadios(box);
    m_rotate = modes->add("Rotate", [this] { OnRotate(); });
    m_panZoom = modes->add("Pan/Zoom", [this] { OnPanZoom(); });
    m_scale = modes->add("Scale", [this] { OnScale(); });
    m_spot = new QCheckBox("Enable SpotLight");
    modes->addTrailing(m_spot);
    connect(m_spot, &QCheckBox::clicked, this, &CPictureRost::OnSpotLight);
    layout->addWidget(modes);

    auto* buttons = new QHBoxLayout;
    m_load = new QPushButton("Load Picture", box);
    m_showHide = new QPushButton("Show/Hide", box);
    buttons->addWidget(m_load);
    buttons->addWidget(m_showHide);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(m_load, &QPushButton::clicked, this, &CPictureRost::OnLoadPicture);
    connect(m_showHide, &QPushButton::clicked, this, &CPictureRost::OnShowHide);

    m_rows = new SliderEditRows({"X", "Y", "Z"}, box);
    m_rows->setRanges(-360, 360);
    layout->addWidget(m_rows);
    layout->addStretch();
    // A drag rewrites all three axes from the sliders; an edit passes only its own axis and the
    // typed value.
    connectRows(m_rows, [this] { OnSlider(); }, [this](int axis, int value) { OnEdit(axis, value); });

    addKeyframeStrip();
    connect(strip(), &KeyframeStrip::cleared, this, [this] { refreshFromScene(); });
    // Building the deck must not take the mouse from the page that has it.
    showMarks();
    const float* values = modeValues();
    m_rows->show(values[0], values[1], values[2]);
}

void CPictureRost::OnInitDialog() {
    m_initialised = true;
    m_view.Adjust([](SceneState& s) {
        s.m_fMouseTarget = 3;
        // Opening the page shows no sample picture over the user's background:
        // the picture appears once loaded, or with Show/Hide.
        s.m_fShowPictureCount = IsSet(s.m_fShowPicture) ? 1 : 0;
        // The spot count is raised only when the spot flag is already set; otherwise it keeps
        // whatever value it had.
        if (IsSet(s.m_fPicSpot)) s.m_fPicSpotCount = 1;
    });
    refreshFromScene();
}

void CPictureRost::setMode(float mode) {
    m_view.Adjust([mode](SceneState& s) { s.m_fPicMode = mode; });
    // Through the sliders, so a value beyond -360..360 comes back clamped.
    m_rows->setRanges(-360, 360);
    // Each value is pushed into its slider and read back, so a stored rotation of 500 becomes 360
    // after a mode switch, recorded as one "Picture" step.
    m_view.Edit("Picture", [this](SceneState& s) {
        float* values = ModeValues(s);
        for (int axis = 0; axis < 3; ++axis) {
            m_rows->show(axis, values[axis]);
            values[axis] = float(m_rows->value(axis));
            m_rows->show(axis, values[axis]);
        }
    });
    updateData();
}

void CPictureRost::OnRotate() { setMode(0); }
void CPictureRost::OnPanZoom() { setMode(2); }
void CPictureRost::OnScale() { setMode(3); }

void CPictureRost::OnSpotLight() {
    m_view.Edit("Picture Spot Light", [](SceneState& s) {
        ToggleSwitch(s.m_fPicSpot, s.m_fPicSpotCount);
    });
    updateData();
    // The hint appears only when the picture's spot ends up set while the scene's spot light is
    // not.
    if (!IsSet(m_view.scene().m_fSpotLight) && IsSet(m_view.scene().m_fPicSpot))
        explain("The picture takes the spot light once \"Spot Light\" is chosen on the Lighting page.");
}

void CPictureRost::OnLoadPicture() {
    // The next frame's prepare step opens the dialog and shows the deck again.
    if (m_view.pages().m_pControlDeck) m_view.pages().m_pControlDeck->hideDeck();
    m_view.Adjust([](SceneState& s) { s.m_fLoadPicture = 2; });
}

void CPictureRost::OnShowHide() {
    m_view.Edit("Show/Hide Picture", [](SceneState& s) {
        ToggleSwitch(s.m_fShowPicture, s.m_fShowPictureCount);
    });
}

// Any mode other than 2 or 3 names the rotate step, matching ModeValues, which falls back to
// m_fPicRot.
QString CPictureRost::sliderStep() const {
    const float mode = m_view.scene().m_fPicMode;
    return mode == 2.0f ? QStringLiteral("Pan and Zoom Picture")
           : mode == 3.0f ? QStringLiteral("Scale Picture")
                          : QStringLiteral("Rotate Picture");
}

void CPictureRost::OnSlider() {
    const QString step = sliderStep();
    m_view.Edit(
        step,
        [this](SceneState& s) {
            float* values = ModeValues(s);
            for (int axis = 0; axis < 3; ++axis) values[axis] = float(m_rows->value(axis));
        },
        step);
    // The edits are rewritten from the sliders' own values, so they show what the slider accepted
    // rather than anything typed earlier.
    for (int axis = 0; axis < 3; ++axis) m_rows->edit(axis)->setText(QString::number(m_rows->value(axis)));
}

void CPictureRost::OnEdit(int axis, int value) {
    updateData();
    const QString step = sliderStep();
    // The typed value goes into the scene as given, and the slider is moved to it only afterwards.
    m_view.Edit(step, [&](SceneState& s) { ModeValues(s)[axis] = float(value); }, step);
    m_rows->moveSlider(axis, value);
}

void CPictureRost::mirrorMovement(int axis, int value) {
    if (axis < 0 || axis > 2) return;
    m_rows->show(axis, float(value));
}

void CPictureRost::showEvent(QShowEvent* event) {
    DeckPage::showEvent(event);
    if (!m_initialised)
        OnInitDialog();
    else
        refreshFromScene();
}

void CPictureRost::refreshFromScene() {
    updateData();
    // The sliders show the values the current mode moves, so the first drag
    // in Pan/Zoom or Scale mode does not write rotations into them.
    const float* values = modeValues();
    m_rows->show(values[0], values[1], values[2]);
}

void CPictureRost::updateData() {
    // Adjust runs only when another page holds the mouse, so a routine refresh makes no scene
    // change.
    if (m_view.scene().m_fMouseTarget != 3) m_view.Adjust([](SceneState& s) { s.m_fMouseTarget = 3; });
    showMarks();
}

void CPictureRost::showMarks() {
    // A mode of 1 or less marks Rotate, so a value outside 0, 2 and 3 such as 2.5 leaves every
    // radio unchecked.
    m_rotate->setChecked(m_view.scene().m_fPicMode <= 1.0f);
    m_panZoom->setChecked(m_view.scene().m_fPicMode == 2.0f);
    m_scale->setChecked(m_view.scene().m_fPicMode == 3.0f);
    m_spot->setChecked(IsSet(m_view.scene().m_fPicSpot));
    setFrameCountDisplay(m_view.scene().m_nFrameCount);
}

}  // namespace vm
