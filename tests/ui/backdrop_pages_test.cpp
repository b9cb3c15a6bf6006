// The Background Picture and Multi Book pages: their toggles, modes, sliders
// and edits, and what the view's drags show on them.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/scripted_platform.h"
#include "render/renderers.h"
#include "ui/multi_book_page.h"
#include "ui/background_picture_page.h"
#include "view/gl2avi_view.h"

using namespace vm;

namespace {

// Each test gets a fresh platform, view and page; members are built in declaration order, so the
// view exists before the page is built on it, and the page is destroyed before the view.
struct PicturePage : ::testing::Test {
    ScriptedPlatform platform;
    std::unique_ptr<CGL2AviView> view = std::make_unique<CGL2AviView>(platform);
    std::unique_ptr<CPictureRost> page = std::make_unique<CPictureRost>(*view);
};

struct MultiBookPage : ::testing::Test {
    ScriptedPlatform platform;
    std::unique_ptr<CGL2AviView> view = std::make_unique<CGL2AviView>(platform);
    std::unique_ptr<CMultiBook> page = std::make_unique<CMultiBook>(*view);
    // Looks up a mode radio by its caption among the page's six mode radios and returns null when
    // no caption matches, so tests name modes rather than indices.
    QRadioButton* radio(const char* caption) {
        for (int i = 0; i < 6; ++i)
            if (page->modeRadio(i)->text() == caption) return page->modeRadio(i);
        return nullptr;
    }
};

}  // namespace

TEST_F(PicturePage, OpeningShowsNoPictureAndShowHideTogglesIt) {
    // Set before a second page is built, so the check below shows that construction leaves the
    // mouse target alone and only show() moves it.
    view->scene().m_fMouseTarget = 1;
    CPictureRost another(*view);
    EXPECT_EQ(view->scene().m_fMouseTarget, 1) << "building the page leaves the mouse alone";
    page->show();
    EXPECT_EQ(view->scene().m_fShowPicture, 0) << "no sample picture over the user's background";
    // Showing the page gives it the mouse: the target moves from 1 to 3.
    EXPECT_EQ(view->scene().m_fMouseTarget, 3);
    // Each click on Show/Hide flips the picture flag between 0 and 2; after an even number of
    // clicks the count is back at 0.
    page->showHideButton()->click();
    EXPECT_EQ(view->scene().m_fShowPicture, 2);
    page->showHideButton()->click();
    EXPECT_EQ(view->scene().m_fShowPicture, 0);
    EXPECT_EQ(view->scene().m_fShowPictureCount, 0);
}

TEST_F(PicturePage, ModeRadiosClampThroughTheSlidersAndSlidersMoveTheModesValues) {
    view->scene().m_fPicRot[0] = 400;  // set by a key or a drag
    view->scene().m_fPicRot[1] = -500;
    // Choosing Rotate loads the rotation into the sliders, whose range clamps the stored values:
    // 400 becomes 360 and -500 becomes -360. The clamped value is written back to the scene and
    // shown in the edit.
    page->rotateRadio()->click();
    EXPECT_EQ(view->scene().m_fPicRot[0], 360);
    EXPECT_EQ(view->scene().m_fPicRot[1], -360);
    EXPECT_EQ(page->rows()->edit(0)->text(), "360");
    EXPECT_TRUE(page->rotateRadio()->isChecked());

    view->scene().m_fPicPos[2] = 40;
    // Pan/Zoom switches the sliders over to the position values; moving slider 0 writes only the
    // position's first component.
    page->panZoomRadio()->click();
    EXPECT_EQ(view->scene().m_fPicMode, 2);
    EXPECT_EQ(page->rows()->value(2), 40) << "the sliders show the position, not the rotation";
    page->rows()->slider(0)->setValue(-25);
    EXPECT_EQ(view->scene().m_fPicPos[0], -25);
    EXPECT_EQ(view->scene().m_fPicPos[2], 40);
    EXPECT_EQ(view->scene().m_fPicRot[0], 360) << "the rotation is not touched";

    // Typing into an edit in Scale mode writes the scale value and moves its slider; the radios
    // act as one group, so checking Scale unchecks Rotate.
    page->scaleRadio()->click();
    QTest::keyClicks(page->rows()->edit(1), "7");
    EXPECT_EQ(view->scene().m_fPicScale[1], 7);
    EXPECT_EQ(page->rows()->value(1), 7);
    EXPECT_FALSE(page->rotateRadio()->isChecked());
    EXPECT_TRUE(page->scaleRadio()->isChecked());
}

