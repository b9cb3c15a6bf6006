// The Side Textures page: its handlers, the picks the next frame serves for
// them, and the stored paths a saved scene reopens.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <map>

#include "platform/gl.h"
#include "support/offscreen_fixture.h"
#include "ui/side_textures_page.h"
#include "render/box_family.h"
#include "view/package_choice.h"
#include "view/texture_pick.h"

using namespace vm;

namespace {

// Records whether the deck is shown, as the sheet would.
struct FakeDeck : ControlDeck {
    // The deck starts as shown, and each hide is counted, so tests can tell whether a handler hid
    // the deck for a dialog.
    bool visible = true;
    int hides = 0;
    void showDeck() override { visible = true; }
    void hideDeck() override {
        visible = false;
        ++hides;
    }
};

// The colour in the middle of a texture.
QColor textureColour(TextureName name) {
    // Needs a current GL context, which the headless view provides. It leaves this texture bound.
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // A texture with no level-0 image gives an invalid QColor, which differs from every colour the
    // tests expect.
    if (width <= 0 || height <= 0) return {};
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Byte offset of the centre texel in RGBA rows. For 64 x 64: (32 * 64 + 32) * 4 = 8320.
    const size_t at = (size_t(height / 2) * size_t(width) + size_t(width / 2)) * 4;
    return QColor(pixels[at], pixels[at + 1], pixels[at + 2]);
}

// Registers the fake deck and the page with the view, so the page's handlers and the view's frames
// can reach them. TearDown unregisters both before the members are destroyed.
struct SideTextures : ::testing::Test {
    void SetUp() override {
        // A fatal failure in SetUp stops the test body from running; the message carries the
        // host's error.
        ASSERT_TRUE(headless.created) << qPrintable(headless.host.error());
        ASSERT_TRUE(folder.isValid());
        view().OnInitialUpdate();
        view().pages().m_pControlDeck = &deck;
        // The page is the fixture's last member, built from the headless view declared first.
        view().pages().m_pSideTexturesPage = page.get();
    }
    void TearDown() override {
        view().pages().m_pControlDeck = nullptr;
        view().pages().m_pSideTexturesPage = nullptr;
    }
    CGL2AviView& view() { return *headless.view; }
    // Writes into the scene the package values of the thumbnail with this file name.
    void choose(const char* thumbnail) { WritePackageValues(view().scene(), PackageIndex(thumbnail)); }
    // A plain image file of `colour` in the test's folder.
    QString image(const QString& name, QColor colour, int width = 64, int height = 64) {
        // A solid colour, so the centre texel of any texture made from the file has that colour. A
        // failed save is recorded, but the path is still returned.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    // Counts the file dialogs opened so far through the platform.
    int dialogs() const { return int(headless.platform.callsOf("openFileName").size()); }

    test::HeadlessView headless;
    QTemporaryDir folder;
    FakeDeck deck;
    std::unique_ptr<CmySidetextures> page = std::make_unique<CmySidetextures>(*headless.view);
};

// The rows name the images the shown package carries, after any choice,
// and nothing for faces it does not have.
TEST_F(SideTextures, RowsNameTheImagesOnThePackageShown) {
    // Each row missing from a map must show an empty edit.
    const struct {
        const char* package;
        std::map<int, QString> rows;  // every other row is empty
    } cases[] = {
        {"Book.jpg", {{0, "Design Images/front.jpg"}, {1, "Design Images/back.jpg"}, {2, "Design Images/Spine.jpg"}}},
        {"DVD.jpg", {{0, DefaultImageFiles(DefaultImageSet::Dvd)[0]}, {1, DefaultImageFiles(DefaultImageSet::Dvd)[2]},
                     {2, DefaultImageFiles(DefaultImageSet::Dvd)[3]}, {3, DefaultImageFiles(DefaultImageSet::Dvd)[1]},
                     {4, DefaultImageFiles(DefaultImageSet::Dvd)[4]}, {5, DefaultImageFiles(DefaultImageSet::Dvd)[5]}}},
        {"Mug.jpg", {{6, "Design Images/Mug.jpg"}}},
        {"CD-Disk.jpg", {{0, "Design Images/CDOut.jpg"}}},
    };
    // A new scene, so the rows show each package's own images, with no earlier picks mixed in.
    view().OnNewScene();
    for (const auto& c : cases) {
        choose(c.package);
        // The rows are read after a frame has been drawn for the chosen package.
        headless.frame();
        page->showFaceImages();
        for (int row = 0; row < CmySidetextures::kRows; ++row)
            EXPECT_EQ(page->edit(row)->text().toStdString(),
                      QDir::toNativeSeparators(c.rows.count(row) ? c.rows.at(row) : QString()).toStdString())
                << c.package << " row " << row;
    }
    // A face's own image, a cleared face.
    view().scene().m_fPickFace[0] = 2;
    // A request for face 0 is raised by hand; the next frame serves it with this queued file,
    // which then fills row 0.
    headless.platform.queueOpenFileName(image("mine.png", Qt::red));
    choose("Tape.jpg");
    headless.frame();
    page->showFaceImages();
    EXPECT_EQ(page->edit(0)->text(), QDir::toNativeSeparators(folder.filePath("mine.png")));
    page->clearButton(1)->click();
    page->showFaceImages();
    // A cleared face shows "(plain)" instead of a path.
    EXPECT_EQ(page->edit(1)->text(), "(plain)");
    EXPECT_TRUE(page->edit(0)->isReadOnly());
    // editFor maps a control id to the edit of its row, and gives nullptr for an id with no row.
    EXPECT_EQ(page->editFor(1073), page->edit(7));
    EXPECT_EQ(page->editFor(1060), nullptr);
}

TEST_F(SideTextures, ClearAndColourOfAFace) {
    choose("Book.jpg");
    // Never coloured: "Clear" draws it plain in 0.7 grey.
    page->clearButton(1)->click();
    EXPECT_EQ(view().scene().m_fFacePlain[1], 2);
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[1][0], 0.7f);
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[1][2], 0.7f);

