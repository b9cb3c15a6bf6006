// Video export in a real main window (Xvfb): the "Settings" dialog, Generate
// AVI with its progress window, and the written file read back.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>

#include "anim/playback.h"
#include "anim/turntable.h"
#include "assets/program_folder.h"
#include "app/gl_view_widget.h"
#include "app/main_frame.h"
#include "export/video_formats.h"
#include "export/video_probe.h"
#include "ui/export_settings_dlg.h"
#include "ui/controls_page.h"
#include "ui/control_deck.h"
#include "ui/qt_platform.h"
#include "view/commands.h"
#include "view/export_commands.h"
#include "view/gl2avi_view.h"

using namespace vm;

namespace {

// The desktop's platform with the file dialog, the compression dialog and the
// message boxes answered from queues; the Settings dialog and the progress
// window are the real ones.
class AnsweringPlatform : public QtPlatform {
public:
    // Answers each save dialog with the next queued entry, in order. An empty queue gives nullopt,
    // which stands for a cancelled dialog, so a test must push one path for each export it starts.
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return take(saveAnswers); }
    // Ignores the offered list and the default choice. Every compressor question gets whatever
    // `compressor` holds at that moment, so a test can switch codecs by assigning it before it
    // exports.
    std::optional<CompressorChoice> chooseCompressor(const QList<CompressorEntry>&, CompressorChoice) override {
        return compressor;
    }
    // Records each message text, so the tests can wait until the end-of-export question has been
    // shown. A Yes/No box is answered No; any other kind of box is answered Ok.
    MessageResult messageBox(const QString& text, const QString&, MessageButtons buttons, MessageIcon) override {
        messages << text;
        return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    }
    // Records the URL and opens nothing, so no player or browser starts during a test.
    void openUrl(const QString& url) override { opened << url; }
    QuestionAnswer askWithDontAskAgain(const QString&, const QString&, const QString&) override { return {}; }
    void setWaitCursor(bool) override {}

