/*
 * Builds a page of eight rows, six package faces then mug and picture, each with a read-only edit
 * naming the file that row shows and a Browse button; the six face rows also get Clear and Colour
 * buttons. Most buttons change the scene through m_view, as a named Edit step or an unnamed
 * Adjust, often by raising a pick flag. A handler that raises a pick hides the control deck first;
 * when no pick is raised, nothingToPick shows the deck again and emits statusMessage with the
 * reason. showFaceImages rebuilds the edits from the scene, and the radio pair switches
 * m_fMouseTarget between the package (0) and the multi-book array (4).
 */
#include "ui/side_textures_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/full_cover_dlg.h"
#include "view/face_images.h"
#include "view/deck_view.h"

namespace vm {

namespace {

// Edit control identifiers step by two from this value, one per row; editFor maps them back to
// rows.
constexpr int kFirstEditId = 1059;  // the edits are 1059, 1061, ... 1073
// Indexed by row, so the order must match the row layout: faces 0..5, then mug at 6 and picture at
// 7.
const char* const kRowLabels[CmySidetextures::kRows] = {"Front Image", "Back Image",   "Left Image", "Right Image",
                                                         "Top Image",   "Bottom Image", "Mug Image",  "Picture Image"};

// Families at or below 1.0 count as books and 4.0 as a box; OnBrowsePicture raises a different
// face flag for each.
bool bookFamily(const SceneState& s) { return s.m_fPackageFamily <= 1.0f; }
bool boxFamily(const SceneState& s) { return s.m_fPackageFamily == 4.0f; }

}  // namespace

CmySidetextures::CmySidetextures(CGL2AviView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    auto* outer = new QVBoxLayout(this);
    auto* box = new QGroupBox("Select Textures", this);
    auto* grid = new QGridLayout(box);
    for (int row = 0; row < kRows; ++row) {
        grid->addWidget(new QLabel(kRowLabels[row], box), row, 0);
        auto* edit = new QLineEdit(box);
        // The edits only show which file a face shows.
        edit->setReadOnly(true);
        edit->setMinimumWidth(220);
        m_edits[size_t(row)] = edit;
        grid->addWidget(edit, row, 1);
        auto* browse = new QPushButton("Browse", box);
        m_browse[size_t(row)] = browse;
        grid->addWidget(browse, row, 2);
        // Only rows 0..5 are faces with Clear and Colour buttons; rows 6 and 7 have Browse alone,
        // which is why m_clear and m_colour hold six entries.
        if (row < 6) {
            // row is captured by value so each lambda keeps its own face index.
            connect(browse, &QPushButton::clicked, this, [this, row] { OnBrowseFace(row); });
            m_clear[size_t(row)] = new QPushButton("Clear", box);
            m_colour[size_t(row)] = new QPushButton("Colour", box);
            grid->addWidget(m_clear[size_t(row)], row, 3);
            grid->addWidget(m_colour[size_t(row)], row, 4);
            connect(m_clear[size_t(row)], &QPushButton::clicked, this, [this, row] { OnClearFace(row); });
            connect(m_colour[size_t(row)], &QPushButton::clicked, this, [this, row] { OnColourFace(row); });
        } else if (row == 6) {
            connect(browse, &QPushButton::clicked, this, [this] { OnBrowseMug(); });
        } else {
            connect(browse, &QPushButton::clicked, this, [this] { OnBrowsePicture(); });
        }
    }
    outer->addWidget(box);

    auto* targets = new QHBoxLayout;
    m_multiBook = new QRadioButton("Multi Book", this);
    m_package = new QRadioButton("Book/Box", this);
    // The radios start from the scene: a target below 4 means the package, 4 or more the
    // multi-book array; OnPackageTarget and OnMultiBookTarget write 0 and 4.
    m_package->setChecked(m_view.scene().m_fMouseTarget < 4.0f);
    m_multiBook->setChecked(m_view.scene().m_fMouseTarget >= 4.0f);
    connect(m_multiBook, &QRadioButton::clicked, this, [this] { OnMultiBookTarget(); });
    connect(m_package, &QRadioButton::clicked, this, [this] { OnPackageTarget(); });
    targets->addWidget(m_multiBook);
    targets->addWidget(m_package);
    targets->addStretch();
    outer->addLayout(targets);

    // A book from its print-ready cover: back, spine and front in one file.
    m_fullCover = new QPushButton("Full Cover...", this);
    m_fullCover->setToolTip("Dress a paperback or hard-back from its full-wrap cover (PDF or image)");
    connect(m_fullCover, &QPushButton::clicked, this, [this] { OnFullCover(); });
    auto* coverRow = new QHBoxLayout;
    coverRow->addWidget(m_fullCover);
    coverRow->addStretch();
    outer->addLayout(coverRow);

    m_designService = new QPushButton("e B O O K  C O V E R  D E S I G N  S E R V I C E", this);
    connect(m_designService, &QPushButton::clicked, this, [this] { OnDesignService(); });
    outer->addWidget(m_designService);
    outer->addStretch();
    // Fills the edits at construction so they show the scene's current files straight away.
    showFaceImages();
}

QLineEdit* CmySidetextures::editFor(int controlId) const {
    // Example: 1063 gives offset 4, even, so row 2 (Left Image); 1060 is odd and 1075 gives row 8,
    // past the last row, so both return null.
    const int offset = controlId - kFirstEditId;
    if (offset < 0 || offset % 2 != 0 || offset / 2 >= kRows) return nullptr;
    return m_edits[size_t(offset / 2)];
}

void CmySidetextures::setPathText(int controlId, const QString& path) {
    // Identifiers that name no row are ignored.
    if (QLineEdit* edit = editFor(controlId)) edit->setText(path);
}

void CmySidetextures::showFaceImages() {
    // The face-image helpers return one entry per row, so both row counts must agree for the
    // indexing to stay in range.
    static_assert(kRows == kFaceImageRows);
    const std::array<QString, kFaceImageRows> files = FaceImageFiles(m_view.scene(), m_view.resources());
    for (int row = 0; row < kRows; ++row) {
        QString text = files[size_t(row)];
        // A null slot means this package has no such face: the text is kept as given and the
        // placeholder shows when it is empty.
        const bool hasFace = FaceImageSlot(m_view.scene(), m_view.resources(), row) != nullptr;
        // A cleared or coloured face shows no image, whatever its slot holds.
        if (hasFace && row < 6 && IsSet(m_view.scene().m_fFacePlain[row]))
            text = IsSet(m_view.scene().m_fFaceColoured[row]) ? QStringLiteral("(colour)") : QStringLiteral("(plain)");
        QLineEdit* edit = m_edits[size_t(row)];
        edit->setPlaceholderText(hasFace ? QString() : QStringLiteral("not on this package"));
        // Setting only on change keeps refreshes from moving the cursor; putting it at 0 keeps the
        // start of a long path visible.
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0);
        }
    }
}

