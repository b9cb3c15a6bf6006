// The keyframe strip, the new-sequence question and the floor pages, driven
// through their real widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "platform/scripted_platform.h"
#include "ui/floor_pages.h"
#include "ui/controls_page.h"
#include "ui/control_deck.h"
#include "view/gl2avi_view.h"

using namespace vm;

namespace {

// Each test gets a new view on the scripted platform, so dialog calls and scene values start from
// scratch.
struct Deck : ::testing::Test {
    void SetUp() override { view = std::make_unique<CGL2AviView>(platform); }
    void TearDown() override {
        // Deletes any deck a test opened and left registered, as a CMySheet.
        if (view->pages().m_pControlDeck) delete static_cast<CMySheet*>(view->pages().m_pControlDeck);
    }
    // Declared before the view, so the platform is destroyed after the view that refers to it.
    ScriptedPlatform platform;
    std::unique_ptr<CGL2AviView> view;
};

}  // namespace

TEST_F(Deck, TheStripRecordsKeysOfThePackageTrack) {
    // 300 frames leave room for a key at frame 10.
    view->scene().m_nFrameCount = 300;
    CmyProperty1 page(*view);
    view->pages().m_pControlsPage = &page;  // as the sheet registers its pages
    KeyframeStrip* strip = page.strip();
    view->scene().m_fRotY = 30;
    // The key is recorded at the timeline's current frame, 10, with the pose set on the next line.
    strip->timeline()->setValue(10);
    view->scene().m_fRotY = 130;
    strip->addKeyButton()->click();
    EXPECT_EQ(view->scene().m_nPackageKeys, 1);
    EXPECT_EQ(strip->keysEdit()->text(), "1");
    EXPECT_EQ(strip->timeline()->ticks(), QList<int>({10}));
    // Adding the first key marks the sequence as started.
    EXPECT_EQ(view->scene().m_nSequenceStarted, 2);
    // Frames 0..9 turn the package from 30 towards 130.
    EXPECT_FLOAT_EQ(view->scene().m_trackModel.track[1][9], 130.0f);
    // The track steps from 30 to 130 over frames 0..9: frame i holds 30 + 10 * (i + 1), so frame 0
    // is 40 and frame 9 is 130.
    EXPECT_FLOAT_EQ(view->scene().m_trackModel.track[1][0], 40.0f);

    // Scrubbing inside the track poses the package; Clear All empties it.
    strip->timeline()->setValue(4);
    // By the same rule, frame 4 poses the package at 30 + 10 * 5 = 80.
    EXPECT_FLOAT_EQ(view->scene().m_fRotY, 80.0f);
    strip->clearAllButton()->click();
    EXPECT_EQ(view->scene().m_nPackageKeys, 0);
    EXPECT_TRUE(strip->timeline()->ticks().isEmpty());
    // Clear All puts back the pose from before the key, 30.
    EXPECT_EQ(view->scene().m_fRotY, 30);
    // The page is a local of this test, so it is unregistered before it goes out of scope.
    view->pages().m_pControlsPage = nullptr;
}

