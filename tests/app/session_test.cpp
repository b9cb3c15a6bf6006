// The desktop session's memory: the crash-recovery copy of an instance, found
// by the next start once its owner is gone (a child process killed here), and
// File > Recent.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/application.h"
#include "app/crash_recovery.h"
#include "app/recent_files.h"
#include "files/scene_file.h"
#include "support/offscreen_fixture.h"

using namespace vm;

namespace {

// A running instance in another process with a recovery copy of a scene
// turned by `rotation` degrees.
struct ChildInstance {
    ChildInstance(const QString& folder, float rotation) {
        process.start(RECOVERY_CHILD_EXE, {folder, QString::number(rotation)});
        ready = process.waitForReadyRead(20000) && process.readAll().startsWith("ready");
    }
    ~ChildInstance() {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    bool ready = false;
};

}  // namespace

TEST(CrashRecovery, ACopyIsOfferedOnlyOnceItsOwnerIsGoneAndRestoresTheScene) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    test::HeadlessView v;
    ASSERT_TRUE(v.created);
    v.view->OnInitialUpdate();

    ChildInstance child(folder.path(), 123.0f);
    ASSERT_TRUE(child.ready) << qPrintable(child.process.readAllStandardError());
    CrashRecovery recovery(*v.view, v.platform, folder.path());
    // Its owner still runs: never offered, whatever the lock's age.
    EXPECT_TRUE(recovery.store().abandoned().isEmpty());
    EXPECT_FALSE(recovery.offerAbandoned());
    EXPECT_TRUE(v.platform.callsOf("messageBox").empty());

    const qint64 childId = child.process.processId();
    child.process.kill();  // the crash
    ASSERT_TRUE(child.process.waitForFinished());
    const QStringList found = recovery.store().abandoned();
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(QFileInfo(found[0]).fileName().contains(QString::number(childId)));

    recovery.markUnchanged();
    v.platform.queueMessageResult(MessageResult::Yes);
    EXPECT_TRUE(recovery.offerAbandoned());
    ASSERT_EQ(v.platform.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(v.view->scene().m_fRotY, 123.0f);
    // Asked about once: gone, lock and all; the restored scene is unsaved and
    // now kept in this instance's own copy.
    EXPECT_FALSE(QFileInfo::exists(found[0]));
    EXPECT_TRUE(recovery.hasUnsavedChanges());
    EXPECT_TRUE(QFileInfo::exists(recovery.store().filePath()));
    EXPECT_TRUE(recovery.store().abandoned().isEmpty());
}

TEST(CrashRecovery, TheCopyFollowsUnsavedChangesAndACleanEndRemovesIt) {
    QTemporaryDir folder;
    test::HeadlessView v;
    ASSERT_TRUE(v.created);
    v.view->OnInitialUpdate();
    QString copy;
    {
        CrashRecovery recovery(*v.view, v.platform, folder.path());
        copy = recovery.store().filePath();
        recovery.markUnchanged();
        // A resized window is no change of the scene.
        v.view->OnSize(300, 200);
        EXPECT_FALSE(recovery.saveNow());
        EXPECT_FALSE(QFileInfo::exists(copy));

        v.view->scene().m_fRotY += 40;
        EXPECT_TRUE(recovery.saveNow());
        QByteArray bytes;
        ASSERT_TRUE(ReadSceneFileBytes(copy, bytes, nullptr));
        EXPECT_TRUE(CheckSceneFile(bytes).ok);

        recovery.markUnchanged();  // saved
        EXPECT_FALSE(QFileInfo::exists(copy));
        v.view->scene().m_fRotY += 40;
        EXPECT_TRUE(recovery.saveNow());
    }
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no lock left behind";
}

TEST(RecentFiles, KeepsEightNewestFirstAndDropsAMissingFileWhenChosen) {
    QStandardPaths::setTestModeEnabled(true);
    SetSettingsKey();
    RecentFiles recent;
    recent.clear();
    QTemporaryDir folder;
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << folder.filePath(QStringLiteral("scene %1.VLMK").arg(i));
        QFile(files.back()).open(QIODevice::WriteOnly);
        recent.add(files.back());
    }
    recent.add(files[5]);  // opened again: moves up, listed once
    const QStringList listed = recent.files();
    ASSERT_EQ(listed.size(), RecentFiles::kMaxFiles);
    EXPECT_EQ(listed.first(), files[5]);
    EXPECT_EQ(listed.count(files[5]), 1);
    EXPECT_EQ(listed[1], files[9]);

    ScriptedPlatform platform;
    QMenu menu;
    QStringList opened;
    AttachRecentMenu(&menu, recent, platform, [&opened](const QString& path) { opened << path; });
    QFile::remove(files[9]);
    Q_EMIT menu.aboutToShow();
    ASSERT_EQ(menu.actions().size(), RecentFiles::kMaxFiles);
    EXPECT_EQ(menu.actions()[0]->text(), "&1 scene 5.VLMK");
    menu.actions()[1]->trigger();  // the missing one
    menu.actions()[0]->trigger();
    EXPECT_EQ(opened, QStringList{files[5]});
    ASSERT_EQ(platform.callsOf("messageBox").size(), 1u);
    EXPECT_TRUE(platform.callsOf("messageBox")[0].args[0].contains("scene 9.VLMK"));
    EXPECT_FALSE(recent.files().contains(files[9]));
    EXPECT_EQ(recent.files().size(), RecentFiles::kMaxFiles - 1);
    recent.clear();
}