void CmySidetextures::hideDeck() {
    if (m_view.pages().m_pControlDeck) m_view.pages().m_pControlDeck->hideDeck();
}

void CmySidetextures::nothingToPick(const QString& why) {
    if (m_view.pages().m_pControlDeck) m_view.pages().m_pControlDeck->showDeck();
    Q_EMIT statusMessage(why);
}

void CmySidetextures::resetFaceColour(int face) { m_view.ResetFaceColour(face); }

void CmySidetextures::OnBrowseFace(int face) {
    // Faces outside 0..5 are ignored; the constructor's lambdas only pass 0..5.
    if (face < 0 || face >= 6) return;
    // Faces 0..2 go to the multi-book array only when the mouse target is above 3 (the Multi Book
    // radio writes 4); otherwise they, like faces 3..5, request the package face.
    if (face >= 3 || m_view.scene().m_fMouseTarget <= 3.0f) {
        // Right, top and bottom always belong to the package. The deck only
        // goes away for a request that will open a dialog.
        const QString why = m_view.RequestFacePick(face);
        // An empty answer means the pick was raised; any text is the reason it was not, shown in
        // the status bar.
        if (why.isEmpty()) hideDeck();
        else nothingToPick(why);
        return;
    }
    hideDeck();
    resetFaceColour(face);
    // The array pick needs Multi Book switched on; the face's array flag is set to 2 before the
    // array browser starts.
    if (IsSet(m_view.scene().m_fMultiBook)) {
        m_view.Adjust([face](SceneState& s) { s.m_fPickArrayFace[face] = 2; });
        m_view.BrowseArrayFaces();
        return;
    }
    nothingToPick("The Multi Book array is off: switch it on, or choose \"Book/Box\" for the package.");
}

