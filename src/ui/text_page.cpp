/*
 * Builds the Text page on the DeckPage scaffold: buttons for text on/off, font, texture and
 * colour, a style list, light, reflection and shadow boxes, a function list choosing which scene
 * values three slider-and-edit rows drive, and an edit for the text itself. Changes reach the
 * scene as named m_view.Edit steps or unnamed Adjust calls. Fields maps a function number to
 * pointers into SceneState, so OnSliders, OnEdit and showFunctionValues read and write the same
 * values, and m_placed remembers where each slider was last put so only moved sliders store. On
 * each show the page initialises once, then exchangeData makes the text the mouse target.
 */
#include "ui/text_page.h"

#include <QDoubleValidator>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/float_to_int.h"
#include "platform/gl.h"
#include "platform/view_window.h"
#include "render/font_resolver.h"
#include "render/lighting.h"
#include "render/text_layout.h"
#include "view/gl2avi_view.h"

namespace vm {

namespace {

// Function 3 keeps its values in 0..1 while its sliders run 0..255, so reads and writes scale by
// 255.
constexpr int kBackgroundFunction = 3;
// From here on each function has one value: rows 1 and 2 are disabled and Fields gives null for
// them.
constexpr int kFirstSingleFunction = 9;  // 9..12 drive slider 1 only

struct Range {
    int low, high;
};

// Slider limits per function; only function 7 differs by row. Example: rangeOf(7, 2) is
// -4000..4000 and rangeOf(7, 0) is -2000..2000, while 9..12 fall to the 0..255 default.
Range rangeOf(int function, int slider) {
    switch (function) {
        case 0: return {-360, 360};
        case 1: return {-2000, 2000};
        case 2:
        case 3: return {0, 255};
        case 4:
        case 5:
        case 6: return {-3600, 3600};
        case 7: return slider == 2 ? Range{-4000, 4000} : Range{-2000, 2000};
        case 8: return {-360, 360};
        default: return {0, 255};
    }
}

// Colour dialog answers are 0xAARRGGBB; the scene keeps 0x00BBGGRR.
ColourRef toColourRef(QRgb rgb) { return ColourRef(qRed(rgb)) | ColourRef(qGreen(rgb)) << 8 | ColourRef(qBlue(rgb)) << 16; }

}  // namespace

// Order matters: OnStyle treats entries 0..4 as style numbers, 5 and 6 as wireframe on and off, 7
// and 8 as shiny on and off.
const QStringList& TextStyleNames() {
    static const QStringList names = {"Reflection Map", "Glass",     "Single Color",     "Textured (Object)",
                                      "Texture (Eye]",  "WireFrame", "Solid",            "Shiny Texture On",
                                      "Shiny Texture Off"};
    return names;
}

// Each name's index is the function number used by rangeOf, Fields and OnSliderFunction, and
// sliderStep puts the name in each step's title.
const QStringList& TextSliderFunctionNames() {
    static const QStringList names = {
        "Text Rotate  (Left Mouse Rotate X and Y, Right Mouse Rotate Z)",
        "Text Pan and Zoom (Left Mouse Pan X and Y, Right Mouse Zoom Z)",
        "Colour Font  (R G B)",
        "Colour Background  (R G B]",
        "Twist Text (X Y Z)",
        "Line Spacing",
        "Character Spacing (X Y Z)",
        "SpotLight Color (R G B)",
        "Scale Text (Left Mouse Scale X and Y, Right Mouse Scale Z)",
        "Fade Alpha",
        "Text Reflection",
        "Text Shadow",
        "Shadow Opacity"};
    return names;
}

CmyTextPage::CmyTextPage(CGL2AviView& view, QWidget* parent) : DeckPage(view, AnimSubject::Text, parent) {
    QGroupBox* controls = addControlsBox("Text Controls");
    auto* controlGrid = new QGridLayout(controls);
    m_onOff = new QPushButton("Text On/Off", controls);
    m_font = new QPushButton("Change Font", controls);
    m_texture = new QPushButton("Load Texture", controls);
    m_colour = new QPushButton("Font Color", controls);
    m_styles = new QComboBox(controls);
    m_styles->addItems(TextStyleNames());
    m_lights = new QCheckBox("Lights ON/OFF", controls);
    m_reflection = new QCheckBox("Enable/Disable Reflection", controls);
    m_shadow = new QCheckBox("Enable/Disable Shadow", controls);
    controlGrid->addWidget(m_onOff, 0, 0);
    controlGrid->addWidget(m_font, 0, 1);
    controlGrid->addWidget(m_texture, 0, 2);
    controlGrid->addWidget(m_colour, 0, 3);
    controlGrid->addWidget(m_styles, 1, 0, 1, 2);
    controlGrid->addWidget(m_lights, 1, 2, 1, 2);
    controlGrid->addWidget(m_reflection, 2, 0, 1, 2);
    controlGrid->addWidget(m_shadow, 2, 2, 1, 2);

    auto* settings = new QGroupBox("Text Settings", this);
    auto* settingsLayout = new QVBoxLayout(settings);
    m_functions = new QComboBox(settings);
    m_functions->addItems(TextSliderFunctionNames());
    settingsLayout->addWidget(m_functions);
    // Starts as the rotation rows, matching function 0.
    m_rows = new SliderEditRows({"X", "Y", "Z"}, settings);
    m_rows->setRanges(-360, 360);
    settingsLayout->addWidget(m_rows);
    pageLayout()->addWidget(settings);
    // Sliders report through the scaffold (which scrubs after them); the
    // edits take decimal numbers, so the page reads them itself.
    connectRows(m_rows, [this] { OnSliders(); }, [](int, int) {});
    for (int i = 0; i < 3; ++i) {
        // Decimal input up to four places within ±100000; textEdited fires only on typing, so
        // showEdit's setText never loops back into OnEdit.
        m_rows->edit(i)->setValidator(new QDoubleValidator(-100000, 100000, 4, m_rows->edit(i)));
        connect(m_rows->edit(i), &QLineEdit::textEdited, this, [this, i] { OnEdit(i); });
    }
    const auto singleValue = [] { return QString("This function has one value: use the first slider."); };
    // Only rows 1 and 2 are disabled, by single-valued functions, so only they get the
    // explanation.
    for (int i = 1; i < 3; ++i) {
        explainWhenDisabled(m_rows->slider(i), singleValue);
        explainWhenDisabled(m_rows->edit(i), singleValue);
    }

    auto* editBox = new QGroupBox("Edit Text", this);
    auto* editLayout = new QVBoxLayout(editBox);
    m_text = new QPlainTextEdit(editBox);
    m_text->setTabChangesFocus(true);
    m_text->setFixedHeight(64);
    m_text->setPlainText(TypedTextFromStored(view.scene().m_strText));
    editLayout->addWidget(m_text);
    pageLayout()->addWidget(editBox);

    addKeyframeStrip();

    connect(m_onOff, &QPushButton::clicked, this, &CmyTextPage::OnTextOnOff);
    connect(m_font, &QPushButton::clicked, this, &CmyTextPage::OnChangeFont);
    connect(m_texture, &QPushButton::clicked, this, &CmyTextPage::OnLoadTexture);
    connect(m_colour, &QPushButton::clicked, this, &CmyTextPage::OnFontColour);
    connect(m_styles, &QComboBox::activated, this, &CmyTextPage::OnStyle);
    connect(m_functions, &QComboBox::activated, this, &CmyTextPage::OnSliderFunction);
    connect(m_lights, &QCheckBox::clicked, this, &CmyTextPage::OnLights);
    connect(m_reflection, &QCheckBox::clicked, this, &CmyTextPage::OnReflection);
    connect(m_shadow, &QCheckBox::clicked, this, &CmyTextPage::OnShadow);
    // While m_quiet is set, changes to the edit are not written to the scene.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_quiet) OnTextChanged();
    });
}