    // A cancelled colour dialog on a face never coloured changes nothing
    // (it does not turn black).
    page->clearButton(0)->click();
    view().scene().m_fFacePlain[0] = 0;
    // No colour is queued, so the dialog is cancelled. The deck is hidden once for the dialog and
    // shown again afterwards.
    page->colourButton(0)->click();
    EXPECT_EQ(deck.hides, 1);
    EXPECT_TRUE(deck.visible);
    EXPECT_EQ(view().scene().m_fFacePlain[0], 0);
    EXPECT_EQ(view().scene().m_fFaceColoured[0], 0);
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[0][0], 0.7f);

    // OK: the face is plain in the colour, remembered for the next dialog.
    headless.platform.queueColour(qRgb(255, 0, 51));
    // qRgb(255, 0, 51) is stored as 0x3300ff, with red in the low byte. The channels become
    // 255/255 = 1.0 and 51/255 = 0.2.
    page->colourButton(0)->click();
    EXPECT_EQ(view().scene().m_fFacePlain[0], 2);
    EXPECT_EQ(view().scene().m_fFaceColoured[0], 2);
    EXPECT_EQ(view().scene().m_rgbFaceColour[0], 0x3300ffu);
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[0][0], 1.0f);
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[0][2], 0.2f);
    page->colourButton(0)->click();  // cancelled: still red
    // Three calls: the cancelled one, the accepted one and this cancelled one. The last is opened
    // with the remembered colour as hex text.
    const auto colourCalls = headless.platform.callsOf("chooseColour");
    ASSERT_EQ(colourCalls.size(), 3u);
    EXPECT_EQ(colourCalls[2].args[0], QString::number(qRgb(255, 0, 51), 16));
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[0][0], 1.0f);
    EXPECT_EQ(view().scene().m_fFacePlain[0], 2);

    // "Browse" returns the face to its texture with grey as its colour.
    page->browseButton(0)->click();
    // On a book's front, Browse makes the face textured and grey again, then raises the face's
    // pick request for the next frame.
    EXPECT_EQ(view().scene().m_fFacePlain[0], 0);
    EXPECT_EQ(view().scene().m_fFaceColoured[0], 0);
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[0][0], 0.7f);
    EXPECT_EQ(view().scene().m_fPickBookFace[0], 2);
}