    std::deque<std::optional<QString>> saveAnswers;
    std::optional<CompressorChoice> compressor = CompressorChoice{1, 85};  // Motion JPEG
    QStringList messages, opened;

private:
    // Pops the front entry and returns it. An empty queue yields nullopt rather than failing.
    static std::optional<QString> take(std::deque<std::optional<QString>>& queue) {
        if (queue.empty()) return std::nullopt;
        auto answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

class VideoWindowTest : public ::testing::Test {
protected:
    // The order matters here. The frame is built on the view, and the platform learns the main
    // window before any dialog can open. The spy is connected before `show()`, so a context
    // created during showing is not missed. `OnNewScene` runs only once the GL context exists and
    // has reported success.
    void SetUp() override {
        // These tests need a real X display. Under the offscreen platform they stop at this check.
        ASSERT_EQ(qGuiApp->platformName(), "xcb") << "run under xvfb-run";
        view = std::make_unique<CGL2AviView>(platform);
        frame = std::make_unique<CMainFrame>(*view, platform);
        platform.setMainWindow(frame.get());
        frame->onGenerateAvi = [this] { GenerateVideo(*view); };
        // The deck's Generate callback routes `GenerateAvi` back through the frame. The deck's
        // button therefore takes the same command path as the menu.
        frame->onControlDeck = [this] { OnControlDeck(*view, [this] { frame->routeCommand(cmd::GenerateAvi); }); };
        QSignalSpy created(frame->viewWidget(), &GLViewWidget::contextCreated);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        if (created.isEmpty()) {
            ASSERT_TRUE(created.wait(5000));
        }
        // The first argument of the first emission tells whether context creation succeeded.
        ASSERT_TRUE(created.first().first().toBool());
        view->OnNewScene();
    }
    void TearDown() override {
        // If the view still holds a deck, it is deleted through its `CMySheet` type first. Then
        // the frame and the view are destroyed, the reverse of the order SetUp built them in.
        if (view->pages().m_pControlDeck) delete static_cast<CMySheet*>(view->pages().m_pControlDeck);
        frame.reset();
        view.reset();
    }
    // Looks up the dialog by object name among the frame's children. The result is null when no
    // Settings dialog is open.
    CExportSettingsDlg* settingsDialog() const { return frame->findChild<CExportSettingsDlg*>("ExportSettings"); }

    AnsweringPlatform platform;
    std::unique_ptr<CGL2AviView> view;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(VideoWindowTest, OptionsSettingsShowsTheFormatsAndApplyKeepsTheWindowsSize) {
    frame->action(cmd::VideoSettings)->trigger();
    CExportSettingsDlg* dialog = settingsDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    ASSERT_NE(dialog->findChild<QGroupBox*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QGroupBox*>()->title(), "AVI Export Settings");
    QStringList headings;
    for (QLabel* label : dialog->findChildren<QLabel*>()) headings << label->text();
    EXPECT_EQ(headings, (QStringList{"Format:", "Frame Rate:", "Resolution:"}));
    QComboBox* list = dialog->formatList();
    // The list has 18 formats. Index 17 is the last one, and index 0 is selected on opening.
    ASSERT_EQ(list->count(), 18);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(list->itemText(17).startsWith("Web video QVGA"));
    EXPECT_TRUE(dialog->applyButton()->isDefault());

    frame->action(cmd::VideoSettings)->trigger();  // one dialog at a time
    EXPECT_EQ(frame->findChildren<CExportSettingsDlg*>().size(), 1);

    const QSize before = frame->size();
    // Changing the row writes the scene's format at once, before Apply is pressed.
    list->setCurrentIndex(2);  // VCD PAL, 352x288
    EXPECT_EQ(view->scene().m_nVideoFormat, 2);
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    // Apply clears the view's pointer to the dialog straight away. The widget itself may go only
    // after the event loop runs, which is why the next check retries.
    EXPECT_EQ(view->m_pExportSettings, nullptr);
    EXPECT_EQ(view->scene().m_fVideoFps, 25.0f);
    QTRY_VERIFY(frame->findChildren<CExportSettingsDlg*>().isEmpty());
    // The short wait lets any pending resize land before the window's size is compared.
    QTest::qWait(100);
    EXPECT_EQ(frame->size(), before) << "the video's size is not the window's";

    // Opened again it shows the first row; the choice stays until changed.
    frame->action(cmd::VideoSettings)->trigger();
    ASSERT_NE(settingsDialog(), nullptr);
    EXPECT_EQ(settingsDialog()->formatList()->currentIndex(), 0);
    EXPECT_EQ(view->scene().m_nVideoFormat, 2);
    settingsDialog()->close();
    // Closing with the window's own close also clears the view's pointer.
    EXPECT_EQ(view->m_pExportSettings, nullptr);
}

TEST_F(VideoWindowTest, GenerateAviRecordsATurntableAtTheFormatsSizeBehindAProgressWindow) {
    frame->action(cmd::VideoSettings)->trigger();
    ASSERT_NE(settingsDialog(), nullptr);
    // This test's later checks tie index 15 to a 1280x720 video at 30 frames a second.
    settingsDialog()->formatList()->setCurrentIndex(15);
    QTest::mouseClick(settingsDialog()->applyButton(), Qt::LeftButton);

    // The turntable from the Controls page, over 24 frames.
    frame->routeCommand(cmd::ControlDeck);
    auto* deck = static_cast<CMySheet*>(view->pages().m_pControlDeck);
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deck));
    CmyProperty1* controls = deck->controlsPage();
    // The displayed frame count and the scene's count are both set to 24 before the turntable
    // button is pressed. The test then checks that the track's length follows, at 24.
    controls->setFrameCountDisplay(24);
    view->scene().m_nFrameCount = 24;
    QTest::mouseClick(controls->turntableButton(), Qt::LeftButton);
    ASSERT_EQ(view->scene().m_trackModel.length, 24);

    QTemporaryDir dir;
    const QString path = dir.filePath("turntable.avi");
    platform.saveAnswers.push_back(path);
    // Watch the progress window while the export runs.
    bool sawProgress = false, mainWindowBlocked = false;
    // Polls every 5 ms. The timer can fire during the export because the export's progress window
    // runs the event loop.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* progress = frame->findChild<QProgressDialog*>("ExportProgress"); progress && progress->isVisible()) {
            sawProgress = true;
            mainWindowBlocked = mainWindowBlocked || QApplication::activeModalWidget() == progress;
        }
    });
    watch.start();
    // The deck's own "Generate AVI" button; the deck hides while recording.
    bool deckHidden = false;
    // The click is posted rather than made directly. It therefore runs inside QTRY_VERIFY's event
    // loop, where the watch timer keeps firing throughout the recording.
    QMetaObject::invokeMethod(
        frame.get(),
        [&] { controls->strip()->generateButton()->click(); },
        Qt::QueuedConnection);
    // A second handler on the same timer. The deck counts as hidden only after the progress window
    // has been seen.
    QObject::connect(&watch, &QTimer::timeout, [&] { deckHidden = deckHidden || (sawProgress && !deck->isVisible()); });
    // The export ends with the "view the video?" question, which AnsweringPlatform records. The
    // 120-second limit covers slow encoding.
    QTRY_VERIFY_WITH_TIMEOUT(platform.messages.size() == 1, 120000);
    watch.stop();
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(mainWindowBlocked);
    EXPECT_TRUE(deckHidden);
    EXPECT_TRUE(deck->isVisible());  // back after recording
    EXPECT_TRUE(platform.messages[0].startsWith("Would You Like to View the Video"));

    // The second argument matches the decoded frame count each test then asserts: 24 here, 1 in
    // the Full HD test.
    const test::VideoProbe probe = test::ProbeVideo(path, 24);
    EXPECT_EQ(probe.frames, 24);
    EXPECT_EQ(QSize(probe.width, probe.height), QSize(1280, 720));
    EXPECT_NEAR(probe.rate, 30.0, 0.01);
    ASSERT_EQ(probe.decoded.size(), 24u);
    // Every frame differs from the one before. Had the window's own repaint
    // advanced the turntable meanwhile, it would have ended early and the
    // last frames would repeat.
    for (std::size_t i = 1; i < probe.decoded.size(); ++i)
        EXPECT_GT(test::MeanDifference(probe.decoded[i], probe.decoded[i - 1]), 0.2) << i;
    // When this variable names a folder, every sixth decoded frame (0, 6, 12, 18) is saved there
    // as PNG.
    if (const QByteArray keep = qgetenv("VELLUMARK_KEEP_VIDEO_FRAMES"); !keep.isEmpty())
        for (std::size_t i = 0; i < probe.decoded.size(); i += 6)
            probe.decoded[i].save(QString("%1/window_frame%2.png").arg(QString::fromLocal8Bit(keep)).arg(i));
}