void CmyTextPage::showEvent(QShowEvent* event) {
    DeckPage::showEvent(event);
    // Initialisation runs once per page; exchangeData runs on every show.
    if (!m_initialised) initialisePage();
    exchangeData();
}

void CmyTextPage::initialisePage() {
    m_initialised = true;
    // The first opening ever shows the text the page is about.
    m_view.Edit("Text On/Off", [](SceneState& s) {
        // m_fTextPageSeen becomes 2 after the first opening, so the text is switched on only then
        // and later openings keep the user's setting.
        if (s.m_fTextPageSeen <= 1) {
            s.m_fTextOn = 2;
            s.m_fTextOnCount = 1;
        }
        s.m_fTextPageSeen = 2;
    });
    m_lights->setChecked(IsSet(m_view.scene().m_fTextLights));
    m_reflection->setChecked(IsSet(m_view.scene().m_fTextReflectionOn));
    // The page reopens on rotation (function 0) with the rotation ranges and all three rows
    // enabled, values taken from m_fTextRot.
    m_function = 0;
    m_functions->setCurrentIndex(0);
    m_rows->setLabels({"X", "Y", "Z"});
    m_rows->setRanges(-360, 360);
    for (int i = 0; i < 3; ++i) {
        m_rows->setRowEnabled(i, true, true);
        moveSlider(i, FloatToInt(m_view.scene().m_fTextRot[i]));
        showEdit(i, m_view.scene().m_fTextRot[i]);
    }
    {
        // Blocking signals keeps the reload from firing textChanged and storing the same text as a
        // typing step.
        const QSignalBlocker block(m_text);
        m_text->setPlainText(TypedTextFromStored(m_view.scene().m_strText));
    }
    setFrameCountDisplay(m_view.scene().m_nFrameCount);
    setTimelineRange(m_view.scene().m_nFrameCount);
    strip()->rebuildTicks();
}