TEST_F(SideTextures, BookFacePickIsServedByTheNextFrame) {
    choose("Book.jpg");
    const QString front = image("my front.png", Qt::red);
    page->browseButton(0)->click();
    // The deck stays hidden until the frame has served the pick.
    EXPECT_FALSE(deck.visible);
    EXPECT_EQ(dialogs(), 0);  // the frame opens it, not the page
    headless.platform.queueOpenFileName(front);
    headless.frame();
    ASSERT_EQ(dialogs(), 1);
    EXPECT_EQ(headless.platform.callsOf("openFileName")[0].args[0], "Select Front Texture");
    EXPECT_EQ(view().scene().m_fPickBookFace[0], 0);
    // The path goes to slot 3 of the stored book paths, while its length goes to slot 0. The
    // spine, row 2, is stored in slot 0, as the reopening test shows.
    EXPECT_EQ(view().scene().m_strBookFacePath[3], front);
    EXPECT_EQ(view().scene().m_fBookFacePathLen[0], float(front.size()));
    EXPECT_EQ(page->edit(0)->text(), front);
    EXPECT_TRUE(deck.visible);
    // The new texture is made from the picked file, red at its centre.
    EXPECT_EQ(textureColour(view().resources().m_texBookFace[0]), QColor(Qt::red));

    // A cancelled dialog keeps the texture and the stored path.
    const TextureName before = view().resources().m_texBookFace[0];
    // No answer is queued, so this dialog is cancelled.
    page->browseButton(0)->click();
    headless.frame();
    EXPECT_EQ(dialogs(), 2);
    // The same texture name shows that nothing was reloaded.
    EXPECT_EQ(view().resources().m_texBookFace[0], before);
    EXPECT_EQ(view().scene().m_strBookFacePath[3], front);
    EXPECT_EQ(page->edit(0)->text(), front);
    EXPECT_TRUE(deck.visible);
}