// The first recording after start-up, from the deck, with the start preset:
// every frame is the still of the same frame (the disc on the box included),
// and the view afterwards still shows the scene that was recorded.
TEST_F(VideoWindowTest, TheFirstRecordingFromTheDeckIsTheStillsOfItsFrames) {
    ASSERT_TRUE(view->LoadSceneFile(ProgramFolder() + "/Sequences/Retail Box Turntable.VLMK"));
    ASSERT_TRUE(IsSet(view->scene().m_fCDOnBox));
    view->scene().m_nFrameCount = 24;
    KeyTurntable(view->scene(), view->pages(), 24);
    view->scene().m_nVideoFormat = 2;  // VCD PAL, 352 x 288
    frame->routeCommand(cmd::ControlDeck);
    auto* deck = static_cast<CMySheet*>(view->pages().m_pControlDeck);
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(deck));
    // These values are remembered so the test can check that recording left the scene's disc and
    // box settings as they were.
    const float cdOnBox = view->scene().m_fCDOnBox, boxType = view->scene().m_fBoxType;

    QTemporaryDir dir;
    const QString path = dir.filePath("first.avi");
    platform.saveAnswers.push_back(path);
    QMetaObject::invokeMethod(
        frame.get(), [&] { deck->controlsPage()->strip()->generateButton()->click(); }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(platform.messages.size() == 1, 120000);
    EXPECT_EQ(view->scene().m_fCDOnBox, cdOnBox);
    EXPECT_EQ(view->scene().m_fBoxType, boxType);

    const test::VideoProbe probe = test::ProbeVideo(path, 24);
    ASSERT_EQ(probe.decoded.size(), 24u);
    GLViewWidget* widget = frame->viewWidget();
    // Every third frame is redrawn as a still at the video's 352x288. The render happens between
    // `makeCurrent` and `doneCurrent`, so it uses the view widget's GL context.
    for (int i = 0; i < 24; i += 3) {
        widget->makeCurrent();
        ScrubScene(view->scene(), view->pages(), AnimSubject::Model, i);
        // The still is converted to RGB32 so that both pictures are compared as opaque RGB.
        const QImage still = view->RenderImage(352, 288).convertToFormat(QImage::Format_RGB32);
        widget->doneCurrent();
        const QImage& recorded = probe.decoded[size_t(i)];
        ASSERT_EQ(recorded.size(), still.size());
        // Motion JPEG blurs edges a little; a missing disc is a patch of
        // pixels far apart.
        int farApart = 0;
        // A pixel counts as far apart when its channel differences sum to more than 150. For
        // example, 200,40,40 against 40,40,40 gives 160 and counts. At 352x288 the allowance is
        // 101376/400, or 253 pixels.
        for (int y = 0; y < still.height(); ++y)
            for (int x = 0; x < still.width(); ++x) {
                const QColor a = still.pixelColor(x, y), b = recorded.pixelColor(x, y);
                farApart += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                std::abs(a.blue() - b.blue()) > 150;
            }
        EXPECT_LT(farApart, still.width() * still.height() / 400) << "frame " << i;
        EXPECT_LT(test::MeanDifference(recorded, still), 3.0) << "frame " << i;
    }
}

