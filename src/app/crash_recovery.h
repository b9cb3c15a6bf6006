#pragma once
// Crash recovery: while the scene has unsaved changes, a copy of it (a scene
// file with its keys and image paths) is kept in the user's data folder, one
// file per running instance, named after its process id and guarded by a lock
// the instance holds while it runs. A clean exit removes the copy; after a
// crash the lock is gone, and the next start offers to restore the scene.

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace vm {

class CGL2AviView;
class Platform;

// The folder of the recovery files: "recovery" in the user's data folder.
QString RecoveryFolder();

// The recovery files of one folder, and this instance's own.
class RecoveryStore {
public:
    explicit RecoveryStore(const QString& folder);
    // A clean end: this instance's file and lock go.
    ~RecoveryStore();

    // Takes this instance's lock (made with the folder when missing); false
    // when the folder cannot be written.
    bool claim();
    // This instance's recovery file.
    QString filePath() const;
    // Writes the file whole or not at all (an earlier copy stays until the
    // new one is complete). False with the reason in `error`.
    bool write(const QByteArray& bytes, QString* error = nullptr);
    // Removes this instance's file (the scene was saved or is unchanged).
    void removeFile();

    // The recovery files whose instance no longer runs, newest first. The
    // files of running instances, this one included, are never listed.
    QStringList abandoned() const;
    // Removes an abandoned file and what is left of its lock.
    static void discard(const QString& recoveryFile);

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

// The unsaved-changes state: the scene's bytes as a scene file (without the
// window's size) compared with those at the last New, Open or Save.
class UnsavedChanges {
public:
    void markUnchanged(const QByteArray& sceneBytes) { m_baseline = sceneBytes; }
    bool changed(const QByteArray& sceneBytes) const { return sceneBytes != m_baseline; }

private:
    QByteArray m_baseline;
};
// The scene's bytes for the comparison.
QByteArray SceneBytesForComparison(CGL2AviView& view);

// The desktop program's recovery: offers an abandoned copy at start, keeps
// its own every two minutes while the scene has unsaved changes and before a
// long export, and removes it on a clean exit.
class CrashRecovery : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 2 * 60 * 1000;

    CrashRecovery(CGL2AviView& view, Platform& platform, const QString& folder = RecoveryFolder());

    // At start, after the first scene is shown: asks about the newest
    // abandoned copy and opens it when the user says so. Every abandoned copy
    // is removed once asked about. True when a scene was restored.
    bool offerAbandoned();
    // The scene now counts as unchanged (New, Open, Save, start-up).
    void markUnchanged();
    // Writes the copy now when the scene has unsaved changes; removes it
    // when not. True when a copy was written.
    bool saveNow();
    bool hasUnsavedChanges();

    RecoveryStore& store() { return m_store; }

private:
    CGL2AviView& m_view;
    Platform& m_platform;
    RecoveryStore m_store;
    UnsavedChanges m_changes;
    QTimer m_timer;
};

}  // namespace vm
