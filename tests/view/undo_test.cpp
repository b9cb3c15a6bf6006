// Undo and redo of every kind of change a user makes: the values, the key
// tracks and the picture come back exactly on either side of the step.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "../anim/fake_keyframe_page.h"
#include "anim/key_editing.h"
#include "support/offscreen_fixture.h"
#include "view/commands.h"
#include "view/face_drop.h"
#include "platform/scripted_platform.h"
#include "view/package_choice.h"

using namespace vm;

namespace {

// The scene as the user sees it: the mouse and the requests of the next
// prepare step are the session's and stay as they are when a step is undone.
std::unique_ptr<SceneState> userScene(const SceneState& scene) {
    // A copy is changed, so the scene being compared stays as it is; mouse deltas, last mouse
    // point, button flags and the face, book face and mug pick requests are zeroed because they
    // belong to the session and do not come back with an undo.
    auto copy = std::make_unique<SceneState>(scene);
    copy->m_fMouseDX = copy->m_fMouseDY = 0;
    copy->m_ptLastMouse[0] = copy->m_ptLastMouse[1] = 0;
    copy->m_bLButtonDown = copy->m_bRButtonDown = 0;
    copy->m_fPickFace[0] = copy->m_fPickBookFace[0] = copy->m_fPickMug = 0;
    return copy;
}

// Writes a 256 by 384 picture of one colour into the temporary folder and returns its path, so a
// change has a file to load that differs visibly from the default images.
QString solidImage(const QTemporaryDir& folder, const QString& name, QColor colour) {
    QImage picture(256, 384, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(name);
    picture.save(path);
    return path;
}

// One parameterised case: `what` labels failure messages, `step` is the name the undo and redo
// entries must carry, and `make` performs the change on the running view.
struct Change {
    const char* what;
    QString step;  // the name the Edit menu shows
    std::function<void(test::HeadlessView&, const QTemporaryDir&)> make;
};

class UndoTest : public ::testing::TestWithParam<Change> {};

// Draws the scene, records it, makes the change, then checks that undo restores both the recorded
// values and the exact pixels with the unsaved flag cleared, and that redo restores the changed
// state and picture with the flag set again.
TEST_P(UndoTest, UndoAndRedoGiveBackTheSceneAndThePicture) {
    const Change& change = GetParam();
    test::HeadlessView headless(200, 150);
    if (!headless.created) GTEST_SKIP() << "no headless context";
    QTemporaryDir folder;
    CGL2AviView& view = *headless.view;
    view.OnInitialUpdate();
    view.OnNewScene();
    view.scene().m_fTextOn = 0;
    // One frame runs before the snapshot, so the recorded state and picture are those after a
    // prepare step.
    headless.frame();
    const auto before = userScene(view.scene());
    const QImage beforePicture = headless.frame();
    // The baseline must be clean, or the later check that undo clears the unsaved flag would prove
    // nothing.
    ASSERT_FALSE(view.hasUnsavedChanges());

    change.make(headless, folder);
    // A frame runs after the change, because some changes (picked or dropped images, package
    // loads) are only carried out while a frame is prepared.
    headless.frame();
    ASSERT_TRUE(view.CanUndo()) << change.what;
    EXPECT_EQ(view.UndoName(), change.step);
    EXPECT_TRUE(view.hasUnsavedChanges());
    const auto after = userScene(view.scene());
    const QImage afterPicture = headless.frame();
    // A change that draws nothing new would let the picture comparisons after undo pass trivially.
    EXPECT_NE(afterPicture, beforePicture) << change.what << " shows no change";

    view.OnCommand(cmd::EditUndo);
    headless.frame();
    EXPECT_TRUE(*userScene(view.scene()) == *before) << change.what;
    // The key tracks are compared through the `SceneTracks` base, apart from the other scene
    // values.
    EXPECT_TRUE(static_cast<const SceneTracks&>(view.scene()) == static_cast<const SceneTracks&>(*before));
    EXPECT_EQ(headless.frame(), beforePicture) << change.what;
    EXPECT_FALSE(view.hasUnsavedChanges());
    // Undo moves the step onto the redo side under the same name.
    EXPECT_EQ(view.RedoName(), change.step);

    view.OnCommand(cmd::EditRedo);
    headless.frame();
    EXPECT_TRUE(*userScene(view.scene()) == *after) << change.what;
    EXPECT_EQ(headless.frame(), afterPicture) << change.what;
    EXPECT_TRUE(view.hasUnsavedChanges());
}

// The page is static so the capture-less lambda can reach it and it outlives this call; the
// rotation is set before `AddKey` so the new key holds 80.
void addKey(test::HeadlessView& h, const QTemporaryDir&) {
    static test::FakeKeyframePage page;
    h.view->EditScene("Add Key", [](SceneState& s) {
        s.m_fRotY = 80;
        page.position = 60;
        AddKey(s, AnimSubject::Model, page);
    });
}

// Each change runs as its own test; names are built from the index because the descriptions
// contain spaces.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfChange, UndoTest,
    ::testing::Values(
        Change{"a slider", "Rotate",
               [](test::HeadlessView& h, const QTemporaryDir&) {
                   // Three edits share the merge tag "rotate", so they are expected to form the
                   // single step named Rotate.
                   for (float y : {40.f, 55.f, 70.f})
                       h.view->EditScene("Rotate", [y](SceneState& s) { s.m_fRotY = y; }, "rotate");
               }},
        Change{"a mouse drag", "Move Package",
               [](test::HeadlessView& h, const QTemporaryDir&) {
                   // Press, three moves and release must together make one "Move Package" step.
                   h.view->OnLButtonDown(50, 50);
                   for (int x : {60, 80, 100}) h.view->OnMouseMove(x, 60, false);
                   h.view->OnLButtonUp();
               }},
        Change{"a package choice", "Package",
               [](test::HeadlessView& h, const QTemporaryDir&) {
                   h.view->EditScene("Package", [](SceneState& s) { ChoosePackage(s, "DVD.jpg"); });
                   h.frame();
               }},
        Change{"a front image picked", "Front Image",
               [](test::HeadlessView& h, const QTemporaryDir& folder) {
                   // The queued file name answers the open dialog that the face-pick request at 2
                   // causes during the next frame.
                   h.platform.queueOpenFileName(solidImage(folder, "red.png", Qt::red));
                   h.view->scene().m_fPickFace[0] = 2;
                   h.frame();
               }},
        Change{"an image dropped", "Front Image",
               [](test::HeadlessView& h, const QTemporaryDir& folder) {
                   // The drop lands at 100, 75, the centre of the 200 by 150 view.
                   DropFileOnView(*h.view, solidImage(folder, "blue.png", Qt::blue), 100, 75);
                   h.frame();
               }},
        Change{"a key added", "Add Key", addKey},
        Change{"the background colour", "Background Colour",
               [](test::HeadlessView& h, const QTemporaryDir&) {
                   // The queued colour answers the colour dialog the command opens.
                   h.platform.queueColour(qRgb(20, 90, 40));
                   h.view->OnCommand(cmd::BackgroundColour);
               }},
        Change{"Fit Package", "Fit Package",
               [](test::HeadlessView& h, const QTemporaryDir&) { h.view->OnCommand(cmd::FitPackage); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return "Case" + std::to_string(info.index); });

// Three merged rotations, a scale, a new rotation after another control, then a repeat without a
// tag that changes nothing: three steps in all.
TEST(UndoHistory, OneSlidersMovesMergeAndAnotherControlStartsAStep) {
    ScriptedPlatform platform;
    auto view = std::make_unique<CGL2AviView>(platform);
    const float start = view->scene().m_fRotX;
    for (float x : {10.f, 20.f, 30.f}) view->EditScene("Rotate", [x](SceneState& s) { s.m_fRotX = x; }, "rotate");
    view->EditScene("Scale", [](SceneState& s) { s.m_fSize[0] = 5; }, "scale");
    view->EditScene("Rotate", [](SceneState& s) { s.m_fRotX = 40; }, "rotate");
    // A change that changes nothing is no step.
    view->EditScene("Rotate", [](SceneState& s) { s.m_fRotX = 40; });
    EXPECT_EQ(view->history().stepCount(), 3);

    view->OnEditUndo();
    EXPECT_EQ(view->scene().m_fRotX, 30);
    view->OnEditUndo();
    EXPECT_EQ(view->scene().m_fSize[0], 0);
    view->OnEditUndo();
    // The first undo went back to 30, the second removed the scale, and this one passes over all
    // three merged moves at once.
    EXPECT_EQ(view->scene().m_fRotX, start);  // the three moves were one step
    EXPECT_FALSE(view->CanUndo());
    EXPECT_FALSE(view->hasUnsavedChanges());

    // After an undo the same slider starts a new step, and a new step drops the redo.
    view->OnEditRedo();
    view->EditScene("Tilt", [](SceneState& s) { s.m_fTilt = -10; }, "tilt");
    EXPECT_FALSE(view->CanRedo());
    EXPECT_EQ(view->UndoName(), "Tilt");
    EXPECT_EQ(view->history().stepCount(), 2);
}

TEST(UndoHistory, KeyChangesKeepTheHistoryWithinItsBound) {
    ScriptedPlatform platform;
    auto view = std::make_unique<CGL2AviView>(platform);
    // Each edit changes a key, so every step would keep its own track copy; ten more than the
    // bound forces the oldest steps out.
    const int steps = SceneHistory::kMaxTrackCopies + 10;
    for (int i = 1; i <= steps; ++i)
        view->EditScene("Add Key", [i](SceneState& s) { s.m_trackModel.key[0][size_t(i)] = float(i); });
    EXPECT_LT(view->history().stepCount(), SceneHistory::kMaxTrackCopies);
    // The latest steps are the ones kept, and they still undo.
    view->OnEditUndo();
    EXPECT_EQ(view->scene().m_trackModel.key[0][size_t(steps)], 0);
    EXPECT_EQ(view->scene().m_trackModel.key[0][size_t(steps - 1)], float(steps - 1));
    // The step that led back to the saved scene was dropped, so undo cannot reach the saved state.
    EXPECT_TRUE(view->hasUnsavedChanges());  // the scene as saved is out of reach
}

TEST(UndoHistory, AStepThatLeavesTheKeysAloneSharesThem) {
    ScriptedPlatform platform;
    auto view = std::make_unique<CGL2AviView>(platform);
    view->EditScene("Rotate", [](SceneState& s) { s.m_fRotX = 1; });
    view->EditScene("Scale", [](SceneState& s) { s.m_fSize[1] = 2; });
    const SceneSnapshot first = TakeSnapshot(view->scene(), view->resources());
    // Passing the earlier snapshot lets an unchanged set of tracks be shared, checked here as
    // equal `tracks`.
    const SceneSnapshot second = TakeSnapshot(view->scene(), view->resources(), &first);
    EXPECT_EQ(first.tracks, second.tracks);
    // Playback moving on is no change; a key is.
    view->scene().m_trackModel.position = 12;
    // Only the playback position moved, so the content counts as the same; the key written next
    // does not.
    EXPECT_TRUE(SameContent(first, TakeSnapshot(view->scene(), view->resources(), &first)));
    view->scene().m_trackModel.key[0][5] = 3;
    EXPECT_FALSE(SameContent(first, TakeSnapshot(view->scene(), view->resources(), &first)));
}

}  // namespace