TEST_F(SideTextures, RightTopAndBottomOfABookOnlyResetTheColour) {
    choose("Book.jpg");
    view().scene().m_fFacePlain[3] = 2;
    view().scene().m_fFaceColoured[3] = 2;
    view().scene().m_fFaceRGB[3][1] = 0.1f;
    // On a book, row 3 only resets the colour: it raises no request, does not hide the deck, and
    // the next frame opens no dialog.
    page->browseButton(3)->click();
    EXPECT_EQ(view().scene().m_fFacePlain[3], 0);
    EXPECT_EQ(view().scene().m_fFaceColoured[3], 0);
    EXPECT_FLOAT_EQ(view().scene().m_fFaceRGB[3][1], 0.7f);
    for (float request : view().scene().m_fPickFace) EXPECT_EQ(request, 0);
    for (float request : view().scene().m_fPickBookFace) EXPECT_EQ(request, 0);
    EXPECT_EQ(deck.hides, 0);
    headless.frame();
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(SideTextures, BoxFacesArePickedIntoTheirRows) {
    choose("DVD.jpg");
    const QString top = image("top.png", Qt::blue);
    page->browseButton(4)->click();
    // A box face's request uses the row number as its index.
    EXPECT_EQ(view().scene().m_fPickFace[4], 2);
    headless.platform.queueOpenFileName(top);
    headless.frame();
    EXPECT_EQ(headless.platform.callsOf("openFileName").at(0).args[0], "Select Top Texture");
    // The path is kept in stored order, so the top face lands in slot 3, while the length stays at
    // row index 4.
    EXPECT_EQ(view().scene().m_strFacePath[3], top);  // stored order: front, back, left, top, bottom, right
    EXPECT_EQ(view().scene().m_fFacePathLen[4], float(top.size()));
    EXPECT_EQ(page->edit(4)->text(), top);
}

TEST_F(SideTextures, NothingToPickBringsTheDeckBackWithAReason) {
    QStringList reasons;
    QObject::connect(page.get(), &CmySidetextures::statusMessage, [&](const QString& why) { reasons << why; });
    choose("DVD.jpg");
    // A DVD has no mug image, so nothing is requested and the deck is not hidden. A reason is
    // emitted instead.
    page->browseButton(6)->click();  // the mug image on a DVD
    EXPECT_EQ(view().scene().m_fPickMug, 0);
    EXPECT_TRUE(deck.visible);
    choose("Book.jpg");
    // m_fMouseTarget 4 chooses the array; with the array off, the front pick is refused as well.
    view().scene().m_fMouseTarget = 4;  // the array is the target, but it is off
    view().scene().m_fMultiBook = 0;
    page->browseButton(0)->click();
    EXPECT_TRUE(deck.visible);
    EXPECT_EQ(view().scene().m_fPickArrayFace[0], 0);
    EXPECT_EQ(view().scene().m_fPickBookFace[0], 0);
    ASSERT_EQ(reasons.size(), 2);
    EXPECT_TRUE(reasons[0].contains("mug"));
    EXPECT_TRUE(reasons[1].contains("Multi Book"));
    headless.frame();
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(SideTextures, MultiBookTargetOpensTheArrayDialogAtOnce) {
    choose("Book.jpg");
    view().scene().m_fMultiBook = 0;
    // The radio makes the array the target and turns it on.
    page->multiBookRadio()->click();  // turns the array on
    EXPECT_EQ(view().scene().m_fMouseTarget, 4);
    EXPECT_EQ(view().scene().m_fMultiBook, 2);
    const QString back = image("array back.png", Qt::green);
    headless.platform.queueOpenFileName(back);
    page->browseButton(1)->click();
    // With the array as the target, the dialog opens at once, with no frame run.
    ASSERT_EQ(dialogs(), 1);
    const auto call = headless.platform.callsOf("openFileName")[0];
    EXPECT_EQ(call.args[0], "Select Back Texture");
    EXPECT_TRUE(call.args[1].contains("Jpg Texture Files (*.jpg)")) << qPrintable(call.args[1]);
    EXPECT_EQ(call.args[2], "jpg");
    EXPECT_EQ(call.args[3], "*jpg");
    EXPECT_EQ(view().scene().m_fPickArrayFace[1], 0);
    EXPECT_EQ(view().scene().m_strArrayBackPath, back);
    EXPECT_EQ(page->edit(1)->text(), back);
    // The array's back image is loaded into texture slot 1 of the book faces.
    EXPECT_EQ(textureColour(view().resources().m_texBookFace[1]), QColor(Qt::green));
    EXPECT_TRUE(deck.visible);

    // Cancelled: texture and path stay.
    page->browseButton(1)->click();
    // Nothing is queued for the second click, so it is cancelled and the path stays.
    EXPECT_EQ(view().scene().m_strArrayBackPath, back);
    EXPECT_EQ(textureColour(view().resources().m_texBookFace[1]), QColor(Qt::green));

    // "Book/Box": the package is the target again, the array stays on, and
    // the package's request is raised instead.
    page->packageRadio()->click();
    EXPECT_EQ(view().scene().m_fMouseTarget, 0);
    EXPECT_EQ(view().scene().m_fMultiBook, 2);
    page->browseButton(0)->click();
    // The package is the target again, so the request waits for a frame, and the dialog count
    // stays at 2.
    EXPECT_EQ(view().scene().m_fPickBookFace[0], 2);
    EXPECT_EQ(dialogs(), 2);
}

TEST_F(SideTextures, PictureBrowseResetsTheSizeAndFillsThePictureRow) {
    choose("Picture.jpg");
    view().scene().m_fSize[0] = 3;
    const QString picture = image("holiday.png", Qt::yellow, 200, 100);
    page->browseButton(7)->click();
    // Browse on the picture row resets the size and asks for a new fit, then raises the face-0
    // request that the frame serves.
    EXPECT_EQ(view().scene().m_fPictureSized, 2);
    EXPECT_EQ(view().scene().m_fSize[0], 0);
    EXPECT_EQ(view().scene().m_fPickFace[0], 2);
    headless.platform.queueOpenFileName(picture);
    headless.frame();
    EXPECT_EQ(headless.platform.callsOf("openFileName").at(0).args[0], "Select Front Texture");
    EXPECT_EQ(view().scene().m_strFacePath[0], picture);
}

TEST_F(SideTextures, MugPickOnTheMug) {
    choose("Mug.jpg");
    const QString mug = image("mug print.png", Qt::magenta);
    page->browseButton(6)->click();
    // The mug has a request of its own; the file it picks is stored in slot 2 of the book paths.
    EXPECT_EQ(view().scene().m_fPickMug, 2);
    headless.platform.queueOpenFileName(mug);
    headless.frame();
    EXPECT_EQ(view().scene().m_strBookFacePath[2], mug);
    EXPECT_EQ(page->edit(6)->text(), mug);
}

TEST_F(SideTextures, TheCDLabelCanBeReplaced) {
    choose("CD-Disk.jpg");
    const QString label = image("label.png", Qt::cyan);
    page->browseButton(0)->click();
    headless.platform.queueOpenFileName(label);
    headless.frame();
    // The CD label has its own path and its own texture.
    EXPECT_EQ(view().scene().m_strCDLabelPath, label);
    EXPECT_EQ(page->edit(0)->text(), label);
    EXPECT_EQ(textureColour(view().resources().m_texCDLabel), QColor(Qt::cyan));
}

TEST_F(SideTextures, DesignServiceOpensTheShippedGuide) {
    page->designServiceButton()->click();
    const auto calls = headless.platform.callsOf("openUrl");
    ASSERT_EQ(calls.size(), 1u);
    const QUrl url(calls[0].args[0]);
    // The guide is opened as a local file URL, and that file must exist beside the program.
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(QFileInfo::exists(url.toLocalFile())) << qPrintable(url.toLocalFile());
}

TEST_F(SideTextures, PickedBookImagesComeBackWhenTheSceneIsReopened) {
    // Run once without and once with a package key, so both save paths are checked.
    for (int keys : {0, 1}) {
        SCOPED_TRACE(keys);
        choose("Book.jpg");
        view().scene().m_nPackageKeys = keys;
        const QString front = image(QString("front%1.png").arg(keys), Qt::red);
        const QString spine = image(QString("spine%1.png").arg(keys), Qt::blue);
        page->browseButton(0)->click();
        page->browseButton(2)->click();
        headless.platform.queueOpenFileName(front);
        headless.platform.queueOpenFileName(spine);
        // The two requests are served in one frame, in the order the answers are queued: front
        // first, then spine.
        headless.frame();
        EXPECT_EQ(view().scene().m_strBookFacePath[3], front);
        EXPECT_EQ(view().scene().m_strBookFacePath[0], spine);
        const QString scene = folder.filePath(QString("scene%1.vlmk").arg(keys));
        ASSERT_TRUE(view().SaveSceneFile(scene));

        // Something else on the faces, then reopen.
        view().scene().m_strBookFacePath[3] = view().scene().m_strBookFacePath[0] = QString();
        // The paths were cleared above, so only the file can bring them back, together with their
        // textures.
        ASSERT_TRUE(view().LoadSceneFile(scene));
        EXPECT_EQ(view().scene().m_strBookFacePath[3], front);
        EXPECT_EQ(textureColour(view().resources().m_texBookFace[0]), QColor(Qt::red));
        EXPECT_EQ(textureColour(view().resources().m_texBookFace[2]), QColor(Qt::blue));
    }
}

}  // namespace

TEST(BlurryCoverWarning, OnlyImagesEnlargedMoreThanTwiceOnAFace) {
    // A null QSize gives no warning; the suggested 384 x 768 keeps the 1:2 shape of a 100 x 200
    // image.
    EXPECT_TRUE(BlurryImageWarning("a.png", QSize(384, 200)).isEmpty());
    EXPECT_TRUE(BlurryImageWarning("a.png", QSize(600, 900)).isEmpty());
    const QString narrow = BlurryImageWarning("cover.png", QSize(100, 200));
    EXPECT_TRUE(narrow.contains("cover.png"));
    EXPECT_TRUE(narrow.contains("100 x 200"));
    EXPECT_TRUE(narrow.contains("384 x 768 pixels or more look sharp")) << qPrintable(narrow);
    EXPECT_TRUE(BlurryImageWarning("a.png", QSize()).isEmpty());
}

TEST_F(SideTextures, ASmallCoverGivesTheBlurryWarningAndASavedCDLabelIsNamed) {
    QStringList status;
    // Status texts are collected here; the hook is reset at the end because it captures this local
    // list.
    view().m_showStatus = [&](const QString& text) { status << text; };
    choose("Book.jpg");
    page->browseButton(0)->click();
    headless.platform.queueOpenFileName(image("tiny.png", Qt::red, 16, 16));
    headless.frame();
    // A 16 x 16 front is too small, so exactly one warning is shown, and it names the file.
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(status[0].contains("tiny.png")) << qPrintable(status[0]);

    choose("CD-Disk.jpg");
    page->browseButton(0)->click();
    headless.platform.queueOpenFileName(image("label.png", Qt::cyan, 512, 512));
    headless.frame();
    // A 512 x 512 label adds no warning.
    EXPECT_EQ(status.size(), 1);
    headless.platform.queueSaveFileName(folder.filePath("with label.VLMK"));
    // The queued name answers the save dialog. Saving a scene with a picked CD label adds a note
    // that the label is not stored.
    view().OnSaveSettings();
    ASSERT_EQ(status.size(), 2);
    EXPECT_TRUE(status[1].contains("CD label is not stored"));
    view().m_showStatus = nullptr;
}
