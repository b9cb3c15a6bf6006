// The background colour command and the Background Picture and Multi Book
// pages in a real main window (Xvfb).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "app/gl_view_widget.h"
#include "app/main_frame.h"
#include "platform/scripted_platform.h"
#include "ui/multi_book_page.h"
#include "ui/control_deck.h"
#include "ui/background_picture_page.h"
#include "ui/side_textures_page.h"
#include "view/commands.h"
#include "view/gl2avi_view.h"
#include "view/package_choice.h"

using namespace vm;

namespace {

// Each test gets a real view and main frame shown under X, and starts from a File > New scene with
// the scene's text switched off.
class BackdropWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
        view = std::make_unique<CGL2AviView>(platform);
        frame = std::make_unique<CMainFrame>(*view, platform);
        // The spy is made before the window shows, so a context created during show() is still
        // caught; otherwise the wait below allows up to five seconds.
        QSignalSpy created(frame->viewWidget(), &GLViewWidget::contextCreated);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        if (created.isEmpty()) {
            ASSERT_TRUE(created.wait(5000));
        }
        // The signal's first argument is whether the context could be created.
        ASSERT_TRUE(created.first().first().toBool());
        frame->routeCommand(cmd::FileNew);  // the New scene's images and models
        view->scene().m_fTextOn = 0;
    }
    void TearDown() override {
        // The deck is deleted through its CMySheet type. The frame goes before the view, because
        // the frame was built on a reference to the view.
        if (view->pages().m_pControlDeck) delete static_cast<CMySheet*>(view->pages().m_pControlDeck);
        frame.reset();
        view.reset();
    }
    QImage shown() {
        // Gives the widget time to paint a frame before the framebuffer is grabbed.
        QTest::qWait(100);
        return frame->viewWidget()->grabFramebuffer();
    }
    void save(const QImage& image, const QString& name) {
        // Pictures are written only when VELLUMARK_SAVE_FRAMES names a folder.
        const QString folder = qEnvironmentVariable("VELLUMARK_SAVE_FRAMES");
        if (!folder.isEmpty()) image.save(folder + "/" + name + ".png");
    }
    // Opens the deck on the tab that holds the page (the tab order follows
    // the pages the deck has).
    template <class Page>
    Page* openPage() {
        OnControlDeck(*view);
        auto* sheet = static_cast<CMySheet*>(view->pages().m_pControlDeck);
        if (!sheet) return nullptr;
        // Returns null when the deck did not open or no tab holds a Page.
        for (int tab = 0; tab < sheet->tabs()->count(); ++tab)
            if (auto* page = sheet->tabs()->widget(tab)->findChild<Page*>()) {
                sheet->tabs()->setCurrentIndex(tab);
                return page;
            }
        return nullptr;
    }

    ScriptedPlatform platform;
    std::unique_ptr<CGL2AviView> view;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(BackdropWindowTest, TheToolbarColourFillsTheCornersAndNewGoesBackToWhite) {
    // The scripted platform answers the colour chooser that the command raises with this colour.
    platform.queueColour(qRgb(200, 60, 20));
    EXPECT_TRUE(frame->routeCommand(cmd::BackgroundColour));
    const QImage image = shown();
    save(image, "window-background");
    // The clear colour's alpha is 0: compare the colour alone.
    EXPECT_EQ(image.pixel(2, 2) & 0xffffff, qRgb(200, 60, 20) & 0xffffffu);
    EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3) & 0xffffff, qRgb(200, 60, 20) & 0xffffffu);
    frame->routeCommand(cmd::FileNew);
    view->scene().m_fTextOn = 0;
    // New clears to white again, whatever background colour was chosen before.
    EXPECT_EQ(shown().pixel(2, 2) & 0xffffff, 0xffffffu);
}

