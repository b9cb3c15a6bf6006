/*
 * Keeps a recovery copy of the scene on disk while it has unsaved changes, and finds copies left
 * by processes that ended without removing theirs. RecoveryStore names each instance's file after
 * its process id and holds a QLockFile beside it for the whole run; a lock another process can
 * take marks its file as abandoned. CrashRecovery compares the scene's encoded bytes with a
 * baseline that markUnchanged sets. A timer calls saveNow, which writes the copy or removes it.
 */
#include "app/crash_recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "assets/program_folder.h"
#include "files/scene_file.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "view/gl2avi_view.h"

namespace vm {

namespace {

const QString kPrefix = QStringLiteral("scene-");
const QString kSuffix = QStringLiteral(".VLMK");

// Swaps the suffix for ".lock", so scene-1234.VLMK gives scene-1234.lock. The name must end in
// kSuffix.
QString lockPathOf(const QString& recoveryFile) {
    return recoveryFile.left(recoveryFile.size() - kSuffix.size()) + QStringLiteral(".lock");
}

}  // namespace

QString RecoveryFolder() { return UserDataFolder() + QStringLiteral("/recovery"); }

RecoveryStore::RecoveryStore(const QString& folder) : m_folder(folder) {}

// Only an instance that claimed its lock removes its file at the end.
RecoveryStore::~RecoveryStore() {
    if (!m_lock) return;
    removeFile();
    m_lock->unlock();
}

// Repeated calls return true once the lock is held. It fails when the folder cannot be made or
// another holder has the lock.
bool RecoveryStore::claim() {
    if (m_lock) return true;
    if (!QDir().mkpath(m_folder)) return false;
    auto lock = std::make_unique<QLockFile>(lockPathOf(filePath()));
    // Held for the whole run: only a lock whose process is gone is stale
    // (an earlier process with this id), however old it is.
    lock->setStaleLockTime(0);
    // A wait of 0 means it returns at once instead of blocking.
    if (!lock->tryLock(0)) return false;
    m_lock = std::move(lock);
    return true;
}

QString RecoveryStore::filePath() const {
    return QDir(m_folder).filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) + kSuffix);
}

// Claims first, so a file is written only while this instance holds its lock.
bool RecoveryStore::write(const QByteArray& bytes, QString* error) {
    if (!claim()) {
        if (error) *error = QStringLiteral("the folder %1 cannot be written").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    return WriteWholeFile(filePath(), bytes, error);
}

void RecoveryStore::removeFile() { QFile::remove(filePath()); }

QStringList RecoveryStore::abandoned() const {
    QStringList files;
    const QDir folder(m_folder);
    const QFileInfoList found =
        folder.entryInfoList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : found) {
        // The owner holds its lock while it runs; a lock that can be taken
        // belongs to a process that is gone.
        QLockFile probe(lockPathOf(file.absoluteFilePath()));
        probe.setStaleLockTime(0);
        if (!probe.tryLock(0)) continue;
        // Unlocking deletes the lock file the probe took over. The recovery file stays for
        // offerAbandoned to use.
        probe.unlock();
        files << file.absoluteFilePath();
    }
    return files;
}

void RecoveryStore::discard(const QString& recoveryFile) {
    QFile::remove(recoveryFile);
    QLockFile lock(lockPathOf(recoveryFile));
    lock.setStaleLockTime(0);
    // A lock still held by a running process cannot be taken and stays in place.
    if (lock.tryLock(0)) lock.unlock();  // removes a stale lock's file
}

QByteArray SceneBytesForComparison(CGL2AviView& view) {
    // The window's size is no change of the scene.
    return EncodeSceneFile(view.scene(), SceneViewSize{});
}

CrashRecovery::CrashRecovery(CGL2AviView& view, Platform& platform, const QString& folder)
    : m_view(view), m_platform(platform), m_store(folder) {
    // Claiming at once keeps other instances' abandoned() from listing this file from the start.
    m_store.claim();
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { saveNow(); });
    m_timer.start();
}

bool CrashRecovery::offerAbandoned() {
    const QStringList files = m_store.abandoned();
    if (files.isEmpty()) return false;
    const QString newest = files.first();
    const QString when = QLocale().toString(QFileInfo(newest).lastModified(), QLocale::ShortFormat);
    const MessageResult answer = m_platform.messageBox(
        QStringLiteral("Vellumark did not close properly last time. Its scene had changes that were not saved; a copy "
                       "was kept at %1.\n\nRestore that scene now? It opens untitled: save it to keep it.")
            .arg(when),
        QStringLiteral("Vellumark"), MessageButtons::YesNo, MessageIcon::Question);
    bool restored = false;
    if (answer == MessageResult::Yes) {
        // The context is current while the scene loads and the window is invalidated afterwards,
        // as in CMainFrame::openScene.
        if (m_view.window()) m_view.window()->makeCurrent();
        restored = m_view.LoadSceneFile(newest);
        if (m_view.window()) m_view.window()->invalidate();
    }
    if (restored) {
        // Still unsaved: the restored scene is kept safe from now on.
        saveNow();
    }
    // Every listed file is discarded, whether the user said no, the load failed or the file was
    // never offered.
    for (const QString& file : files) RecoveryStore::discard(file);
    return restored;
}

void CrashRecovery::markUnchanged() {
    m_changes.markUnchanged(SceneBytesForComparison(m_view));
    m_store.removeFile();
}

bool CrashRecovery::hasUnsavedChanges() { return m_changes.changed(SceneBytesForComparison(m_view)); }

bool CrashRecovery::saveNow() {
    if (!hasUnsavedChanges()) {
        m_store.removeFile();
        return false;
    }
    // The stored copy includes the view's size, unlike the bytes used for comparison.
    const QByteArray bytes = EncodeSceneFile(m_view.scene(), {m_view.m_nViewWidth, m_view.m_nViewHeight});
    QString error;
    if (m_store.write(bytes, &error)) return true;
    // A failure only reaches the status bar, and the timer tries again at the next interval.
    m_view.ShowStatus(QStringLiteral("The recovery copy of the scene could not be written: %1").arg(error));
    return false;
}

}  // namespace vm