TEST_F(PicturePage, SpotToggleLoadRequestAndDrags) {
    // The spot check toggles the scene flag between 0 and 2 and keeps its mark in step.
    page->spotCheck()->click();
    EXPECT_EQ(view->scene().m_fPicSpot, 2);
    EXPECT_TRUE(page->spotCheck()->isChecked());
    page->spotCheck()->click();
    EXPECT_EQ(view->scene().m_fPicSpot, 0);
    EXPECT_FALSE(page->spotCheck()->isChecked());

    page->loadButton()->click();
    EXPECT_EQ(view->scene().m_fLoadPicture, 2) << "served by the next frame";

    // A drag while the page has the mouse moves the picture in its mode.
    view->pages().m_pPicturePage = page.get();
    page->show();
    page->panZoomRadio()->click();
    view->pages().m_pControlsPage = nullptr;
    view->OnLButtonDown(100, 100);
    view->OnMouseMove(140, 80, false);
    // A drag of (+40, -20) in Pan/Zoom moves the position's first component, which the slider row
    // reads back as an integer, and leaves the rotation at 0.
    EXPECT_NE(view->scene().m_fPicPos[0], 0);
    EXPECT_EQ(page->rows()->value(0), int(view->scene().m_fPicPos[0]));
    EXPECT_EQ(view->scene().m_fPicRot[0], 0);
    // Unregistered before the fixture destroys the page, so the view keeps no pointer to it.
    view->pages().m_pPicturePage = nullptr;
}

TEST_F(PicturePage, PasteWithNothingCopiedSaysSo) {
    // The Paste button is found by its caption.
    QPushButton* paste = nullptr;
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == "Paste") paste = b;
    ASSERT_NE(paste, nullptr);
    paste->click();
    // Asserted first so that back() is never read from an empty call list.
    ASSERT_FALSE(platform.calls().empty());
    EXPECT_EQ(platform.calls().back().args.value(0), "Please Copy a Keyframe. There's currently nothing to Paste.");
}

TEST_F(MultiBookPage, OpeningSwitchesTheArrayOnAndActivateTogglesIt) {
    view->scene().m_fMultiBook = 0;
    // Opening the page switches the array flag from 0 to 2 and gives this page the mouse target 4.
    page->show();
    EXPECT_EQ(view->scene().m_fMultiBook, 2);
    EXPECT_EQ(view->scene().m_fMouseTarget, 4);
    page->activateButton()->click();
    EXPECT_EQ(view->scene().m_fMultiBook, 0);
    page->activateButton()->click();
    EXPECT_EQ(view->scene().m_fMultiBook, 2);
}

TEST_F(MultiBookPage, TiltSetsTheStepsFromTheSliderButNotFromTheEdit) {
    // Clicking Tilt sets array mode 7 but leaves its radio unchecked; it narrows slider 0 to
    // -90..0 and disables slider 1 and edit 2.
    QRadioButton* tilt = radio("Tilt");
    ASSERT_NE(tilt, nullptr);
    tilt->click();
    EXPECT_EQ(view->scene().m_fArrayMode, 7);
    EXPECT_FALSE(tilt->isChecked()) << "Tilt has no mark";
    EXPECT_EQ(page->rows()->slider(0)->minimum(), -90);
    EXPECT_EQ(page->rows()->slider(0)->maximum(), 0);
    EXPECT_FALSE(page->rows()->slider(1)->isEnabled());
    EXPECT_FALSE(page->rows()->edit(2)->isEnabled());

    // Moving the tilt slider sets the tilt and also recomputes the Z and X steps. At -90 the test
    // pins them to 20.4545 and -0.4545 within 1e-3, and at 0 they are back at 0 and 20.
    page->rows()->slider(0)->setValue(-90);
    EXPECT_EQ(view->scene().m_fArrayTilt, -90);
    EXPECT_NEAR(view->scene().m_fArrayPos[2], 20.4545, 1e-3);
    EXPECT_NEAR(view->scene().m_fArrayPos[0], -0.4545, 1e-3);
    page->rows()->slider(0)->setValue(0);
    EXPECT_EQ(view->scene().m_fArrayPos[2], 0);
    EXPECT_EQ(view->scene().m_fArrayPos[0], 20);

    // Cleared first so the typed text replaces the edit's contents rather than adding to them.
    page->rows()->edit(0)->clear();
    QTest::keyClicks(page->rows()->edit(0), "-45");
    EXPECT_EQ(view->scene().m_fArrayTilt, -45);
    EXPECT_EQ(view->scene().m_fArrayPos[0], 20) << "the edit sets the tilt only";
    EXPECT_EQ(page->rows()->value(0), -45);
}

