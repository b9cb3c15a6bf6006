// The unsaved-changes question in a real window (Xvfb): every command that
// replaces the scene asks "Save changes to …?" while it has changes; Cancel
// keeps everything, Discard goes on, Save writes the file first. The Edit
// menu's keys step through the history.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>

#include "support/main_window_fixture.h"
#include "ui/controls_page.h"
#include "view/commands.h"
#include "view/playback_steps.h"

using namespace vm;

namespace {

// Adds two helpers to the main-window fixture: one makes an undoable scene change, the other hands
// a scene file to the view as a drag and drop would.
class UnsavedChanges : public test::MainWindowTest {
protected:
    // Goes through EditScene with the "rotate" key, so a change marks the window modified and
    // offers an undo step; two calls in a row with this key count as one step, as the history test
    // expects.
    void change(float rotY = 77) {
        view->EditScene("Rotate", [rotY](SceneState& s) { s.m_fRotY = rotY; }, "rotate");
    }
    void dropScene(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The enter event is sent before the drop so the widget can accept the drag first; the
        // mime data lives on this stack frame, so both events go through the synchronous
        // sendEvent.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame->viewWidget(), &enter);
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame->viewWidget(), &event);
    }
};

TEST_F(UnsavedChanges, EveryCommandThatReplacesTheSceneAsksAndCancelKeepsIt) {
    const QString sceneFile = folder.filePath("other.VLMK");
    // Saved here so one command below has a real file to open; OnNewScene then starts a fresh
    // scene named Untitled.
    ASSERT_TRUE(view->SaveSceneFile(sceneFile));
    view->OnNewScene();
    CmyProperty1 controls(*view);
    // Activating preset index 1 needs at least two entries in the list.
    ASSERT_GT(controls.presets()->count(), 1) << "no presets to choose";
    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"New", [&] { QTest::keyClick(frame->viewWidget(), Qt::Key_N, Qt::ControlModifier); }},
        {"Open Settings", [&] { frame->routeCommand(cmd::OpenSettings); }},
        {"Ctrl+O", [&] { QTest::keyClick(frame->viewWidget(), Qt::Key_O, Qt::ControlModifier); }},
        {"a dropped scene file", [&] { dropScene(sceneFile); }},
        {"a preset from the list", [&] { Q_EMIT controls.presets()->activated(1); }},
        {"the new sequence's Yes",
         [&] {
             // Answered Yes before the call, so the new sequence goes ahead to replacing the scene
             // and has to ask about the changes; the Cancel queued at the top of each pass answers
             // that question.
             platform.queueQuestion({MessageResult::Yes, false});
             AskForNewSequence(*view);
         }},
        {"Exit", [&] { frame->routeCommand(cmd::AppExit); }},
        {"closing the window", [&] { frame->close(); }},
    };
    // Each pass makes a fresh change, cancels the question, and then checks that nothing else
    // moved: rotation, history, modified mark, title and visibility, with no open-file dialog
    // shown.
    for (const auto& command : commands) {
        SCOPED_TRACE(command.command);
        change();
        ASSERT_TRUE(frame->isWindowModified());
        const QString title = frame->windowTitle();
        platform.clearCalls();
        platform.queueMessageResult(MessageResult::Cancel);
        command.run();
        settle(2);
        const auto asked = platform.callsOf("messageBox");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].args[0], "Save changes to Untitled?");
        // The recorded call holds the buttons as the enum's integer in text, so the comparison
        // uses that form.
        EXPECT_EQ(asked[0].args[2], QString::number(int(MessageButtons::SaveDiscardCancel)));
        EXPECT_TRUE(platform.callsOf("openFileName").empty());
        EXPECT_EQ(view->scene().m_fRotY, 77);
        EXPECT_TRUE(view->CanUndo());
        EXPECT_TRUE(frame->isWindowModified());
        EXPECT_EQ(frame->windowTitle(), title);
        EXPECT_TRUE(frame->isVisible());
    }
}

TEST_F(UnsavedChanges, DiscardGoesOnAndSaveWritesTheFileFirst) {
    change();
    // No stands for Discard: New goes on without writing a file.
    platform.queueMessageResult(MessageResult::No);
    frame->routeCommand(cmd::FileNew);
    EXPECT_NE(view->scene().m_fRotY, 77);
    EXPECT_FALSE(view->CanUndo());  // New clears the history
    EXPECT_FALSE(frame->isWindowModified());

    change(66);
    const QString saved = folder.filePath("kept.VLMK");
    platform.clearCalls();
    // Yes stands for Save; the scene is still Untitled, so a file name is asked for and the queued
    // path receives the scene before New replaces it.
    platform.queueMessageResult(MessageResult::Yes);
    platform.queueSaveFileName(saved);
    frame->routeCommand(cmd::FileNew);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_NE(view->scene().m_fRotY, 66);
    // Reopened, the saved scene has the change and no unsaved changes.
    platform.queueOpenFileName(saved);
    // The queued name makes this open command load the file just saved.
    frame->routeCommand(cmd::OpenSettings);
    EXPECT_EQ(view->scene().m_fRotY, 66);
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_TRUE(frame->windowTitle().startsWith("kept.VLMK")) << qPrintable(frame->windowTitle());
}

TEST_F(UnsavedChanges, TheUndoAndRedoKeysFollowTheEditMenu) {
    const float start = view->scene().m_fRotY;
    change(40);
    change(50);  // the same slider: one step
    EXPECT_EQ(frame->action(cmd::EditUndo)->text(), "&Undo Rotate");
    EXPECT_FALSE(frame->action(cmd::EditRedo)->isEnabled());
    // The open Edit menu and the title's mark, as the user sees them.
    for (QAction* menu : frame->menuBar()->actions())
        if (menu->text() == "&Edit") {
            // The popup opens under the Edit item, in global coordinates; the wait lets it paint
            // before the screen grab, and hiding it afterwards sends the keys below to the view.
            menu->menu()->popup(frame->mapToGlobal(frame->menuBar()->actionGeometry(menu).bottomLeft()));
            QTest::qWait(300);
            keep(frame->screen()->grabWindow(0).toImage(), "edit-menu.png");
            menu->menu()->hide();
        }
    // Ctrl+Z and Alt+Backspace undo, Ctrl+Y and Ctrl+Shift+Z redo; alternating them gives each key
    // a step to act on. The value 40 never comes back because both changes form one step.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float rotY;
    } keys[] = {{Qt::Key_Z, Qt::ControlModifier, start},
                {Qt::Key_Y, Qt::ControlModifier, 50},
                {Qt::Key_Backspace, Qt::AltModifier, start},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 50}};
    for (const auto& key : keys) {
        QTest::keyClick(frame->viewWidget(), key.key, key.modifiers);
        EXPECT_EQ(view->scene().m_fRotY, key.rotY) << QKeySequence(key.key | key.modifiers).toString().toStdString();
        // The modified mark follows the history: back at `start`, the scene counts as unchanged.
        EXPECT_EQ(frame->isWindowModified(), key.rotY != start);
    }
    // After the last redo nothing is left to redo, so the action shows no step name.
    EXPECT_EQ(frame->action(cmd::EditRedo)->text(), "&Redo");
}

}  // namespace
