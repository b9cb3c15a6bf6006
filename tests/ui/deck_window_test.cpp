// The Control Deck in the real program window (Xvfb): open it from the
// toolbar, choose a package, drag in the view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/application.h"
#include "app/gl_view_widget.h"
#include "app/main_frame.h"
#include "files/scene_file.h"
#include "platform/scripted_platform.h"
#include "support/activate_window.h"
#include "ui/controls_page.h"
#include "platform/user_folders.h"
#include "ui/control_deck.h"
#include "view/commands.h"
#include "view/gl2avi_view.h"

using namespace vm;

namespace {

// Counts mismatches on a grid of every other row and column, over only the area both images share.
// The result is about a quarter of the true number: two 900 x 700 grabs give 450 x 350 = 157500
// samples.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    // Stepping by 2 keeps the cost of pixel() low on large grabs; a change narrower than two
    // pixels can be missed.
    for (int y = 0; y < std::min(a.height(), b.height()); y += 2)
        for (int x = 0; x < std::min(a.width(), b.width()); x += 2)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

// The program as it starts, with settings of the test's own: the
// new-sequence question is never asked and the deck has no stored place.
struct Program {
    Program() {
        // Keeps QStandardPaths in its test locations, so this run does not share paths with a
        // normal user's.
        QStandardPaths::setTestModeEnabled(true);
        SetSettingsKey();
        // The test sets this value itself and the program reads it, rather than the test leaning
        // on whatever a prior run stored.
        QSettings().setValue("Set new project/Value", 2);
        // With no stored place, the first opening uses the deck's own starting placement, which
        // the reopening test checks.
        QSettings().remove("Control Deck");
    }
    // Clicks the toolbar button whose object name is "ToolButton" plus the command id, then
    // returns whatever deck the view has registered. It returns nullptr when the button is
    // missing, and also when the click registered no deck.
    CMySheet* openDeck() {
        auto* deckButton =
            app.mainFrame()->toolBar()->findChild<QToolButton*>(QString("ToolButton%1").arg(cmd::ControlDeck));
        if (!deckButton) return nullptr;
        QTest::mouseClick(deckButton, Qt::LeftButton);
        // The view holds the deck through its base pointer; the tests use it as a CMySheet.
        return static_cast<CMySheet*>(app.view()->pages().m_pControlDeck);
    }
    // Members are built before the constructor body runs, so the settings written above reach only
    // InitInstance, which every test calls next.
    CGL2AviApp app;
};

}  // namespace

TEST(DeckWindow, ExitWithTheDeckOpenEndsTheProgram) {
    // The window placement and exposure checks need a real X server, here Xvfb.
    ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
    Program program;
    ASSERT_TRUE(program.app.InitInstance());
    // A QPointer turns null when the deck is destroyed, which is how the end of the test tells
    // that Exit deleted it.
    QPointer<CMySheet> deck = program.openDeck();
    ASSERT_FALSE(deck.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deck.data()));

    bool timedOut = false;
    // A zero-time single shot runs only after exec() below has started, so Exit is routed from
    // inside a running event loop.
    QTimer::singleShot(0, program.app.mainFrame(), [&] { program.app.mainFrame()->routeCommand(cmd::AppExit); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the loop never ends, the watchdog leaves it with code 3 after 20 s, so the test fails
    // instead of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(3);
    });
    watchdog.start(20000);
    const int result = QCoreApplication::exec();  // returns once the last window has closed
    watchdog.stop();
    EXPECT_FALSE(timedOut) << "the event loop kept running after File > Exit";
    // 0 is the normal quit; 3 would mean the watchdog had to end the loop.
    EXPECT_EQ(result, 0);
    // Objects queued with deleteLater are destroyed only when their DeferredDelete events are
    // delivered, and after exec() has returned nothing delivers them on its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(deck.isNull());
    // Besides destroying the window, the view must have forgotten it and cleared its open flag.
    EXPECT_EQ(program.app.view()->pages().m_pControlDeck, nullptr);
    EXPECT_EQ(program.app.view()->scene().m_bDeckOpen, 0);
    // No top-level window may still be visible; a failure names the window by its title.
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
}