TEST_F(MultiBookPage, EachModeMovesItsOwnValues) {
    // In the array spacing mode the rows do not map straight onto the indices: row 0 drives index
    // 1, row 1 drives index 2 and row 2 drives index 0.
    radio("Pan/Zoom Array")->click();
    page->rows()->slider(0)->setValue(12);
    page->rows()->slider(1)->setValue(13);
    page->rows()->slider(2)->setValue(14);
    EXPECT_EQ(view->scene().m_fArrayPos[1], 12);  // X step
    EXPECT_EQ(view->scene().m_fArrayPos[2], 13);  // Y step
    EXPECT_EQ(view->scene().m_fArrayPos[0], 14);  // Z step

    // Set before the switch, so the Pan/Zoom sliders must read the value from the scene when the
    // mode changes; the range of slider 2 reaches down to -4360.
    view->scene().m_fArrayBookPos[2] = -845;
    radio("Pan/Zoom")->click();
    EXPECT_EQ(page->rows()->slider(2)->minimum(), -4360);
    EXPECT_EQ(page->rows()->value(2), -845);
    radio("Rotate Array")->click();
    page->rows()->slider(1)->setValue(-7);
    EXPECT_EQ(view->scene().m_fArrayRot[1], -7);
    // Typed input in Scale mode writes the book scale; the Scale radio is checked and Rotate Array
    // is cleared.
    radio("Scale")->click();
    QTest::keyClicks(page->rows()->edit(0), "3");
    EXPECT_EQ(view->scene().m_fArrayBookScale[0], 3);
    EXPECT_TRUE(radio("Scale")->isChecked());
    EXPECT_FALSE(radio("Rotate Array")->isChecked());

    view->scene().m_fArrayMode = 1;  // counts as the spacing mode
    // Mode 1 has no radio of its own, so refreshing from the scene must map it onto the spacing
    // radio and that radio's rows.
    page->refreshFromScene();
    EXPECT_TRUE(radio("Pan/Zoom Array")->isChecked());
    page->rows()->slider(0)->setValue(5);
    EXPECT_EQ(view->scene().m_fArrayPos[1], 5);
}

