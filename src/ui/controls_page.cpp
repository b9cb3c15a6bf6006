/*
 * Builds and runs the Controls page of the deck: the package thumbnails, five movement-mode
 * radios, three slider-and-edit rows, Show/Hide, Turntable, the presets and the package keyframe
 * strip. Scene changes go through m_view.Edit, which names a step, or m_view.Adjust, which takes
 * no step name. After a change, showMode sets the rows' ranges, labels and values and
 * exchangeRadios sets the checked radio, both from the scene's mode fields. A mug tint mode of 2
 * or more wins over m_fControlsMode and m_fMoveMode. refreshFromScene reruns the whole resync
 * after the scene changes from outside the page.
 */
#include "ui/controls_page.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "anim/turntable.h"
#include "assets/program_folder.h"
#include "files/presets.h"
#include "view/scene_file_commands.h"
#include "platform/float_to_int.h"
#include "view/gl2avi_view.h"
#include "view/package_choice.h"

namespace vm {

namespace {

// The size marker the size and mug-colour values of the package's keys play
// with (the scene files of older versions animated neither).
void MarkSizeAnimated(SceneState& s) {
    // Raises the marker to at least the one-character code 3 and never lowers it: a marker that
    // already compares at or above that code is kept as it is.
    const QString sizeCode(QChar(char16_t(3)));
    if (QString::compare(s.m_strSizeMarker, sizeCode) < 0) s.m_strSizeMarker = sizeCode;
}

// The undo step of the movement sliders in each mode.
QString MoveStepName(const SceneState& s) {
    // Mug tint is checked first, so in Mug Color mode the step is named "Mug Color" whatever
    // m_fControlsMode still holds; controls modes other than 2, 3 and 5 fall through to "Rotate".
    if (s.m_fMugTintMode >= 2) return QStringLiteral("Mug Color");
    if (s.m_fControlsMode == 2) return QStringLiteral("Pan and Zoom");
    if (s.m_fControlsMode == 3) return QStringLiteral("Scale");
    if (s.m_fControlsMode == 5) return QStringLiteral("Tilt");
    return QStringLiteral("Rotate");
}

}  // namespace

CmyProperty1::CmyProperty1(CGL2AviView& view, QWidget* parent) : DeckPage(view, AnimSubject::Model, parent) {
    auto* top = new QHBoxLayout;
    pageLayout()->addLayout(top, 1);

    auto* packageBox = new QGroupBox("Select Your Package....", this);
    auto* packageLayout = new QVBoxLayout(packageBox);
    m_thumbs = new CThumbsListCtrl(packageBox);
    m_thumbs->setObjectName("thumbs");
    m_thumbs->setMinimumSize(420, 180);
    packageLayout->addWidget(m_thumbs);
    // Stretch 3 against the movement box's 2 gives the thumbnails three fifths of the row's width.
    top->addWidget(packageBox, 3);

    auto* moveBox = new QGroupBox("Movement Controls", this);
    auto* moveLayout = new QVBoxLayout(moveBox);
    auto* modes = new ModeRadios(moveBox);
    // Each radio runs its mode handler; the returned buttons are kept so exchangeRadios can set
    // their checked state from the scene.
    m_rotate = modes->add("Rotate", [this] { OnRotate(); });
    m_panZoom = modes->add("Pan and Zoom", [this] { OnPanZoom(); });
    m_scale = modes->add("Scale", [this] { OnScale(); });
    m_tilt = modes->add("Tilt", [this] { OnTilt(); });
    m_mugColour = modes->add("Mug Color", [this] { OnMugColour(); });
    moveLayout->addWidget(modes);
    m_rows = new SliderEditRows({"X", "Y", "Z"}, moveBox);
    moveLayout->addWidget(m_rows);
    // Moving a slider rewrites all three values of the mode at once; typing in an edit changes
    // only that axis.
    connectRows(m_rows, [this] { OnMoveSlider(); }, [this](int axis, int) { OnMoveEdit(axis); });
    for (int axis = 0; axis < 3; ++axis) {
        // A disabled slider or edit explains itself through whySliderIsLocked for its own axis, so
        // Tilt's second and third rows give their own reason.
        explainWhenDisabled(m_rows->slider(axis), [this, axis] { return whySliderIsLocked(axis); });
        explainWhenDisabled(m_rows->edit(axis), [this, axis] { return whySliderIsLocked(axis); });
    }

    m_showHide = new QPushButton("Show/Hide", moveBox);
    m_turntable = new QPushButton("Turntable", moveBox);
    m_turntable->setObjectName("Turntable");
    m_turntable->setToolTip("Key one full turn of the package over the frame count, ready to export");
    m_presets = new QComboBox(moveBox);
    m_addPreset = new QPushButton("Add to Presets", moveBox);
    auto* row = new QHBoxLayout;
    row->addWidget(m_showHide);
    row->addWidget(m_turntable);
    row->addStretch();
    row->addWidget(m_presets, 1);
    row->addWidget(m_addPreset);
    moveLayout->addLayout(row);
    moveLayout->addStretch();  // the controls stay together at the top
    top->addWidget(moveBox, 2);

    addKeyframeStrip();

    // Initialisation.
    m_mugColour->setVisible(view.scene().m_fPackageFamily == 2);
    fillPresets();
    // The sliders show the values of the current mode, so that the first
    // scroll does not carry another mode's numbers into the scene.
    showMode();
    m_thumbs->setExtension("jpg");
    SetProgramFolderCurrent();
    m_thumbs->LoadFolder(QDir(ProgramFolder()).filePath("Thumbs"));
    // Once the thumbnails are loaded, the scene's package is marked in the list without being
    // applied, then the radios are set from the scene's modes.
    selectShownPackage();
    exchangeRadios();

    connect(m_showHide, &QPushButton::clicked, this, [this] { OnShowHide(); });
    connect(m_presets, &QComboBox::activated, this, [this](int index) { OnPresetSelected(index); });
    connect(m_addPreset, &QPushButton::clicked, this, [this] { OnAddToPresets(); });
    connect(m_turntable, &QPushButton::clicked, this, [this] { OnTurntable(); });
    // A package is applied only when the user picks its thumbnail; the list
    // follows the scene silently, so no other command can replace the user's
    // package and images.
    connect(m_thumbs, &CThumbsListCtrl::picked, this, &CmyProperty1::OnThumbnailPicked);
    connect(strip(), &KeyframeStrip::cleared, this, [this] { onClearAll(); });
}

// Confirmation is asked only when the package track already has keys; any answer but Yes leaves
// the scene untouched. The keys and the started sequence go in one "Turntable" step;
// enableMovementSliders then adds its "Add Key" step and sets up the rows, and refreshFromScene
// redraws the strip's ticks and the rest of the page.
void CmyProperty1::OnTurntable() {
    if (m_view.scene().m_nPackageKeys > 0 &&
        m_view.platform().messageBox("The package already has keys. Replace them with one full turn?",
                                     "Turntable", MessageButtons::YesNo,
                                     MessageIcon::Question) != MessageResult::Yes)
        return;
    m_view.Edit("Turntable", [this](SceneState& s) {
        KeyTurntable(s, m_view.pages(), s.m_nFrameCount);
        s.m_nSequenceStarted = 2;
    });
    enableMovementSliders();
    refreshFromScene();
}

// A null item skips the step. When ChoosePackage, whose result is captured from inside the step,
// refuses the name, nothing follows. Only a chosen package notifies the view, reveals the Mug
// Color radio for family 2 (it is never hidden here) and repaints the window if there is one.
void CmyProperty1::OnThumbnailPicked(QListWidgetItem* item) {
    bool chosen = false;
    if (item) m_view.Edit("Package", [&](SceneState& s) { chosen = ChoosePackage(s, item->text()); });
    if (!chosen) return;
    m_view.OnPackageChosen();
    if (m_view.scene().m_fPackageFamily == 2) m_mugColour->setVisible(true);
    if (m_view.window()) m_view.window()->invalidate();
}

void CmyProperty1::selectShownPackage() {
    // A negative index is taken as no package of the list, leaving item null so the selection gets
    // cleared.
    const int shown = ShownPackageIndex(m_view.scene());
    QListWidgetItem* item = nullptr;
    if (shown >= 0) {
        const auto items = m_thumbs->findItems(PackageThumbnailNames().at(shown), Qt::MatchExactly);
        if (!items.isEmpty()) item = items.first();
    }
    // Nothing to do when the wanted item is already current and selected, or when there is none
    // and none is current; this avoids a needless repaint.
    if (item == m_thumbs->currentItem() && (!item || item->isSelected())) return;
    // The list's signals are blocked while its selection moves, so following the scene emits
    // nothing from the list.
    const QSignalBlocker quiet(m_thumbs);
    m_thumbs->setCurrentItem(item);
    if (!item) m_thumbs->clearSelection();
    m_thumbs->viewport()->update();
}

QString CmyProperty1::whySliderIsLocked(int axis) const {
    // A sequence value of 0 or 1 locks every axis; 2 or more unlocks them. An empty text means no
    // reason applies.
    if (m_view.scene().m_nSequenceStarted <= 1)
        return "The movement sliders start working once a sequence has begun: press \"+ Add Key\", "
               "or choose File > New.";
    // Checks m_fMoveMode, the field OnMoveEdit uses to ignore edits of rows 1 and 2 in Tilt.
    if (m_view.scene().m_fMoveMode == 5 && axis > 0) return "Tilt has one value: use the first slider.";
    return {};
}

void CmyProperty1::enableSliders(bool enabled) { m_rows->setSlidersEnabled(enabled); }

// Starting the sequence is its own "Add Key" step; showMode then enables the rows because
// m_nSequenceStarted is now 2.
void CmyProperty1::enableMovementSliders() {
    // "+ Add Key" starts the sequence (part of its step).
    m_view.Edit("Add Key", [](SceneState& s) { s.m_nSequenceStarted = 2; });
    showMode();
}

void CmyProperty1::showMode() {
    const DeckView& v = m_view;
    const bool started = v.scene().m_nSequenceStarted > 1;
    // Rows start enabled only once the sequence has begun; the Tilt branch below turns rows 1 and
    // 2 off again.
    for (int axis = 0; axis < 3; ++axis) m_rows->setRowEnabled(axis, started, true);
    // Same order as MoveStepName and OnMoveSlider: mug tint first, then m_fControlsMode; modes 0,
    // 1, 4 and any other value show rotation.
    if (v.scene().m_fMugTintMode >= 2) {
        m_rows->setLabels({"Red", "Green", "Blue"});
        // 0 to 255 per colour channel; pan and zoom use -2000 to 2000 and the angle modes -360 to
        // 360.
        m_rows->setRanges(0, 255);
        m_rows->show(v.scene().m_fMugRed, v.scene().m_fMugGreen, v.scene().m_fMugBlue);
    } else if (v.scene().m_fControlsMode == 2) {
        m_rows->setLabels({"X", "Y", "Z"});
        m_rows->setRanges(-2000, 2000);
        m_rows->show(v.scene().m_fPosX, v.scene().m_fPosY, v.scene().m_fPosZ);
    } else if (v.scene().m_fControlsMode == 3) {
        m_rows->setLabels({"X", "Y", "Z"});
        m_rows->setRanges(-360, 360);
        m_rows->show(v.scene().m_fSize[0], v.scene().m_fSize[1], v.scene().m_fSize[2]);
    } else if (v.scene().m_fControlsMode == 5) {
        m_rows->setLabels({"Tilt", "", ""});
        m_rows->setRanges(-360, 360);
        // After all rows get -360 to 360, the Tilt row alone is narrowed to -90 to 0, and show(0,
        // ...) fills only that row.
        m_rows->setRange(0, -90, 0);
        m_rows->show(0, v.scene().m_fTilt);
        for (int axis = 1; axis < 3; ++axis) m_rows->setRowEnabled(axis, false, false);
    } else {
        m_rows->setLabels({"X", "Y", "Z"});
        m_rows->setRanges(-360, 360);
        m_rows->show(v.scene().m_fRotX, v.scene().m_fRotY, v.scene().m_fRotZ);
    }
}

void CmyProperty1::OnRotate() {
    // All three mode fields are set together, so Rotate also leaves any mug tint mode.
    m_view.Adjust([](SceneState& s) {
        s.m_fMoveMode = 0;
        s.m_fControlsMode = 0;
        s.m_fMugTintMode = 0;
    });
    showMode();
    exchangeRadios();
}

void CmyProperty1::OnPanZoom() {
    m_view.Adjust([](SceneState& s) {
        s.m_fMoveMode = 2;
        s.m_fControlsMode = 2;
        s.m_fMugTintMode = 0;
    });
    showMode();
    exchangeRadios();
}

void CmyProperty1::OnScale() {
    m_view.Adjust([](SceneState& s) {
        s.m_fMoveMode = 3;
        s.m_fControlsMode = 3;
        s.m_fMugTintMode = 0;
        // Scale and Tilt also zero m_fLighting; Scale raises the size marker so size keys are
        // played.
        s.m_fLighting = 0;
        MarkSizeAnimated(s);
    });
    showMode();
    exchangeRadios();
}

void CmyProperty1::OnTilt() {
    // Book kinds above 8 in family 0 refuse Tilt before any field changes; exchangeRadios puts the
    // check mark back on the current mode.
    if (m_view.scene().m_fBookKind > 8 && m_view.scene().m_fPackageFamily == 0) {  // e-zines cannot tilt
        explain("The e-zine cannot be tilted.");
        exchangeRadios();
        return;
    }
    m_view.Adjust([](SceneState& s) {
        s.m_fMoveMode = 5;
        s.m_fControlsMode = 5;
        s.m_fMugTintMode = 0;
        s.m_fLighting = 0;
    });
    const float family = m_view.scene().m_fPackageFamily;
    // Tilt acts on family 0, and on family 4 with box model 0 or 1; for other packages the mode is
    // still switched and only the message warns.
    const bool tilts = family == 0 || (family == 4 && m_view.scene().m_fBoxModel <= 1);
    if (!tilts) explain("This package does not tilt: Tilt acts on the boxes, cases and books.");
    showMode();
    exchangeRadios();
}

void CmyProperty1::OnMugColour() {
    // Sets only m_fMoveMode and the tint mode, leaving m_fControlsMode as it was; the tint mode's
    // precedence makes the sliders edit the colour anyway.
    m_view.Adjust([](SceneState& s) {
        s.m_fMoveMode = 20;
        s.m_fMugTintMode = 2;
        // Mug colour keys play like size keys.
        MarkSizeAnimated(s);
    });
    if (m_view.scene().m_fPackageFamily != 2)
        explain("Mug Color tints the coffee mug: choose the mug package to see the colour.");
    showMode();
    exchangeRadios();
}

void CmyProperty1::OnMoveSlider() {
    // Before a sequence has begun the sliders are switched off; the value of this move still goes
    // into the scene.
    if (m_view.scene().m_nSequenceStarted <= 1) enableSliders(false);
    // All three rows are read because a slider move rewrites the mode's whole triple; in Tilt only
    // the first value is used.
    const float a = float(m_rows->value(0)), b = float(m_rows->value(1)), c = float(m_rows->value(2));
    const QString step = MoveStepName(m_view.scene());
    m_view.Edit(
        step,
        [&](SceneState& s) {
            if (s.m_fMugTintMode >= 2) {
                s.m_fMugRed = a;
                s.m_fMugGreen = b;
                s.m_fMugBlue = c;
            } else if (s.m_fControlsMode <= 1) {
                s.m_fRotX = a;
                s.m_fRotY = b;
                s.m_fRotZ = c;
            } else if (s.m_fControlsMode == 2) {
                s.m_fPosX = a;
                s.m_fPosY = b;
                s.m_fPosZ = c;
            } else if (s.m_fControlsMode == 3) {
                s.m_fSize[0] = a;
                s.m_fSize[1] = b;
                s.m_fSize[2] = c;
            } else if (s.m_fControlsMode == 5) {
                s.m_fTilt = a;
            }
        },
        "package " + step);
    // Each edit's text is then set from its slider, so all three rows match after the step.
    for (int axis = 0; axis < 3; ++axis) m_rows->edit(axis)->setText(QString::number(m_rows->value(axis)));
}

void CmyProperty1::OnMoveEdit(int axis) {
    bool ok = false;
    const int value = m_rows->edit(axis)->text().toInt(&ok);
    if (!ok) return;  // not an integer (yet): the scene keeps its value
    const float v = float(value);
    // In Tilt, typing in rows 1 or 2 is ignored, since Tilt has one value.
    if (m_view.scene().m_fMugTintMode < 2 && m_view.scene().m_fMoveMode == 5 && axis != 0) return;
    const QString step = MoveStepName(m_view.scene());
    // Unlike OnMoveSlider this chooses by m_fMoveMode and changes only the typed axis: typing 45
    // in row 1 in Rotate sets m_fRotY to 45 and nothing else.
    m_view.Edit(
        step,
        [&](SceneState& s) {
            if (s.m_fMugTintMode >= 2) {
                float* colour[3] = {&s.m_fMugRed, &s.m_fMugGreen, &s.m_fMugBlue};
                *colour[axis] = v;
            } else if (s.m_fMoveMode <= 1) {
                float* rot[3] = {&s.m_fRotX, &s.m_fRotY, &s.m_fRotZ};
                *rot[axis] = v;
            } else if (s.m_fMoveMode == 2) {
                float* pos[3] = {&s.m_fPosX, &s.m_fPosY, &s.m_fPosZ};
                *pos[axis] = v;
            } else if (s.m_fMoveMode == 3) {
                s.m_fSize[axis] = v;
            } else if (s.m_fMoveMode == 5) {
                s.m_fTilt = v;
            }
        },
        "package " + step);
    // The slider is moved to the typed value after the step.
    m_rows->moveSlider(axis, value);
}

void CmyProperty1::mirrorMovement(int axis, int value) {
    // Axes outside 0 to 2 are ignored; the value is shown in its row and the scene is not edited
    // here.
    if (axis < 0 || axis > 2) return;
    m_rows->show(axis, float(value));
}

void CmyProperty1::OnShowHide() {
    // A two-press cycle: family 4 gives count 1, hidden family 4 and family 20; the next press
    // gives count 2, restores family 4 and resets the count to 0.
    m_view.Edit("Show/Hide", [](SceneState& s) {
        s.m_fHideCount += 1;
        if (s.m_fHideCount <= 1) {
            s.m_fHiddenFamily = s.m_fPackageFamily;
            s.m_fPackageFamily = 20;
        } else {
            s.m_fPackageFamily = s.m_fHiddenFamily;
            s.m_fHideCount = 0;
        }
    });
}

void CmyProperty1::fillPresets() {
    // The placeholder keeps the combo from being empty, so the clamp below always has index 0 to
    // fall back to.
    m_presets->clear();
    m_presets->addItems(PresetListEntries(m_view.scene()));
    if (m_presets->count() == 0) m_presets->addItem("Nothing Selected");
    // The stored current preset is shown selected (the start preset at first).
    const QSignalBlocker quiet(m_presets);
    // Clamped into the list: a stored index of 7 with 5 entries selects 4, a negative one selects
    // 0. Signals are blocked so this selection runs no handler.
    m_presets->setCurrentIndex(std::clamp(m_view.scene().m_nPresetIndex, 0, int(m_presets->count()) - 1));
}

void CmyProperty1::OnPresetSelected(int index) {
    // Index 0 never loads, nor does -1.
    if (index <= 0) {
        explain("The first entry is no preset: choose one of the names below it.");
        return;
    }
    m_view.LoadPreset(index);
    fillPresets();  // a Cancel of the unsaved-changes question keeps the list at the open scene
    // Brings every control on the page to the loaded scene.
    refreshFromScene();
}

void CmyProperty1::OnAddToPresets() {
    // The deck is hidden while AddToPresets runs and shown again after, whatever its result; the
    // list is refilled only if a preset was added.
    if (m_view.pages().m_pControlDeck) m_view.pages().m_pControlDeck->hideDeck();
    const bool added = m_view.AddToPresets();
    if (m_view.pages().m_pControlDeck) m_view.pages().m_pControlDeck->showDeck();
    if (added) fillPresets();
}

void CmyProperty1::onClearAll() {
    // Part of the strip's "Clear Keys" step.
    m_view.Edit("Clear Keys", [](SceneState& s) {
        // Resets to 300 frames and Rotate mode in one step while keeping the sequence started, so
        // the sliders stay usable; the strip's frame-count control is then set to the same 300.
        s.m_nFrameCount = 300;
        s.m_nSequenceStarted = 2;
        s.m_fMoveMode = 0;
        s.m_fControlsMode = 0;
        s.m_fMugTintMode = 0;
        s.m_fLighting = 0;
    });
    strip()->frameCount()->setValue(300);
    showMode();
    exchangeRadios();
}

void CmyProperty1::exchangeRadios() {
    // The mouse target goes back to 0 on every resync, through Adjust only when it is not 0
    // already.
    if (m_view.scene().m_fMouseTarget != 0) m_view.Adjust([](SceneState& s) { s.m_fMouseTarget = 0; });
    const float controls = m_view.scene().m_fControlsMode, move = m_view.scene().m_fMoveMode;
    // Each radio is first set from one field, then later lines uncheck those a higher mode
    // overrides. Rotate follows m_fControlsMode at most 1, the rest follow m_fMoveMode: move 3
    // with controls 3 leaves only Scale checked; move 20 with controls 0 unchecks Rotate so only
    // Mug Color stays.
    m_rotate->setChecked(controls <= 1);
    m_panZoom->setChecked(move == 2);
    m_tilt->setChecked(move == 5);
    m_scale->setChecked(move == 3);
    m_mugColour->setChecked(move == 20);
    if (controls <= 1) m_panZoom->setChecked(false);
    if (controls == 2) {
        m_panZoom->setChecked(true);
        m_rotate->setChecked(false);
    }
    if (move == 3) {
        m_rotate->setChecked(false);
        m_panZoom->setChecked(false);
    }
    if (move == 20) {
        m_rotate->setChecked(false);
        m_panZoom->setChecked(false);
        m_scale->setChecked(false);
    }
    if (move == 5) m_rotate->setChecked(false);
}

void CmyProperty1::refreshFromScene() {
    // Order: the package thumbnail, the radios, the rows, the frame-count display, then the
    // strip's ticks.
    selectShownPackage();
    exchangeRadios();
    showMode();
    setFrameCountDisplay(m_view.scene().m_nFrameCount);
    strip()->rebuildTicks();
}

// Resyncs only the radios and the mouse target, not the rows or thumbnails.
void CmyProperty1::updateData() { exchangeRadios(); }

}  // namespace vm