TEST_F(BackdropWindowTest, TheDogBehindADvdUnderTheSpotLight) {
    auto* page = openPage<CPictureRost>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(view->scene().m_fShowPicture, 0) << "opening the page shows no sample picture";
    page->showHideButton()->click();
    view->scene().m_fSpotLight = 2;
    view->scene().m_fLighting = 2;
    page->spotCheck()->click();
    const QImage image = shown();
    save(image, "window-dog-spot");
    // With the picture and spot light on, the corner is no longer white.
    EXPECT_NE(image.pixelColor(2, 2), QColor(255, 255, 255));

    // Load Picture, cancelled: the deck comes back and nothing changes.
    const TextureName before = view->resources().m_texPicture;
    // No file name is queued, so the scripted dialog comes back cancelled.
    page->loadButton()->click();
    shown();
    EXPECT_EQ(view->scene().m_fLoadPicture, 0);
    EXPECT_EQ(view->resources().m_texPicture, before);
    EXPECT_TRUE(static_cast<CMySheet*>(view->pages().m_pControlDeck)->isVisible());
    EXPECT_EQ(platform.callsOf("openFileName").back().args[0], "Select Background Picture");
}

TEST_F(BackdropWindowTest, SevenBooksFannedWithReflectionAndShadow) {
    auto* page = openPage<CMultiBook>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(view->scene().m_fMultiBook, 2);
    view->scene().m_fPackageFamily = 20;  // the array alone
    page->resetButton()->click();
    page->bookCountEdit()->clear();
    QTest::keyClicks(page->bookCountEdit(), "7");
    page->modeRadio(0)->click();  // "Rotate Array"
    page->rows()->slider(1)->setValue(60);
    page->reflectionCheck()->click();
    page->shadowCheck()->click();
    EXPECT_EQ(view->scene().m_nArrayCount, 7);
    EXPECT_EQ(view->scene().m_fArrayRot[1], 60);
    shown();
    const QImage image = shown();
    save(image, "window-seven-books");
    // Only every second pixel in each direction is counted, a quarter of the view. More than 500
    // non-white samples means the books were drawn.
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffffu) ++drawn;
    EXPECT_GT(drawn, 500);
}
// Switched on, the array shows at once as it will stay, and its covers carry
// the images picked for it.
TEST_F(BackdropWindowTest, TheArrayShowsAtOnceWithItsPickedCovers) {
    view->scene().m_fPackageFamily = 20;  // the array alone
    shown();
    auto* page = openPage<CMultiBook>();
    ASSERT_NE(page, nullptr);
    const QImage first = shown();
    frame->viewWidget()->update();
    const QImage later = shown();
    save(first, "window-array-first-frame");
    // The first frame after the page opens must match a frame drawn after an explicit update.
    EXPECT_EQ(first, later) << "the first frame drew the array with stale offsets";

    const QString blue = QDir::temp().filePath("vellumark-array-cover.png");
    QImage cover(200, 300, QImage::Format_RGB32);
    cover.fill(QColor(30, 60, 220));
    ASSERT_TRUE(cover.save(blue));
    auto* sides = static_cast<CMySheet*>(view->pages().m_pControlDeck)->findChild<CmySidetextures*>();
    ASSERT_NE(sides, nullptr);
    sides->multiBookRadio()->click();
    platform.queueOpenFileName(blue);
    // With no context current, the browse handler has to make the view's context current itself,
    // or the cover texture would not reach the view's context.
    frame->viewWidget()->doneCurrent();  // as between frames: no context is current
    sides->browseButton(0)->click();
    const QImage picked = shown();
    save(picked, "window-array-blue-covers");
    int bluePixels = 0;
    for (int y = 0; y < picked.height(); y += 2)
        for (int x = 0; x < picked.width(); x += 2) {
            const QColor c = picked.pixelColor(x, y);
            // A pixel counts as blue when blue is over 120 and red and green stay under 45 % and
            // 60 % of it. The cover's (30, 60, 220) passes: 3000 < 9900 and 6000 < 13200.
            bluePixels += c.blue() > 120 && c.red() * 100 < c.blue() * 45 && c.green() * 100 < c.blue() * 60;
        }
    EXPECT_GT(bluePixels, 300) << "the covers show the picked image";
    QFile::remove(blue);
}