TEST_F(MultiBookPage, ResetTogglesAndTheNumberOfBooks) {
    // The double book check runs opposite to the single flag: clicking it sets the flag to 0 and
    // leaves the box unchecked.
    page->doubleBookCheck()->click();
    EXPECT_EQ(view->scene().m_fArraySingle, 0);
    EXPECT_FALSE(page->doubleBookCheck()->isChecked()) << "checked while one book per slot is drawn";
    page->reflectionCheck()->click();
    page->shadowCheck()->click();
    EXPECT_EQ(view->scene().m_fArrayReflection, 2);
    EXPECT_EQ(view->scene().m_fArrayShadow, 2);

    // The spy is attached before the count is typed so that it records the message sent when the
    // count is clamped.
    QSignalSpy status(page.get(), &DeckPage::statusMessage);
    page->bookCountEdit()->clear();
    QTest::keyClicks(page->bookCountEdit(), "300");
    // 300 is over the limit, so the count is clamped to 224, the edit is rewritten to "224" and a
    // status message naming 224 is sent; 7 is within range and is kept.
    EXPECT_EQ(view->scene().m_nArrayCount, 224);
    EXPECT_EQ(page->bookCountEdit()->text(), "224");
    ASSERT_GE(status.count(), 1);
    EXPECT_TRUE(status.last().value(0).toString().contains("224"));
    page->bookCountEdit()->clear();
    QTest::keyClicks(page->bookCountEdit(), "7");
    EXPECT_EQ(view->scene().m_nArrayCount, 7);

    // Mode 0 and a step of 9 on index 2 are set so the checks below can show that the reset
    // restores the spacing and the mode.
    view->scene().m_fArrayMode = 0;
    view->scene().m_fArrayPos[2] = 9;
    page->resetButton()->click();
    // Reset sets the count to 5 in the scene but leaves the edit at 7. It restores book rotations
    // of 30, book position indices 1 and 2 to 0 and -845, and spacing of 20 on index 0 and 0 on
    // index 2. The double book check goes back on, reflection and shadow go off, and Rotate is
    // checked with 30 in edit 0.
    EXPECT_EQ(view->scene().m_nArrayCount, 5);
    EXPECT_EQ(page->bookCountEdit()->text(), "7") << "the edit is left as it was";
    EXPECT_EQ(view->scene().m_fArrayBookRot[0], 30);
    EXPECT_EQ(view->scene().m_fArrayBookRot[1], 30);
    EXPECT_EQ(view->scene().m_fArrayBookPos[2], -845);
    EXPECT_EQ(view->scene().m_fArrayBookPos[1], 0);
    EXPECT_EQ(view->scene().m_fArrayPos[0], 20);
    EXPECT_EQ(view->scene().m_fArrayPos[2], 0);
    EXPECT_EQ(view->scene().m_fArraySingle, 2);
    EXPECT_EQ(view->scene().m_fArrayReflection, 0);
    EXPECT_EQ(view->scene().m_fArrayShadow, 0);
    EXPECT_TRUE(page->doubleBookCheck()->isChecked());
    EXPECT_TRUE(radio("Rotate")->isChecked());
    EXPECT_FALSE(page->reflectionCheck()->isChecked());
    EXPECT_EQ(page->rows()->edit(0)->text(), "30");
    for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(page->rows()->slider(axis)->isEnabled());

    // The offsets the next frames use: 2 units apart along Z.
    UpdateArrayOffsets(view->scene());
    // UpdateArrayOffsets fills the per-book offsets from the restored spacing; component 6 steps
    // by 2 per book, so book 4 sits at 4 * 2 = 8 and book 0 sits at 0.
    EXPECT_FLOAT_EQ(view->scene().m_fArrayBookA[1][6] - view->scene().m_fArrayBookA[0][6], 2.0f);
    EXPECT_FLOAT_EQ(view->scene().m_fArrayBookA[4][6], 8.0f);
}

TEST_F(MultiBookPage, ADragMovesTheArrayInItsModeAndShowsOnTheSliders) {
    // Registered and shown so that the view routes the drag to this page while it holds the mouse
    // target.
    view->pages().m_pMultiBookPage = page.get();
    page->show();
    radio("Pan/Zoom Array")->click();
    // Both steps are zeroed so that any nonzero value after the drag must come from the drag.
    view->scene().m_fArrayPos[1] = view->scene().m_fArrayPos[2] = 0;
    view->OnLButtonDown(100, 100);
    view->OnMouseMove(100, 140, false);  // downwards
    // A 40-pixel downward drag in the spacing mode changes index 1, which slider row 0 then shows.
    EXPECT_NE(view->scene().m_fArrayPos[1], 0);
    EXPECT_EQ(page->rows()->value(0), int(view->scene().m_fArrayPos[1]));
    EXPECT_EQ(view->scene().m_fArrayBookRot[0], 30) << "the books' own rotation stays";
    // With the target at 3, the value the picture page takes, the view no longer feeds drags to
    // this page, so the step stays where it was.
    view->scene().m_fMouseTarget = 3;  // another page took the mouse
    const float before = view->scene().m_fArrayPos[1];
    view->OnMouseMove(100, 180, false);
    EXPECT_EQ(view->scene().m_fArrayPos[1], before);
    // Unregistered before the fixture destroys the page.
    view->pages().m_pMultiBookPage = nullptr;
}
