// A book dressed from its full-wrap cover: its measures follow the cover,
// and a saved scene keeps the cut images beside it and reopens the same book.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <tuple>

#include "../cover/cover_support.h"
#include "cover/prepare_cover.h"
#include "files/scene_file.h"
#include "render/package_shape.h"
#include "support/offscreen_fixture.h"
#include "view/dress_cover.h"
#include "view/face_images.h"
#include "view/package_choice.h"

using namespace vm;

namespace {

struct CoverSession {
    CoverSession() {
        if (!headless.created) return;
        headless.view->OnInitialUpdate();
        headless.view->OnNewScene();
        headless.view->scene().m_fTextOn = 0;
        headless.view->SetLook(Look::Studio);
        headless.frame();
    }
    CGL2AviView& view() { return *headless.view; }
    // Cuts a 6 x 9 in wrap made for `pages` cream pages and dresses `package` with it.
    void dress(const QString& folder, int pages, CoverPackage package) {
        const QString wrap = QDir(folder).filePath(QString("wrap-%1.png").arg(pages));
        ASSERT_TRUE(test::WrapImage(6, 9, pages * 0.0025, 0.125, 100).save(wrap));
        cover::CoverMeasures m;
        m.pages = pages;
        m.binding = BindingOf(package);
        if (package == CoverPackage::HardBack) m.hardBackWrap = 0.125;
        QString error;
        const auto prepared = cover::PrepareCover(wrap, m, error);
        ASSERT_TRUE(prepared) << error.toStdString();
        const auto files = cover::WritePreparedCover(*prepared, QString(), error);
        ASSERT_TRUE(files) << error.toStdString();
        ASSERT_EQ(DressBookWithCover(view(), package, *files), QString());
        headless.frame();
    }
    FrontShape shape() { return ShownFrontShape(view().scene(), view().resources()); }