TEST_F(Deck, PasteWithoutCopyOnThisPageSaysSo) {
    CmyProperty1 page(*view);
    const auto buttons = page.strip()->findChildren<QPushButton*>();
    QPushButton* paste = nullptr;
    // The Paste button is found by its text; if several match, the last one wins.
    for (QPushButton* button : buttons)
        if (button->text() == "Paste") paste = button;
    ASSERT_NE(paste, nullptr);
    // A frame other than 0 is chosen, so an empty clipboard is the only reason nothing is pasted.
    page.strip()->timeline()->setValue(5);
    paste->click();
    // The complaint goes through the platform's message box, and the check below makes sure no key
    // was added.
    const auto boxes = platform.callsOf("messageBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args[0], "Please Copy a Keyframe. There's currently nothing to Paste.");
    EXPECT_EQ(view->scene().m_nPackageKeys, 0);
}

TEST_F(Deck, OpeningAsksTheNewSequenceQuestionUntilToldNotTo) {
    // 1 makes OnControlDeck ask; the queued answer is No with "don't ask again" ticked.
    view->scene().m_nAskNewSequence = 1;
    platform.queueQuestion({MessageResult::No, true});
    OnControlDeck(*view, {});
    ASSERT_EQ(platform.callsOf("askWithDontAskAgain").size(), 1u);
    // The third argument is the text of the checkbox.
    EXPECT_EQ(platform.callsOf("askWithDontAskAgain")[0].args[2], "Do not ask me again.");
    EXPECT_EQ(view->scene().m_nAskNewSequence, 2);
    // The answer is also written to the setting that the window tests preset to 2.
    EXPECT_EQ(platform.settings().value("Set new project/Value"), 2);
    ASSERT_NE(view->pages().m_pControlDeck, nullptr);
    EXPECT_EQ(view->scene().m_bDeckOpen, 1);
    // Opened again: brought to the front, nothing asked, no second sheet.
    ControlDeck* sheet = view->pages().m_pControlDeck;
    // A second call finds the registered deck: no question and no new sheet.
    OnControlDeck(*view, {});
    EXPECT_EQ(platform.callsOf("askWithDontAskAgain").size(), 1u);
    EXPECT_EQ(view->pages().m_pControlDeck, sheet);
}

TEST_F(Deck, TheReflectionsPageSwitchesTheReflectionOnAtFifty) {
    view->scene().m_fReflection = 0;
    view->scene().m_fReflectionToggle = 0;
    view->scene().m_fReflectAmount = 0;
    {
        CmyReflections page(*view);
        page.show();
        // Processing events after show() lets the page run its first-time setup, which turns the
        // reflection on at 50 and marks the page set up.
        QApplication::processEvents();
        EXPECT_EQ(view->scene().m_fReflection, 2);
        EXPECT_EQ(view->scene().m_fReflectionToggle, 1);
        EXPECT_EQ(view->scene().m_fReflectAmount, 50);
        EXPECT_EQ(view->scene().m_fReflectPageInit, 2);
        page.toggleButton()->click();
        EXPECT_EQ(view->scene().m_fReflection, 0);
        page.slider()->setValue(70);
        // The slider runs opposite to the amount: at 70 the amount is 30.
        EXPECT_EQ(view->scene().m_fReflectAmount, 30);
    }
    // Later openings keep the user's amount.
    CmyReflections again(*view);
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(view->scene().m_fReflectAmount, 30);
    // With setup already marked done, a new page keeps the amount of 30 but turns the reflection
    // back on, after the toggle had turned it off.
    EXPECT_EQ(view->scene().m_fReflection, 2);
}

TEST_F(Deck, TheShadowsPageRangesFollowThePackage) {
    view->scene().m_fPackageFamily = 4;
    view->scene().m_fBoxModel = 2;  // a DVD stack
    view->scene().m_fShadowLength = 1;
    CmyShadows1 page(*view);
    page.show();
    QApplication::processEvents();
    // For this DVD stack the slider spans 3..20 and starts at 5 while the length is 1.
    EXPECT_EQ(page.slider()->minimum(), 3);
    EXPECT_EQ(page.slider()->maximum(), 20);
    EXPECT_EQ(page.slider()->value(), 5);
    view->scene().m_fBoxModel = 0;
    view->scene().m_fPackageFamily = 0;
    view->scene().m_fModelBook = 2;
    view->scene().m_fBookKind = 0;
    // adaptRange recomputes the limits from the scene without a new page.
    page.adaptRange();
    EXPECT_EQ(page.slider()->minimum(), -20);
    EXPECT_EQ(page.slider()->maximum(), 20);
    view->scene().m_fBookKind = 8;
    page.adaptRange();
    EXPECT_EQ(page.slider()->maximum(), 6);
    // The edit only records what is typed; the slider moves the shadow.
    page.edit()->clear();
    QTest::keyClicks(page.edit(), "40");
    EXPECT_EQ(page.editValue(), 40);
    // Typing only stores the value in the edit; the shadow length is untouched.
    EXPECT_EQ(view->scene().m_fShadowLength, 1);
    page.slider()->setValue(3);
    // Moving the slider to 3 sets the length to -1.
    EXPECT_EQ(view->scene().m_fShadowLength, -1);
}