void CmyTextPage::exchangeData() {
    const SceneState& now = m_view.scene();
    // Adjust runs only when something differs, so showing the page with the scene already right
    // changes nothing; it makes the text the mouse target (2) and sets the reflection and shadow
    // counts to 1 where those are on.
    if (now.m_fMouseTarget != 2 || (IsSet(now.m_fTextReflectionOn) && now.m_fTextReflectionCount != 1) ||
        (IsSet(now.m_fTextShadowOn) && now.m_fTextShadowCount != 1))
        m_view.Adjust([](SceneState& s) {
            s.m_fMouseTarget = 2;
            if (IsSet(s.m_fTextReflectionOn)) s.m_fTextReflectionCount = 1;
            if (IsSet(s.m_fTextShadowOn)) s.m_fTextShadowCount = 1;
        });
    // These only check boxes; refreshFromScene also unchecks them when the scene has them off.
    if (IsSet(now.m_fTextReflectionOn)) m_reflection->setChecked(true);
    if (IsSet(now.m_fTextShadowOn)) m_shadow->setChecked(true);
}

void CmyTextPage::refreshFromScene() {
    exchangeData();
    m_lights->setChecked(IsSet(m_view.scene().m_fTextLights));
    m_reflection->setChecked(IsSet(m_view.scene().m_fTextReflectionOn));
    m_shadow->setChecked(IsSet(m_view.scene().m_fTextShadowOn));
    showFunctionValues(m_function);
    // The text is reloaded only when it differs, so the cursor and selection stay put while the
    // user types.
    if (TypedTextFromStored(m_view.scene().m_strText) != m_text->toPlainText()) {
        const QSignalBlocker block(m_text);
        m_text->setPlainText(TypedTextFromStored(m_view.scene().m_strText));
    }
    setFrameCountDisplay(m_view.scene().m_nFrameCount);
    strip()->rebuildTicks();
}

QPushButton* CmyTextPage::button(int id) const {
    // Maps control identifiers to the buttons; any other identifier gives null.
    switch (id) {
        case 1002: return m_onOff;
        case 1001: return m_font;
        case 1018: return m_texture;
        case 1003: return m_colour;
        default: return nullptr;
    }
}

bool CmyTextPage::makeViewCurrent() {
    // False when there is no window or its context cannot be made current.
    ViewWindow* window = m_view.window();
    return window && window->makeCurrent();
}

void CmyTextPage::hideSheet() {
    if (m_view.pages().m_pControlDeck) m_view.pages().m_pControlDeck->hideDeck();
}

void CmyTextPage::showSheet() {
    if (m_view.pages().m_pControlDeck) m_view.pages().m_pControlDeck->showDeck();
}

void CmyTextPage::OnTextOnOff() {
    m_view.Edit("Text On/Off", [](SceneState& s) {
        ToggleSwitch(s.m_fTextOn, s.m_fTextOnCount);
    });
    // Re-applies the mouse target and counts after the toggle.
    exchangeData();
}