void CmySidetextures::OnBrowseMug() {
    hideDeck();
    // Only the mug package (family 2.0) uses the mug image; any other family gets the deck back
    // and the reason.
    if (m_view.scene().m_fPackageFamily == 2.0f) {
        m_view.Adjust([](SceneState& s) { s.m_fPickMug = 2; });
        return;
    }
    nothingToPick("The mug image is used by the coffee mug only: choose the mug package first.");
}

void CmySidetextures::OnBrowsePicture() {
    hideDeck();
    bool picks = false;
    // One named step changes the picture's size and pick flag together; picks records whether a
    // face flag was raised, since the lambda cannot return it.
    m_view.Edit("Picture Image", [&](SceneState& s) {
        resetFaceColour(0);
        s.m_fPictureSized = 2;
        // The sizes are zeroed and m_fPictureSized set for every family, before the family decides
        // which face flag, if any, is raised.
        s.m_fSize[0] = s.m_fSize[1] = s.m_fSize[2] = 0;
        if (bookFamily(s)) {
            s.m_fPickBookFace[0] = 2;
            picks = true;
        } else if (boxFamily(s) || s.m_fPackageFamily == 6.0f) {
            // The screen-shot sheet's image is its picture, too.
            s.m_fPickFace[0] = 2;
            picks = true;
        }
    });
    // Families other than books, the box and 6 raise no pick, so the deck comes back with this
    // reason.
    if (!picks) nothingToPick("This package has no picture face.");
}

void CmySidetextures::OnClearFace(int face) {
    if (face < 0 || face >= 6) return;
    // Clearing does not hide the deck; showFaceImages then shows such a face as "(plain)" unless
    // it is also coloured.
    m_view.Edit("Clear Face", [face](SceneState& s) { s.m_fFacePlain[face] = 2; });
}

void CmySidetextures::OnColourFace(int face) {
    if (face < 0 || face >= 6) return;
    hideDeck();
    // One step: the colour and the face drawn in it; a cancel changes nothing.
    m_view.Edit("Face Colour", [&](SceneState& s) {
        // A cancelled colour dialog returns before either flag is set, so the face keeps its
        // image.
        if (!m_view.ChooseFaceColour(face)) return;
        s.m_fFacePlain[face] = 2;
        s.m_fFaceColoured[face] = 2;
    });
}

void CmySidetextures::OnMultiBookTarget() {
    // The target change is an unnamed Adjust, while switching the array on is a named step; from
    // then on OnBrowseFace sends faces 0..2 to the array.
    m_view.Adjust([](SceneState& s) { s.m_fMouseTarget = 4; });
    m_view.Edit("Multi Book", [](SceneState& s) { s.m_fMultiBook = 2; });
    m_multiBook->setChecked(true);
}

void CmySidetextures::OnPackageTarget() {
    // Mouse drags move the package again, as after the Controls page.
    m_view.Adjust([](SceneState& s) { s.m_fMouseTarget = 0; });
    m_package->setChecked(true);
}

void CmySidetextures::OnFullCover() {
    FullCoverDialog dialog(m_view, this);
    // A cancelled dialog leaves the edits and the status bar as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    showFaceImages();
    Q_EMIT statusMessage(QStringLiteral("The book wears the cover's front, back and spine; Save Settings keeps them "
                                        "beside the scene."));
}

void CmySidetextures::OnDesignService() {
    // The guide's local path is turned into a file URL string for the platform to open.
    m_view.platform().openUrl(QUrl::fromLocalFile(CoverDesignGuidePath()).toString());
}

}  // namespace vm