    test::HeadlessView headless{200, 150};
};

// Thickness over height of the drawn book, from the model's proportions and
// the shape's factors.
double drawnThickness(const SceneState& s, const FrontShape& shape, bool hardBack) {
    if (hardBack)
        return 2.0 / 11.6 * shape.depthFactor * (1 + 0.01 * s.m_fSize[2]) / (1 + 0.01 * s.m_fSize[1]);
    return shape.depthFactor * (5 + 0.1 * s.m_fSize[2]) / (5 + 0.1 * s.m_fSize[1]);
}

TEST(CoverBook, TakesTheTrimAndSpineOfItsCover) {
    CoverSession session;
    if (!session.headless.created) GTEST_SKIP() << "no headless context";
    QTemporaryDir dir;
    for (CoverPackage package : {CoverPackage::Paperback, CoverPackage::SlimPaperback, CoverPackage::HardBack}) {
        const bool hardBack = package == CoverPackage::HardBack;
        for (int pages : {120, 600}) {
            session.dress(dir.path(), pages, package);
            ASSERT_EQ(ShownCoverPackage(session.view().scene()), package);
            const FrontShape shape = session.shape();
            EXPECT_NEAR(shape.aspect, 6.0 / 9.0, 0.01) << pages;
            EXPECT_NEAR(drawnThickness(session.view().scene(), shape, hardBack), pages * 0.0025 / 9.0, 0.002)
                << pages << " pages, package " << int(package);
        }
    }
    // The classic look keeps the models' thickness.
    session.view().SetLook(Look::Classic);
    EXPECT_EQ(session.shape().depthFactor, 1.0f);
}

TEST(CoverBook, SavedSceneKeepsItsCoverBesideItAndReopensTheSameBook) {
    CoverSession session;
    if (!session.headless.created) GTEST_SKIP() << "no headless context";
    QTemporaryDir dir;
    session.dress(dir.path(), 320, CoverPackage::Paperback);
    const FrontShape before = session.shape();
    const QString scene = QDir(dir.path()).filePath("Shop.VLMK");
    ASSERT_TRUE(session.view().SaveSceneFile(scene));

    // The faces and their record lie in "Shop covers"; the file names them relative to itself.
    const QDir kept(QDir(dir.path()).filePath("Shop covers"));
    for (const char* name : {"front.jpg", "back.jpg", "spine.jpg", "cover.txt"}) EXPECT_TRUE(kept.exists(name)) << name;
    QByteArray bytes;
    ASSERT_TRUE(ReadSceneFileBytes(scene, bytes, nullptr));
    EXPECT_TRUE(bytes.contains("Shop covers/front.jpg"));
    EXPECT_FALSE(bytes.contains(dir.path().toUtf8()));

    // Moved to another folder with its covers, the scene opens the same book.
    QTemporaryDir moved;
    const QString movedScene = QDir(moved.path()).filePath("Shop.VLMK");
    ASSERT_TRUE(QFile::copy(scene, movedScene));
    QDir().mkpath(QDir(moved.path()).filePath("Shop covers"));
    for (const char* name : {"front.jpg", "back.jpg", "spine.jpg", "cover.txt"})
        ASSERT_TRUE(QFile::copy(kept.filePath(name), QDir(moved.path()).filePath(QString("Shop covers/") + name)));
    ASSERT_TRUE(dir.remove());

    CoverSession reopened;
    ASSERT_TRUE(reopened.view().LoadSceneFile(movedScene));
    reopened.headless.frame();
    EXPECT_EQ(ShownCoverPackage(reopened.view().scene()), CoverPackage::Paperback);
    const FrontShape after = reopened.shape();
    EXPECT_FLOAT_EQ(after.widthFactor, before.widthFactor);
    EXPECT_FLOAT_EQ(after.depthFactor, before.depthFactor);
    const auto files = FaceImageFiles(reopened.view().scene(), reopened.view().resources());
    EXPECT_EQ(QFileInfo(files[0]).absoluteFilePath(), QDir(moved.path()).filePath("Shop covers/front.jpg"));
    EXPECT_TRUE(reopened.headless.platform.callsOf("messageBox").empty());
}

// A line-up of two trims: each book keeps its trim's height, and a saved
// scene finds its books again in the folders beside it.
TEST(CoverBook, SeriesLineUpKeepsItsBooksBesideTheScene) {
    CoverSession session;
    if (!session.headless.created) GTEST_SKIP() << "no headless context";
    QTemporaryDir dir;
    std::vector<cover::CoverFiles> books;
    for (const auto& [w, h, pages] : {std::tuple{6.0, 9.0, 320}, std::tuple{5.0, 8.0, 120}}) {
        const QString wrap = dir.filePath(QString("wrap-%1.png").arg(pages));
        ASSERT_TRUE(test::WrapImage(w, h, pages * 0.0025, 0.125, 60).save(wrap));
        cover::CoverMeasures m;
        m.trim = {w, h};
        m.pages = pages;
        QList<cover::Finding> findings;
        QString error;
        const auto files = cover::PrepareSeriesBook(wrap, m, {}, {}, findings, error);
        ASSERT_TRUE(files) << error.toStdString();
        books.push_back(*files);
    }
    ASSERT_EQ(LineUpSeries(session.view(), books), QString());
    const auto& series = session.view().scene().m_seriesBooks;
    ASSERT_EQ(series.size(), 2u);
    EXPECT_FLOAT_EQ(series[0].height, 9.0f);
    EXPECT_FLOAT_EQ(series[1].height, 8.0f);

    const QString scene = QDir(dir.path()).filePath("Line.VLMK");
    ASSERT_TRUE(session.view().SaveSceneFile(scene));
    CoverSession reopened;
    ASSERT_TRUE(reopened.view().LoadSceneFile(scene));
    const auto& again = reopened.view().scene().m_seriesBooks;
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(QFileInfo(again[1].front).absolutePath(), QDir(dir.path()).filePath("Line series 2"));
    EXPECT_FLOAT_EQ(again[1].height, 8.0f);
    // The books wear their own images again.
    EXPECT_EQ(reopened.view().resources().ImageSizeOfSlot(&reopened.view().resources().m_texSeries[1][0]),
              QImage(books[1].front).size());
}

// Older scenes name the program's images relative to the program folder and
// open as before; an image of that name beside the scene is taken first.
TEST(CoverBook, RelativeImagePathsAreLookedForBesideTheSceneFirst) {
    CoverSession session;
    if (!session.headless.created) GTEST_SKIP() << "no headless context";
    QTemporaryDir dir;
    const QString scene = QDir(dir.path()).filePath("Old.VLMK");
    ASSERT_TRUE(session.view().SaveSceneFile(scene));
    const auto saved = FaceImageFiles(session.view().scene(), session.view().resources());
    ASSERT_TRUE(QFileInfo(saved[0]).isRelative()) << saved[0].toStdString();

    {
        CoverSession reopened;
        ASSERT_TRUE(reopened.view().LoadSceneFile(scene));
        const auto files = FaceImageFiles(reopened.view().scene(), reopened.view().resources());
        for (int face : {0, 1, 2}) EXPECT_EQ(files[size_t(face)], saved[size_t(face)]) << face;
        EXPECT_TRUE(reopened.headless.platform.callsOf("messageBox").empty());
    }

    // The same name beside the scene: that file is the front now.
    const QString beside = QDir(dir.path()).filePath(saved[0]);
    QDir().mkpath(QFileInfo(beside).absolutePath());
    QImage red(64, 96, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(beside, "JPG"));
    CoverSession reopened;
    ASSERT_TRUE(reopened.view().LoadSceneFile(scene));
    const auto files = FaceImageFiles(reopened.view().scene(), reopened.view().resources());
    EXPECT_EQ(QFileInfo(files[0]).absoluteFilePath(), QFileInfo(beside).absoluteFilePath());
    EXPECT_EQ(files[1], saved[1]);
}

}  // namespace