void CmyTextPage::OnTextChanged() {
    // The edit gives a line break as a lone "\n"; the scene keeps CR LF.
    const QString text = StoredTextFromTyped(m_text->toPlainText());
    m_view.Edit("Typing", [&](SceneState& s) { s.m_strText = text; }, "text typing");
}

void CmyTextPage::OnChangeFont() {
    hideSheet();
    // The dialog opens at the face the text is drawn in: a scene's face that
    // is not installed ("Arial Black") would open at some other family, and
    // OK would then change the text's font.
    FontChoice initial;
    initial.face = m_view.scene().m_strFontFace;
    // Weights below 100 count as unset and open at 400, unless the resolved font supplies one.
    // Example: scene weight 0 with a resolved family opens at WeightFromFontconfig(drawn.weight).
    initial.weight = m_view.scene().m_nFontWeight >= 100 ? m_view.scene().m_nFontWeight : 400;
    initial.italic = m_view.scene().m_bFontItalic != 0;
    const ResolvedFont drawn = ResolveFont(m_view.scene().m_strFontFace, m_view.scene().m_nFontWeight, initial.italic);
    // An empty family means the face could not be resolved, so the scene's own face name is kept.
    if (!drawn.family.isEmpty()) {
        initial.face = drawn.family;
        if (m_view.scene().m_nFontWeight < 100) initial.weight = WeightFromFontconfig(drawn.weight);
    }
    if (const std::optional<FontChoice> chosen = m_view.platform().chooseFont(initial)) {
        m_view.Edit("Font", [&](SceneState& s) {
            s.m_strFontFace = chosen->face;
            s.m_nFontWeight = chosen->weight;
            s.m_bFontItalic = chosen->italic ? 1 : 0;
        });
    }
    // A cancelled dialog rebuilds with the font as it was.
    makeViewCurrent();
    // The glyphs are rebuilt on the view's context whether or not a font was chosen.
    m_view.RebuildTextGlyphs();
    showSheet();
}

void CmyTextPage::OnLoadTexture() {
    hideSheet();
    // Raises the texture pick flag as an unnamed Adjust, not a named step.
    m_view.Adjust([](SceneState& s) { s.m_fPickTextTexture = 2; });
}

void CmyTextPage::OnFontColour() {
    hideSheet();
    // Only a chosen colour changes the text; Cancel leaves it as it is. The
    // dialog opens at the colour the text is drawn in.
    const float* shown = m_view.scene().m_fFontColour;
    // Each channel is rounded and clamped so stored values outside 0..255 still give a valid start
    // colour; example {300, -5, 128} opens at (255, 0, 128).
    const QRgb current = qRgb(std::clamp(FloatToInt(shown[0]), 0, 255), std::clamp(FloatToInt(shown[1]), 0, 255),
                              std::clamp(FloatToInt(shown[2]), 0, 255));
    if (const std::optional<QRgb> chosen = m_view.platform().chooseColour(current)) {
        m_view.Edit("Text Colour", [&](SceneState& s) {
            // The float copies are taken back out of the ColourRef so both forms hold the same
            // channels: red in the low byte, blue in bits 16..23.
            s.m_rgbTextColour = toColourRef(*chosen);
            s.m_fFontColour[0] = float(s.m_rgbTextColour & 0xFF);
            s.m_fFontColour[1] = float(s.m_rgbTextColour >> 8 & 0xFF);
            s.m_fFontColour[2] = float(s.m_rgbTextColour >> 16 & 0xFF);
        });
        // Only function 2 shows m_fFontColour in the rows, so only then do they need refreshing.
        if (m_function == 2) showFunctionValues(m_function);
    }
    showSheet();
}

void CmyTextPage::OnStyle(int entry) {
    exchangeData();
    m_view.Edit("Text Style", [&](SceneState& s) {
        if (entry >= 0 && entry <= 4) {
            s.m_fTextStyle = float(entry);
        } else if (entry == 5 || entry == 6) {
            s.m_fTextWireframe = entry == 5 ? 2.0f : 0.0f;
        } else if (entry == 7) {
            s.m_fTextShiny = 2;
        } else if (entry == 8) {
            s.m_fTextShiny = 0;
        }
    });
    // Only entries 5 and 6 rebuild the glyphs, on the view's context.
    if (entry == 5 || entry == 6) {
        makeViewCurrent();
        m_view.RebuildTextGlyphs();
    }
}