TEST(DeckWindow, TheDeckReopensWhereItWasLeftAndStaysOnTheScreen) {
    ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
    Program program;
    ASSERT_TRUE(program.app.InitInstance());
    // A small main window at the top-left leaves room beside it, so the deck's first place can
    // avoid covering it.
    program.app.mainFrame()->setGeometry(0, 0, 560, 460);
    // Gives the window manager time to apply the geometry before the deck measures the main frame.
    QTest::qWait(100);
    CMySheet* deck = program.openDeck();
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deck));
    // The first time beside the main window, hiding none of it.
    EXPECT_FALSE(deck->frameGeometry().intersects(program.app.mainFrame()->frameGeometry()))
        << deck->frameGeometry().x() << "," << deck->frameGeometry().y();
    EXPECT_TRUE(deck->screen()->availableGeometry().contains(deck->frameGeometry()));

    const QRect area = deck->screen()->availableGeometry();
    // 30 px in from the right edge of the available area, clamped at 0 on a very narrow screen.
    // For example, an area whose right() is 1279 and a deck 400 wide give x = 1280 - 400 - 30 =
    // 850, at y 140.
    const QPoint left(std::max(0, area.right() + 1 - deck->frameGeometry().width() - 30), 140);
    deck->move(left);  // the user drags it away
    QTest::qWait(100);
    // Closing must store the place and destroy the deck; the flush below lets the deletion happen
    // before the view is checked.
    deck->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A null pointer here means the next openDeck builds a new deck, so the position check really
    // tests the stored place.
    ASSERT_EQ(program.app.view()->pages().m_pControlDeck, nullptr);
    deck = program.openDeck();
    ASSERT_NE(deck, nullptr);
    // The new deck starts at the stored spot, not at its default one.
    EXPECT_EQ(deck->pos(), left);
    deck->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A place off the screen (a smaller monitor since) comes back on it.
    QSettings().setValue("Control Deck/Left", 5000);
    // These keys are the ones the deck's place is read from. x 5000 and y -900 put the window off
    // the screen under test.
    QSettings().setValue("Control Deck/Top", -900);
    deck = program.openDeck();
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deck));
    const QRect screen = deck->screen()->availableGeometry();
    // The deck is moved back so that its whole frame lies inside the available area.
    EXPECT_TRUE(screen.contains(deck->frameGeometry())) << deck->frameGeometry().x() << "," << deck->frameGeometry().y();
    deck->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DeckWindow, TheFirstClickOnAThumbnailChoosesItsPackage) {
    ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
    Program program;
    ASSERT_TRUE(program.app.InitInstance());
    CGL2AviView& view = *program.app.view();
    CMySheet* deck = program.openDeck();
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deck));
    CThumbsListCtrl* thumbs = deck->controlsPage()->thumbs();
    // Finds exactly one item with that text, scrolls it into view and clicks the centre of its
    // rectangle in viewport coordinates. A failed ASSERT here leaves only the lambda, and the test
    // goes on.
    auto clickOn = [&](const QString& name) {
        const auto items = thumbs->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        thumbs->scrollToItem(items.first());
        QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {}, thumbs->visualItemRect(items.first()).center());
    };
    // The thumbnail that is selected when the deck opens (the first one)
    // is chosen by a click too.
    view.scene().m_fBoxType = 99;
    // 99 and 0 are values no thumbnail writes, so the checks below prove this click wrote the
    // package. The item clicked is already the selected one, so a change of selection alone could
    // not account for the values.
    view.scene().m_fPackageFamily = 0;
    clickOn(thumbs->item(0)->text());
    EXPECT_EQ(view.scene().m_fPackageFamily, 4);
    // The first thumbnail is expected to be BigBox.jpg; the message names it if the box type
    // differs.
    EXPECT_EQ(view.scene().m_fBoxType, 1) << "BigBox.jpg";
    clickOn("Mug.jpg");
    EXPECT_EQ(view.scene().m_fPackageFamily, 2);
    clickOn("Tape.jpg");
    EXPECT_EQ(view.scene().m_fPackageFamily, 4);
    EXPECT_EQ(view.scene().m_fBoxType, 6);
    deck->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DeckWindow, APageExplainsInTheStatusBar) {
    ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
    Program program;
    ASSERT_TRUE(program.app.InitInstance());
    CMySheet* deck = program.openDeck();
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deck));
    // With no sequence started, refreshFromScene brings the page up to date before the slider is
    // clicked. The click must then show the hint that names "+ Add Key".
    program.app.view()->scene().m_nSequenceStarted = 0;
    deck->controlsPage()->refreshFromScene();
    // With no position given, QTest clicks the centre of the slider.
    QTest::mouseClick(deck->controlsPage()->slider(0), Qt::LeftButton);
    EXPECT_TRUE(program.app.mainFrame()->statusBar()->currentMessage().contains("+ Add Key"))
        << program.app.mainFrame()->statusBar()->currentMessage().toStdString();
    deck->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ctrl+O opens a scene file like File > Open Settings; both start in the
