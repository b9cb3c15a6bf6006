/*
 * Builds and drives the Multi Book page, which edits the book array's fields of SceneState through
 * m_view. The stored array mode (s.m_fArrayMode, passed through effectiveMode) picks which three
 * scene floats the slider rows read and write; Targets resolves them for both the const and the
 * writable scene. Handlers write the scene with m_view.Edit or m_view.Adjust, then showMode and
 * showMarks copy the scene back onto ranges, rows, radios and check boxes without firing handlers.
 * The first time the page is shown it runs OnInitDialog; every later showing only refreshes from
 * the scene.
 */
#include "ui/multi_book_page.h"

#include <QGridLayout>
#include <algorithm>
#include <QLabel>
#include <QVBoxLayout>

#include "view/gl2avi_view.h"

namespace vm {

namespace {

// Mode value of each radio, in caption order: index 0 "Rotate Array" is mode 2, index 1 "Pan/Zoom
// Array" is mode 0, and so on up to index 5 "Tilt" at mode 7.
constexpr float kModes[6] = {2, 0, 3, 4, 6, 7};
constexpr float kTiltMode = 7;
// The spacing that keeps tilted books standing on one another.
constexpr double kTiltStep = 5.0 / 22.0;

// Mode 1 was never offered on the page: it counts as the spacing mode.
float effectiveMode(float mode) { return mode <= 1.0f ? 0.0f : mode; }

}  // namespace

CMultiBook::CMultiBook(CGL2AviView& view, QWidget* parent) : DeckPage(view, AnimSubject::Array, parent) {
    QGroupBox* box = addControlsBox("Multi Book Controls");
    auto* layout = new QVBoxLayout(box);
    auto* modes = new ModeRadios(box);
    const char* captions[6] = {"Rotate Array", "Pan/Zoom Array", "Rotate", "Pan/Zoom", "Scale", "Tilt"};
    for (int i = 0; i < 6; ++i) {
        const float mode = kModes[i];
        // Each radio captures its own mode value, so one handler serves all six buttons.
        m_radios[i] = modes->add(captions[i], [this, mode] { OnArrayMode(mode); });
    }
    layout->addWidget(modes);

    m_rows = new SliderEditRows({"1", "2", "3"}, box);
    m_rows->setRanges(-360, 360);
    layout->addWidget(m_rows);
    // Slider moves go to OnArraySlider, which connectRows follows with the scrub; typed integers
    // go to OnArrayEdit.
    connectRows(m_rows, [this] { OnArraySlider(); }, [this](int axis, int value) { OnArrayEdit(axis, value); });

    auto* grid = new QGridLayout;
    m_activate = new QPushButton("Activate/De-Activate", box);
    m_reset = new QPushButton("Reset", box);
    m_bookCount = new QLineEdit(box);
    m_bookCount->setMaximumWidth(60);
    m_double = new QCheckBox("Toggle Double Book", box);
    m_reflection = new QCheckBox("Enable/Disable Reflection", box);
    m_shadow = new QCheckBox("Enable/Disable Shadows", box);
    grid->addWidget(m_activate, 0, 0);
    grid->addWidget(new QLabel("Enter Number of Books", box), 0, 1);
    grid->addWidget(m_bookCount, 0, 2);
    grid->addWidget(m_reset, 0, 3);
    grid->addWidget(m_double, 1, 0);
    grid->addWidget(m_reflection, 1, 1);
    grid->addWidget(m_shadow, 1, 2);
    layout->addLayout(grid);
    layout->addStretch();
    connect(m_activate, &QPushButton::clicked, this, &CMultiBook::OnActivateArray);
    connect(m_reset, &QPushButton::clicked, this, &CMultiBook::OnResetArray);
    connect(m_double, &QCheckBox::clicked, this, &CMultiBook::OnToggleDoubleBook);
    connect(m_reflection, &QCheckBox::clicked, this, &CMultiBook::OnToggleReflection);
    connect(m_shadow, &QCheckBox::clicked, this, &CMultiBook::OnToggleShadows);
    connect(m_bookCount, &QLineEdit::textEdited, this, &CMultiBook::OnBookCount);

    addKeyframeStrip();
    // Clearing the keys may have changed the array's values, so the rows are reread from the
    // scene.
    connect(strip(), &KeyframeStrip::cleared, this, [this] { refreshFromScene(); });
    // Building the deck must not take the mouse from the page that has it.
    m_bookCount->setText(QString::number(m_view.scene().m_nArrayCount));
    showMarks();
    // showMarks runs before showMode, so the radios and checks are set before the rows take the
    // mode's ranges and values.
    showMode();
}

// Templated on the scene's constness: for a const scene the array holds const float pointers, for
// a writable one plain float pointers, so reading and writing share one mapping.
template <typename Scene>
auto CMultiBook::Targets(Scene& s) {
    using Values = std::array<decltype(&s.m_fArrayTilt), 3>;
    const float mode = effectiveMode(s.m_fArrayMode);
    // Pan/Zoom Array puts slider 1 on m_fArrayPos[1], slider 2 on [2] and slider 3 on [0].
    if (mode == 0.0f) return Values{&s.m_fArrayPos[1], &s.m_fArrayPos[2], &s.m_fArrayPos[0]};
    if (mode == 2.0f) return Values{&s.m_fArrayRot[0], &s.m_fArrayRot[1], &s.m_fArrayRot[2]};
    if (mode == 3.0f) return Values{&s.m_fArrayBookRot[0], &s.m_fArrayBookRot[1], &s.m_fArrayBookRot[2]};
    if (mode == 4.0f) return Values{&s.m_fArrayBookPos[0], &s.m_fArrayBookPos[1], &s.m_fArrayBookPos[2]};
    if (mode == 6.0f) return Values{&s.m_fArrayBookScale[0], &s.m_fArrayBookScale[1], &s.m_fArrayBookScale[2]};
    // Tilt moves one value, so rows 2 and 3 get null and are disabled.
    if (mode == kTiltMode) return Values{&s.m_fArrayTilt, nullptr, nullptr};
    // Any other mode value gives three nulls: showMode disables every row and OnArraySlider writes
    // nothing.
    return Values{nullptr, nullptr, nullptr};
}

std::array<const float*, 3> CMultiBook::targets() const { return Targets(m_view.scene()); }

// The same mode test as Targets; any mode not listed, tilt included, gets "Tilt Array".
QString CMultiBook::sliderStep() const {
    const float mode = effectiveMode(m_view.scene().m_fArrayMode);
    if (mode == 0.0f) return QStringLiteral("Pan and Zoom Array");
    if (mode == 2.0f) return QStringLiteral("Rotate Array");
    if (mode == 3.0f) return QStringLiteral("Rotate Books");
    if (mode == 4.0f) return QStringLiteral("Move Books");
    if (mode == 6.0f) return QStringLiteral("Scale Books");
    return QStringLiteral("Tilt Array");
}

// Ranges, enabled rows and values of the current mode on the sliders.
void CMultiBook::showMode() {
    const float mode = effectiveMode(m_view.scene().m_fArrayMode);
    const bool tilt = mode == kTiltMode;
    // Tilt is limited to -90..0 and Move Books gets the wide range; the other modes use -360..360.
    if (tilt)
        m_rows->setRanges(-90, 0);
    else if (mode == 4.0f)
        m_rows->setRanges(-4360, 4360);
    else
        m_rows->setRanges(-360, 360);
    const std::array<const float*, 3> values = targets();
    for (int axis = 0; axis < 3; ++axis) {
        // A row without a target loses both its slider and its edit, so nothing can be typed into
        // it.
        m_rows->setRowEnabled(axis, values[axis] != nullptr, values[axis] != nullptr);
        // show moves slider and edit quietly, so this does not call OnArraySlider back.
        if (values[axis]) m_rows->show(axis, *values[axis]);
    }
}

void CMultiBook::OnInitDialog() {
    m_initialised = true;
    // Opening the page shows the array.
    m_view.Edit("Multi Book", [](SceneState& s) { s.m_fMultiBook = 2; });
    refreshFromScene();
}

void CMultiBook::OnArrayMode(float mode) {
    // The new mode is stored before showMode, because showMode and targets read the mode from the
    // scene.
    m_view.Adjust([mode](SceneState& s) { s.m_fArrayMode = mode; });
    showMode();
    updateData();
}

void CMultiBook::OnArraySlider() {
    const QString step = sliderStep();
    // The step name is passed twice: as the undo step and as the key under which a slider's moves
    // merge.
    m_view.Edit(
        step,
        [this](SceneState& s) {
            const std::array<float*, 3> values = Targets(s);
            for (int axis = 0; axis < 3; ++axis)
                if (values[axis]) *values[axis] = float(m_rows->value(axis));
            // Tilt also sets the spacing. For a tilt of -90, m_fArrayPos[2] = 90 * 5/22 ≈ 20.45
            // and m_fArrayPos[0] = -20.45 + 20 ≈ -0.45.
            if (effectiveMode(s.m_fArrayMode) == kTiltMode) {
                const double t = s.m_fArrayTilt;
                s.m_fArrayPos[2] = float(-t * kTiltStep);
                s.m_fArrayPos[0] = float(t * kTiltStep + 20.0);
            }
        },
        step);
    // The edits of the enabled rows are set to the sliders' values after the scene write; disabled
    // rows keep their text.
    const std::array<const float*, 3> values = targets();
    for (int axis = 0; axis < 3; ++axis)
        if (values[axis]) m_rows->edit(axis)->setText(QString::number(m_rows->value(axis)));
}

void CMultiBook::OnArrayEdit(int axis, int value) {
    // updateData runs first, so the mouse target is set even when the row has no target.
    updateData();
    // A typed value on a row without a target, such as row 2 in Tilt, is ignored.
    if (!targets()[axis]) return;
    const QString step = sliderStep();
    // In Tilt mode the tilt alone: the steps stay.
    m_view.Edit(step, [&](SceneState& s) { *Targets(s)[axis] = float(value); }, step);
    // Only the slider follows; the edit keeps the user's text mid-typing.
    m_rows->moveSlider(axis, value);
}

void CMultiBook::OnActivateArray() {
    m_view.Edit("Multi Book", [](SceneState& s) {
        // A click counter: the first click (count 1) sets m_fMultiBook to 0; the second sets it to
        // 2 and resets the count, so clicks alternate.
        s.m_fArrayActiveCount += 1;
        if (s.m_fArrayActiveCount <= 1) {
            s.m_fMultiBook = 0;
        } else {
            s.m_fMultiBook = 2;
            s.m_fArrayActiveCount = 0;
        }
    });
}

void CMultiBook::OnToggleDoubleBook() {
    m_view.Edit("Double Books", [](SceneState& s) {
        // The same two-click cycle as OnActivateArray, for m_fArraySingle; its check box then
        // follows through showMarks.
        s.m_fDoubleBookCount += 1;
        if (s.m_fDoubleBookCount <= 1) {
            s.m_fArraySingle = 0;
        } else {
            s.m_fArraySingle = 2;
            s.m_fDoubleBookCount = 0;
        }
    });
    showMarks();
}

void CMultiBook::OnToggleReflection() {
    m_view.Edit("Array Reflection", [](SceneState& s) {
        // The first click sets the reflection flag to 2 and the count to 1; the second clears
        // both.
        ToggleSwitch(s.m_fArrayReflection, s.m_fArrayReflectionCount);
    });
    showMarks();
}

void CMultiBook::OnToggleShadows() {
    m_view.Edit("Array Shadows", [](SceneState& s) {
        ToggleSwitch(s.m_fArrayShadow, s.m_fArrayShadowCount);
    });
    showMarks();
}

void CMultiBook::OnBookCount() {
    bool ok = false;
    // Leading and trailing spaces are ignored before the number is parsed.
    const int typed = m_bookCount->text().trimmed().toInt(&ok);
    if (!ok) return;  // an empty edit or a lone sign while typing: not taken
    // The per-book tables hold kMostBooks books.
    const int count = std::clamp(typed, 0, kMostBooks);
    m_view.Edit("Book Count", [count](SceneState& s) { s.m_nArrayCount = count; }, "array book count");
    // The edit is only rewritten when the value was clamped, so normal typing keeps the cursor
    // where it is.
    if (count != typed) {
        m_bookCount->setText(QString::number(count));
        explain(QString("The array holds 0 to %1 books: %2 books are shown.").arg(kMostBooks).arg(count));
    }
}

void CMultiBook::OnResetArray() {
    m_view.Edit("Reset Array", [](SceneState& s) {
        // One undo step puts back five books in Rotate (books) mode, with the books turned 30, 30,
        // 0 and m_fArrayPos[0] at 20, the value a tilt of 0 gives in OnArraySlider.
        s.m_nArrayCount = 5;
        s.m_fArrayMode = 3;
        s.m_fArrayBookRot[0] = 30;
        s.m_fArrayBookRot[1] = 30;
        s.m_fArrayBookRot[2] = 0;
        s.m_fArrayPos[0] = 20;
        s.m_fArrayPos[1] = s.m_fArrayPos[2] = 0;
        for (float& f : s.m_fArrayRot) f = 0;
        s.m_fArrayBookPos[0] = s.m_fArrayBookPos[1] = 0;
        s.m_fArrayBookPos[2] = -845;
        for (float& f : s.m_fArrayBookScale) f = 0;
        s.m_fArrayTilt = 0;
        s.m_fArraySingle = 2;
        s.m_fDoubleBookCount = 0;
        s.m_fArrayReflection = s.m_fArrayReflectionCount = 0;
        s.m_fArrayShadow = s.m_fArrayShadowCount = 0;
    });
    // showMode rereads the reset values; updateData then re-marks the radios and checks.
    showMode();
    for (int axis = 0; axis < 3; ++axis) m_rows->setRowEnabled(axis, true, true);
    updateData();
}

void CMultiBook::mirrorMovement(int axis, int value) {
    // Axis values outside 0..2 are ignored.
    if (axis < 0 || axis > 2) return;
    m_rows->show(axis, float(value));
}

void CMultiBook::showEvent(QShowEvent* event) {
    DeckPage::showEvent(event);
    // The first showing switches the array on; later showings pick up scene changes made while the
    // page was hidden.
    if (!m_initialised)
        OnInitDialog();
    else
        refreshFromScene();
}

void CMultiBook::refreshFromScene() {
    updateData();
    showMode();
}

void CMultiBook::updateData() {
    // The mouse target is written only when it differs, so refreshing does not change the scene
    // needlessly.
    if (m_view.scene().m_fMouseTarget != 4) m_view.Adjust([](SceneState& s) { s.m_fMouseTarget = 4; });
    showMarks();
}

void CMultiBook::showMarks() {
    const SceneState& now = m_view.scene();
    const float mode = effectiveMode(now.m_fArrayMode);
    // A radio is marked only when its mode equals the scene's effective mode, and never in tilt
    // mode.
    for (int i = 0; i < 6; ++i) m_radios[i]->setChecked(mode == kModes[i] && mode != kTiltMode);
    m_double->setChecked(IsSet(now.m_fArraySingle));
    m_reflection->setChecked(IsSet(now.m_fArrayReflection));
    m_shadow->setChecked(IsSet(now.m_fArrayShadow));
    // The toggles' counts follow their switches.
    if ((IsSet(now.m_fArrayReflection) && now.m_fArrayReflectionCount != 1) ||
        (IsSet(now.m_fArrayShadow) && now.m_fArrayShadowCount != 1))
        m_view.Adjust([](SceneState& s) {
            // A switch that is set keeps count 1, so its next click through ToggleSwitch clears it
            // instead of counting to 1 again.
            if (IsSet(s.m_fArrayReflection)) s.m_fArrayReflectionCount = 1;
            if (IsSet(s.m_fArrayShadow)) s.m_fArrayShadowCount = 1;
        });
    const DeckView& v = m_view;
    setFrameCountDisplay(v.scene().m_nFrameCount);
}

}  // namespace vm