void CmyTextPage::OnLights() {
    exchangeData();
    // Only the scene changes: the text sets up its own lights and colour
    // material while it is drawn. Switching them on the view's context here
    // left the package's light off and its material following the text's
    // colour (a lit navy book turned black).
    m_view.Edit("Text Lights", [](SceneState& s) {
        ToggleSwitch(s.m_fTextLights, s.m_fTextLightsCount);
    });
    // clicked has already toggled the box; setting it from the scene keeps the two in step.
    m_lights->setChecked(IsSet(m_view.scene().m_fTextLights));
}

void CmyTextPage::OnReflection() {
    m_view.Edit("Text Reflection", [](SceneState& s) {
        ToggleSwitch(s.m_fTextReflectionOn, s.m_fTextReflectionCount);
        // Each toggle also makes the text the mouse target, as exchangeData does.
        s.m_fMouseTarget = 2;
    });
    m_reflection->setChecked(IsSet(m_view.scene().m_fTextReflectionOn));
}

void CmyTextPage::OnShadow() {
    m_view.Edit("Text Shadow", [](SceneState& s) {
        ToggleSwitch(s.m_fTextShadowOn, s.m_fTextShadowCount);
        s.m_fMouseTarget = 2;
    });
    m_shadow->setChecked(IsSet(m_view.scene().m_fTextShadowOn));
}

template <typename Scene>
auto CmyTextPage::Fields(Scene& s, int function) {
    using Values = std::array<decltype(&s.m_fTextFade), 3>;
    switch (function) {
        case 0: return Values{&s.m_fTextRot[0], &s.m_fTextRot[1], &s.m_fTextRot[2]};
        case 1: return Values{&s.m_fTextPos[0], &s.m_fTextPos[1], &s.m_fTextPos[2]};
        case 2: return Values{&s.m_fFontColour[0], &s.m_fFontColour[1], &s.m_fFontColour[2]};
        case 3: return Values{&s.m_fBackRGB[0], &s.m_fBackRGB[1], &s.m_fBackRGB[2]};
        case 4: return Values{&s.m_fTextTwist[0], &s.m_fTextTwist[1], &s.m_fTextTwist[2]};
        case 5: return Values{&s.m_fLineSpacing[0], &s.m_fLineSpacing[1], &s.m_fLineSpacing[2]};
        case 6: return Values{&s.m_fCharSpacing[0], &s.m_fCharSpacing[1], &s.m_fCharSpacing[2]};
        case 7: return Values{&s.m_fTextSpotColour[0], &s.m_fTextSpotColour[1], &s.m_fTextSpotColour[2]};
        case 8: return Values{&s.m_fTextScale[0], &s.m_fTextScale[1], &s.m_fTextScale[2]};
        // Single-valued functions fill only the first slot; rows 1 and 2 get null and are skipped
        // by every caller.
        case 9: return Values{&s.m_fTextFade, nullptr, nullptr};
        case 10: return Values{&s.m_fTextReflection, nullptr, nullptr};
        case 11: return Values{&s.m_fTextShadow, nullptr, nullptr};
        case 12: return Values{&s.m_fTextShadowOpacity, nullptr, nullptr};
        // Unknown functions give all nulls, so callers change nothing.
        default: return Values{nullptr, nullptr, nullptr};
    }
}

std::array<const float*, 3> CmyTextPage::fields(int function) const { return Fields(m_view.scene(), function); }

void CmyTextPage::OnSliderFunction(int entry) {
    // Entries outside the list are ignored, leaving m_function as it was.
    if (entry < 0 || entry >= TextSliderFunctionNames().size()) return;
    exchangeData();
    m_function = entry;
    const bool three = entry < kFirstSingleFunction;
    const bool colour = entry == 2 || entry == kBackgroundFunction || entry == 7;
    // Single-valued functions blank all labels; 2, 3 and 7 are colours and get R, G, B.
    m_rows->setLabels(!three ? QStringList{"", "", ""} : colour ? QStringList{"R", "G", "B"} : QStringList{"X", "Y", "Z"});
    for (int i = 0; i < 3; ++i) {
        const Range r = rangeOf(entry, i);
        m_rows->setRange(i, r.low, r.high);
        // Row 0 is not disabled here; rows 1 and 2 follow three.
        if (i > 0) m_rows->setRowEnabled(i, three, three);
    }
    // The sliders stand where the edits' values are, so the first drag
    // moves on from the value shown instead of jumping to the slider's middle.
    showFunctionValues(entry);
    // The counter is set after the values are shown, so the first choice of the background shows
    // the stored 0..1 values and later choices show 0..255.
    if (entry == kBackgroundFunction) m_view.Adjust([](SceneState& s) { s.m_nBackSliders = 1; });
}