// user's documents, then where a scene was last opened.
TEST(DeckWindow, CtrlOOpensASceneFile) {
    ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
    // Clears the remembered dialog folders, so the first dialog starts from the default folder.
    ForgetDialogFolders();
    // The scripted platform records each dialog call with its arguments and answers with values
    // queued beforehand, so no real dialog appears.
    ScriptedPlatform platform;
    CGL2AviView view(platform);
    CMainFrame frame(view, platform);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The Ctrl+O shortcut only reaches a frame that is the active window.
    ASSERT_TRUE(vm::test::ActivateWindow(frame));
    QTest::qWait(300);  // the context and the start scene

    const QString presets = QCoreApplication::applicationDirPath() + "/Sequences";
    // Sorted by name, so files.last() is the same preset on every run.
    const QStringList files = QDir(presets).entryList({"*.VLMK"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 2) << "the presets beside the program";
    const QString chosen = QDir(presets).filePath(files.last());
    view.scene().m_fRotY = 12345;  // the user's scene, until the file replaces it
    // The next openFileName call returns this path as if the user had picked it.
    platform.queueOpenFileName(chosen);
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    // Each recorded call keeps its arguments in order: the title at 0, the filter at 1 and the
    // starting path at 3.
    const auto calls = platform.callsOf("openFileName");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].args[0], "Open a Vellumark File");
    EXPECT_TRUE(calls[0].args[1].contains("*.VLMK")) << calls[0].args[1].toStdString();
    // The first scene dialog starts in the user's documents (the presets are
    // a place of its sidebar), the next where a scene was last opened.
    EXPECT_EQ(QFileInfo(calls[0].args[3]).absolutePath(), StandardUserFolder(UserFileKind::Documents));
    EXPECT_NE(view.scene().m_fRotY, 12345);  // the file's scene

    QByteArray bytes;
    // The same file, decoded on its own, gives the values the view must now hold.
    ASSERT_TRUE(ReadSceneFileBytes(chosen, bytes, nullptr));
    auto reference = std::make_unique<SceneState>();
    DecodeSceneFile(bytes, *reference);
    EXPECT_EQ(view.scene().m_fPackageFamily, reference->m_fPackageFamily);
    EXPECT_EQ(view.scene().m_fRotY, reference->m_fRotY);
    EXPECT_EQ(view.scene().m_nPackageKeys, reference->m_nPackageKeys);

    // Save Settings starts in the folder of the file opened.
    platform.queueSaveFileName(std::nullopt);
    // The queued nullopt answers the save dialog as a cancel, so nothing is written into the
    // presets folder. Only the folder the dialog starts in is checked.
    frame.routeCommand(cmd::SaveSettings);
    const auto saves = platform.callsOf("saveFileName");
    ASSERT_EQ(saves.size(), 1);
    // After the open, the save dialog starts in the folder of the opened file, here the presets
    // folder.
    EXPECT_EQ(QFileInfo(saves[0].args[3]).absolutePath(), QFileInfo(presets).absoluteFilePath());
}

TEST(DeckWindow, ChoosingAPackageAndDraggingChangesThePicture) {
    ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
    // Settings of this test's own: never ask the new-sequence question here.
    QStandardPaths::setTestModeEnabled(true);
    // Unlike Program, nothing here removes the deck's stored place, so the check on its frame
    // holds wherever it opens.
    SetSettingsKey();
    QSettings().setValue("Set new project/Value", 2);

    // The app is built only after the settings above are written.
    CGL2AviApp app;
    ASSERT_TRUE(app.InitInstance());
    CGL2AviView& view = *app.view();
    GLViewWidget* widget = app.mainFrame()->viewWidget();
    // A larger frame gives the GL view enough area for the drag to change many pixels.
    app.mainFrame()->resize(900, 700);
    QTest::qWait(200);

    auto* deckButton = app.mainFrame()->toolBar()->findChild<QToolButton*>(
        QString("ToolButton%1").arg(cmd::ControlDeck));
    ASSERT_NE(deckButton, nullptr);
    QTest::mouseClick(deckButton, Qt::LeftButton);
    ASSERT_NE(view.pages().m_pControlDeck, nullptr);
    auto* sheet = static_cast<CMySheet*>(view.pages().m_pControlDeck);
    EXPECT_EQ(sheet->windowTitle(), "Control Deck");
    EXPECT_TRUE(sheet->screen()->availableGeometry().contains(sheet->frameGeometry()));

    // The controls page is found as a child of the sheet.
    auto* controls = sheet->findChild<CmyProperty1*>();
    ASSERT_NE(controls, nullptr);
    const auto items = controls->thumbs()->findItems("DVD.jpg", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << "Thumbs/DVD.jpg beside the program";
    controls->thumbs()->scrollToItem(items.first());
    QTest::mouseClick(controls->thumbs()->viewport(), Qt::LeftButton, {},
                      controls->thumbs()->visualItemRect(items.first()).center());
    EXPECT_EQ(view.scene().m_fBoxType, 2);
    EXPECT_EQ(view.scene().m_fPackageFamily, 4);
    // Lets the new package be drawn before the first grab.
    QTest::qWait(300);
    const QImage before = widget->grabFramebuffer();

    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    // Ten moves of (8, 3) px end at +80, +30, where the release happens. They are built by hand so
    // each one carries LeftButton as a held button; the global position stays at the press point.
    for (int step = 1; step <= 10; ++step) {
        QMouseEvent move(QEvent::MouseMove, centre + QPoint(8 * step, 3 * step), widget->mapToGlobal(centre),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre + QPoint(80, 30));
    EXPECT_NE(view.scene().m_fRotY, 30.0f);
    QTest::qWait(300);
    const QImage after = widget->grabFramebuffer();
    // Over 200 sampled points must change; with the stride of 2 that stands for roughly four times
    // as many real pixels.
    EXPECT_GT(differingPixels(before, after), 200);
    // Both grabs are kept in the temp folder for a look after a failure.
    before.save(QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/deck-before.png");
    after.save(QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/deck-after.png");
}