TEST_F(VideoWindowTest, AFullHdVideoComesOutWholeOnAScreenSmallerThanIt) {
    // The screen size only feeds the failure message. The check is that the video keeps 1920x1080
    // whatever the screen is.
    const QSize screen = frame->screen()->size();
    view->scene().m_nVideoFormat = 16;
    KeyTurntable(view->scene(), view->pages(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath("hd.mp4");
    platform.saveAnswers.push_back(path);
    platform.compressor = CompressorChoice{0, 75};  // H.264
    frame->routeCommand(cmd::GenerateAvi);
    // Only the first frame is decoded. The frame and packet counts still cover all 3 keyed frames.
    const test::VideoProbe probe = test::ProbeVideo(path, 1);
    EXPECT_EQ(probe.codec, "h264");
    EXPECT_EQ(probe.frames, 3);
    EXPECT_EQ(QSize(probe.width, probe.height), QSize(1920, 1080)) << "screen " << screen.width() << "x"
                                                                    << screen.height();
    EXPECT_NEAR(probe.rate, 25.0, 0.01);
    ASSERT_EQ(probe.decoded.size(), 1u);
    // The package is drawn in the middle of the picture, not in a corner.
    const QImage& picture = probe.decoded[0];
    // The centre pixel differs from the corner one when the package is drawn in the middle of the
    // frame.
    EXPECT_NE(picture.pixelColor(960, 540), picture.pixelColor(4, 4));
    if (const QByteArray keep = qgetenv("VELLUMARK_KEEP_VIDEO_FRAMES"); !keep.isEmpty())
        picture.save(QString::fromLocal8Bit(keep) + "/hd_frame0.png");
}