void CmyTextPage::showFunctionValues(int function) {
    const std::array<const float*, 3> f = fields(function);
    for (int i = 0; i < 3; ++i) {
        if (!f[size_t(i)]) {
            showEdit(i, 0);
            continue;
        }
        const float value = *f[size_t(i)];
        if (function == kBackgroundFunction) {
            // Example: stored 0.5 puts the slider at FloatToInt(127.5); the edit shows 0.5 on the
            // first choice and 127.5 after.
            moveSlider(i, FloatToInt(value * 255.0f));
            // Shown as stored the first time, in 0..255 from then on.
            showEdit(i, m_view.scene().m_nBackSliders == 0 ? value : value * 255.0f);
            continue;
        }
        moveSlider(i, FloatToInt(value));
        showEdit(i, value);
    }
}

void CmyTextPage::OnSliders() {
    const QString step = sliderStep();
    // step names the Edit and is also passed as its third argument.
    m_view.Edit(
        step,
        [this](SceneState& s) {
            s.m_fMouseTarget = 2;
            const std::array<float*, 3> f = Fields(s, m_function);
            for (int i = 0; i < 3; ++i) {
                const int position = m_rows->value(i);
                // Only the slider the user moved stores its position: the others may
                // still rest at 50 while their edits show the real values.
                if (position == m_placed[size_t(i)] || !f[size_t(i)]) continue;
                // m_placed is updated before storing so the same position is not stored twice.
                m_placed[size_t(i)] = position;
                *f[size_t(i)] = m_function == kBackgroundFunction ? float(position) / 255.0f : float(position);
                showEdit(i, float(position));
            }
        },
        step);
}

QString CmyTextPage::sliderStep() const {
    const QStringList names = TextSliderFunctionNames();
    // An out-of-range m_function gives the plain "Text" title.
    return m_function >= 0 && m_function < names.size() ? "Text " + names[m_function] : QStringLiteral("Text");
}

void CmyTextPage::OnEdit(int slider) {
    bool ok = false;
    const float value = m_rows->edit(slider)->text().toFloat(&ok);
    if (!ok) return;  // not a number (yet): nothing changes
    // Rows 1 and 2 of a single-valued function have no field, so typing there stores nothing.
    if (!fields(m_function)[size_t(slider)]) return;
    const QString step = sliderStep();
    m_view.Edit(
        step,
        [&](SceneState& s) {
            *Fields(s, m_function)[size_t(slider)] = m_function == kBackgroundFunction ? value / 255.0f : value;
        },
        step);
    // moveSlider also records the position in m_placed, so OnSliders will not treat it as a user
    // move.
    moveSlider(slider, FloatToInt(value));
}

void CmyTextPage::moveSlider(int i, int value) {
    m_rows->moveSlider(i, value);
    // The slider's own value is read back instead of the argument, so m_placed holds a value
    // clamped by the range.
    m_placed[size_t(i)] = m_rows->value(i);
}

// Six significant digits: 0.123456789 shows as 0.123457, and 1234567 in exponent form.
void CmyTextPage::showEdit(int i, float value) { m_rows->edit(i)->setText(QString::number(double(value), 'g', 6)); }

void CmyTextPage::mirrorMovement(int axis, int value) {
    // Only axes 0..2 have rows; others are ignored.
    if (axis < 0 || axis > 2) return;
    moveSlider(axis, value);
    // The edit gets the integer value, unlike showEdit's float formatting.
    m_rows->edit(axis)->setText(QString::number(value));
}

void CmyTextPage::resetModeControls() {
    // Only the box is unchecked; the scene's text lights are left as they are.
    m_lights->setChecked(false);
    m_functions->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the function change is applied by calling the
    // handler directly.
    OnSliderFunction(0);
}

}  // namespace vm
