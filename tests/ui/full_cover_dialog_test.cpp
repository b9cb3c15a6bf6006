// "Full Cover...": the dialog reads the wrap, says the preflight's findings,
// draws the cut where it will be made, and dresses the book.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <memory>
#include <QPixmap>
#include <QTemporaryDir>

#include "../cover/cover_support.h"
#include "render/package_shape.h"
#include "support/offscreen_fixture.h"
#include "ui/full_cover_dlg.h"
#include "ui/side_textures_page.h"
#include "view/dress_cover.h"
#include "view/face_images.h"

using namespace vm;

namespace {

TEST(FullCoverDialog, ShowsTheCutAndFindingsAndDressesTheBook) {
    test::HeadlessView headless(200, 150);
    ASSERT_TRUE(headless.created);
    headless.view->OnInitialUpdate();
    QTemporaryDir dir;
    const QString wrap = dir.filePath("made-for-250.pdf");
    ASSERT_TRUE(test::WriteWrapPdf(wrap, 6, 9, 250 * 0.0025));

    FullCoverDialog dialog(*headless.view);
    dialog.setPackageIndex(0);  // the paperback: its cover has the bleed
    cover::CoverMeasures m;
    m.pages = 320;
    dialog.setMeasures(m);
    EXPECT_FALSE(dialog.apply()) << "nothing to cut yet";
    dialog.setWrapFile(wrap);
    EXPECT_TRUE(dialog.findingsText().contains("320 pages of cream paper")) << dialog.findingsText().toStdString();
    EXPECT_TRUE(dialog.findingsText().contains("Problem:")) << dialog.findingsText().toStdString();

    // The trim's line runs where the back begins, 0.125 in into the wrap.
    const QImage preview = dialog.previewImage();
    ASSERT_FALSE(preview.isNull());
    const double perInch = preview.width() / (12 + 250 * 0.0025 + 0.25);
    const int x = int(0.125 * perInch + 0.5);
    bool red = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int y = preview.height() / 3; y < preview.height() / 3 + 12; ++y) {
            const QColor c = preview.pixelColor(x + dx, y);
            red = red || (c.red() > c.green() + 60 && c.red() > c.blue() + 60);
        }
    EXPECT_TRUE(red) << "no trim line at x " << x;

    // For a look at the dialog: VELLUMARK_COVER_ART names a cover of one's own to show.
    if (const QString shots = qEnvironmentVariable("VELLUMARK_SHOT_DIR"); !shots.isEmpty()) {
        if (const QString art = qEnvironmentVariable("VELLUMARK_COVER_ART"); !art.isEmpty()) dialog.setWrapFile(art);
        dialog.resize(1000, 620);
        dialog.grab().save(QDir(shots).filePath("full-cover-dialog.png"));
        dialog.setWrapFile(wrap);
        CmySidetextures page(*headless.view);
        page.resize(560, 420);
        page.grab().save(QDir(shots).filePath("side-textures-page.png"));
    }

    // A bad file leaves the dialog saying why, and the book as it was.
    dialog.setWrapFile(dir.filePath("missing.pdf"));
    EXPECT_TRUE(dialog.findingsText().contains("missing.pdf")) << dialog.findingsText().toStdString();
    EXPECT_FALSE(dialog.apply());

    dialog.setWrapFile(wrap);
    dialog.setPackageIndex(1);  // the slim paperback
    ASSERT_TRUE(dialog.apply()) << dialog.findingsText().toStdString();
    EXPECT_EQ(ShownCoverPackage(headless.view->scene()), CoverPackage::SlimPaperback);
    const auto files = FaceImageFiles(headless.view->scene(), headless.view->resources());
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "front.jpg");
    EXPECT_EQ(QFileInfo(files[0]).absolutePath(), dialog.lastFolder());

    // Two covers added make a line-up of two books; clearing it leaves none.
    ASSERT_TRUE(dialog.addToSeries());
    ASSERT_TRUE(dialog.addToSeries());
    EXPECT_EQ(dialog.seriesText(), "Series line-up: 2 books");
    EXPECT_EQ(headless.view->scene().m_seriesBooks.size(), 2u);
    EXPECT_TRUE(IsSet(headless.view->scene().m_fMultiBook));
    dialog.clearSeries();
    EXPECT_TRUE(headless.view->scene().m_seriesBooks.empty());
}

TEST(FullCoverDialog, OpensFromTheSideTexturesPage) {
    test::HeadlessView headless(200, 150);
    ASSERT_TRUE(headless.created);
    headless.view->OnInitialUpdate();
    CmySidetextures page(*headless.view);
    const auto before = std::make_unique<SceneState>(headless.view->scene());
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<FullCoverDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    page.fullCoverButton()->click();
    EXPECT_TRUE(opened);
    // A cancel changes nothing.
    EXPECT_TRUE(*before == headless.view->scene());
}

}  // namespace
