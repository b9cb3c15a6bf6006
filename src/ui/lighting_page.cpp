/*
 * Builds the Lighting page: Normal and Spot radios, an Enable/Disable Lighting box, and X/Y/Z rows
 * that place whichever light m_fMoveMode selects (4 for normal, 5 for spot). Each handler changes
 * the scene inside one named Edit, then refreshFromScene() pushes the scene back into the radios,
 * the checkbox and the rows. resetLight touches GL light 1 only when the view has a window whose
 * context can be made current.
 */
#include "ui/lighting_page.h"

#include <QVBoxLayout>

#include "platform/float_to_int.h"
#include "platform/gl.h"
#include "platform/view_window.h"
#include "render/lighting.h"
#include "view/gl2avi_view.h"

namespace vm {

CmyLight::CmyLight(CGL2AviView& view, QWidget* parent) : DeckPage(view, AnimSubject::Light, parent) {
    QGroupBox* box = addControlsBox("Lighting Controls");
    auto* layout = new QVBoxLayout(box);
    auto* modes = new ModeRadios(box);
    m_normal = modes->add("Normal Light", [this] { OnNormalLight(); });
    m_spot = modes->add("Spot Light", [this] { OnSpotLight(); });
    m_toggle = new QCheckBox("Enable/Disable Lighting");
    modes->addTrailing(m_toggle);
    connect(m_toggle, &QCheckBox::clicked, this, &CmyLight::OnToggleLighting);
    layout->addWidget(modes);

    m_rows = new SliderEditRows({"X", "Y", "Z"}, box);
    m_rows->setRanges(-360, 360);
    layout->addWidget(m_rows);
    layout->addStretch();
    connectRows(m_rows, [this] { OnPositionSlider(); }, [this](int axis, int value) { OnPositionEdit(axis, value); });
    const auto fixedHeight = [] {
        return QString("The normal light stays at its height: choose \"Spot Light\" to move the light in Z.");
    };
    explainWhenDisabled(m_rows->slider(2), fixedHeight);
    explainWhenDisabled(m_rows->edit(2), fixedHeight);

    addKeyframeStrip();
    // Part of the strip's "Clear Keys" step.
    connect(strip(), &KeyframeStrip::cleared, this, [this] {
        // Puts the frame count back to 300 and the spot at (1, 1, 10), then makes the frame-count
        // box and the rows show those values.
        m_view.Edit("Clear Keys", [](SceneState& s) {
            s.m_nFrameCount = 300;
            s.m_fSpotPos[0] = 1;
            s.m_fSpotPos[1] = 1;
            s.m_fSpotPos[2] = 10;
        });
        strip()->frameCount()->setValue(300);
        m_rows->setRanges(-360, 360);
        m_rows->show(m_view.scene().m_fSpotPos[0], m_view.scene().m_fSpotPos[1],
                     m_view.scene().m_fSpotPos[2]);
    });
    // The sliders start where the light is: a first scroll must not carry
    // stale values of the other two axes into the scene.
    refreshFromScene();
}

// The handlers touch light 1 directly, in the view's context. Without a
// window (no GL yet) the renderers rebuild the light state from the scene.
void CmyLight::resetLight(bool enableAfter, bool colourMaterial) {
    ViewWindow* window = m_view.window();
    if (!window || !window->makeCurrent()) return;
    if (colourMaterial)
        glEnable(GL_COLOR_MATERIAL);
    else
        glDisable(GL_COLOR_MATERIAL);
    ResetLight1(enableAfter);
}

// Places the normal light at (320, 0, 360) with move mode 4, turns the spot and lighting flags
// off, and resets light 1 disabled and without colour material.
void CmyLight::normalLightOn(SceneState& s) {
    s.m_fNormalLightRadio = 2;
    s.m_fMoveMode = 4;
    s.m_fLightPos[0] = 320;
    s.m_fLightPos[1] = 0;
    s.m_fLightPos[2] = 360;
    s.m_fNormalLight = 2;
    s.m_fLighting = 0;
    s.m_fSpotLight = 0;
    resetLight(false, false);
}

void CmyLight::OnNormalLight() {
    m_view.Edit("Normal Light", [this](SceneState& s) {
        s.m_fLightToggle += 1;
        s.m_fMugTintMode = 0;
        normalLightOn(s);
    });
    refreshFromScene();
}

// The spot starts at (1, 1, 10) with move mode 5, and light 1 is reset enabled with colour
// material.
void CmyLight::OnSpotLight() {
    m_view.Edit("Spot Light", [this](SceneState& s) {
        s.m_fLightToggle = 1;
        s.m_fSpotUsed = 2;
        resetLight(true, true);
        s.m_fNormalLight = 0;
        s.m_fSpotPos[0] = 1;
        s.m_fSpotPos[1] = 1;
        s.m_fSpotPos[2] = 10;
        s.m_fMugTintMode = 0;
        s.m_fLighting = 2;
        s.m_fSpotLight = 2;
        s.m_fMoveMode = 5;
    });
    m_rows->setRanges(-360, 360);
    refreshFromScene();
}

// m_fLightToggle works as a two-step counter. From 0 it becomes 1 and the normal light comes on;
// from 1 it becomes 2, which turns everything off and sets it back to 0.
void CmyLight::OnToggleLighting() {
    m_view.Edit("Lighting", [this](SceneState& s) {
        s.m_fMugTintMode = 0;
        s.m_fLightToggle += 1;
        if (s.m_fLightToggle <= 1) {
            normalLightOn(s);
        } else {
            s.m_fSpotLight = 0;
            s.m_fLightToggle = 0;
            s.m_fNormalLight = 0;
            s.m_fLighting = 0;
            s.m_fNormalLightRadio = 0;
        }
    });
    refreshFromScene();
}

// With no moved light, the sliders only explain themselves. Otherwise all three row values are
// written to the moved light in one Move Light edit tagged with the move mode, and the edits are
// set to match.
void CmyLight::OnPositionSlider() {
    if (!movedLight()) {
        explain("The sliders place the light: choose \"Normal Light\" or \"Spot Light\" first.");
        return;
    }
    m_view.Edit(
        "Move Light",
        [this](SceneState& s) {
            float* target = MovedLight(s);
            for (int axis = 0; axis < 3; ++axis) target[axis] = float(m_rows->value(axis));
        },
        QStringLiteral("light %1").arg(m_view.scene().m_fMoveMode));
    for (int axis = 0; axis < 3; ++axis) m_rows->edit(axis)->setText(QString::number(m_rows->value(axis)));
}

// An edit writes only its own axis, then moves that axis's slider to match.
void CmyLight::OnPositionEdit(int axis, int value) {
    if (!movedLight()) {
        explain("The edits place the light: choose \"Normal Light\" or \"Spot Light\" first.");
        return;
    }
    m_view.Edit(
        "Move Light", [&](SceneState& s) { MovedLight(s)[axis] = float(value); },
        QStringLiteral("light %1").arg(m_view.scene().m_fMoveMode));
    m_rows->moveSlider(axis, value);
}

// Shows a value that was moved elsewhere, without editing the scene; axes outside 0..2 are
// ignored.
void CmyLight::mirrorMovement(int axis, int value) {
    if (axis < 0 || axis > 2) return;
    m_rows->show(axis, float(value));
}

void CmyLight::showEvent(QShowEvent* event) {
    DeckPage::showEvent(event);
    refreshFromScene();
}

// Z is locked for the normal light (move mode 4); the rows show the moved light's position only
// when there is one.
void CmyLight::refreshFromScene() {
    updateData();
    // The Z row of the normal light is not adjustable.
    const bool normal = m_view.scene().m_fMoveMode == 4;
    m_rows->setRowEnabled(2, !normal, !normal);
    if (const float* light = movedLight()) m_rows->show(light[0], light[1], light[2]);
}

// The radios follow m_fNormalLightRadio first: 2 or more checks Normal, and 1 or less clears both.
// The move mode then overrides this, with 5 checking Spot and 4 checking Normal.
void CmyLight::updateData() {
    m_toggle->setChecked(m_view.scene().m_fLightToggle >= 1);
    if (m_view.scene().m_fNormalLightRadio >= 2) m_normal->setChecked(true);
    if (m_view.scene().m_fNormalLightRadio <= 1) {
        m_normal->setChecked(false);
        m_spot->setChecked(false);
    }
    if (m_view.scene().m_fMoveMode == 5) {
        m_spot->setChecked(true);
        m_normal->setChecked(false);
    } else if (m_view.scene().m_fMoveMode == 4) {
        m_spot->setChecked(false);
        m_normal->setChecked(true);
    }
    setFrameCountDisplay(m_view.scene().m_nFrameCount);
}

}  // namespace vm
