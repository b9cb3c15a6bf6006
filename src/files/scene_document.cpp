/*
 * Ties the scene file format to the user through Platform. Opening runs in steps:
 * ReadSceneFileToOpen reads and checks the whole file, reporting any refusal; ApplySceneFile then
 * resets and decodes into the scene and rebuilds its tracks; RefreshPagesAfterLoad and
 * ReportSceneFileWarnings follow. ReadSceneFile does the read and the apply with no dialogs. The
 * open and save dialogs start in the remembered documents folder, which RememberSceneFolder
 * updates after a choice.
 */
#include "files/scene_document.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "anim/build_track.h"
#include "files/presets.h"
#include "platform/platform.h"
#include "platform/user_folders.h"

namespace vm {

namespace {

const QString kCaption = QStringLiteral("Vellumark");

// Both scene dialogs start in the user's documents and then where the user
// last opened or saved a scene.
QString sceneDialogStart() {
    // The pattern becomes the dialog's initial name, so the name field shows "*.VLMK" inside the
    // start folder.
    return QDir(DialogStartFolder(UserFileKind::Documents)).filePath(QStringLiteral("*.VLMK"));
}

// The presets' folders are one click away in the dialogs' sidebar.
QStringList presetPlaces() { return {PresetFolder(), UserPresetFolder()}; }

void refreshKeyframePage(KeyframePage* page, int frameCount) {
    // A null page is skipped, so either page may be absent.
    if (!page) return;
    page->setTimelineRange(frameCount);
    page->setTimelinePosition(0);
    page->setFrameDisplay(0);
    page->setFrameCountDisplay(frameCount);
    page->refreshFromScene();
}

// Reads and checks the whole file; the reason in `error` when it is refused.
bool readCheckedSceneFile(const QString& path, QByteArray& bytes, QString& error) {
    if (!ReadSceneFileBytes(path, bytes, &error)) return false;
    const SceneDecodeResult checked = CheckSceneFile(bytes);
    // The check's error text is copied even when the file passes.
    error = checked.error;
    return checked.ok;
}

}  // namespace

bool SaveSceneToFile(SceneState& scene, Platform& platform, SceneViewSize viewSize, const QString& path) {
    QString error;
    // A successful write returns without any message.
    if (WriteSceneFile(scene, viewSize, path, &error)) return true;
    platform.messageBox(QStringLiteral("The scene could not be saved to \"%1\": %2.\nAny earlier file of that name is unchanged.")
                            .arg(QDir::toNativeSeparators(path), error),
                        kCaption, MessageButtons::Ok, MessageIcon::Error);
    return false;
}

bool ReadSceneFileToOpen(Platform& platform, const QString& path, QByteArray& bytes) {
    QString error;
    if (readCheckedSceneFile(path, bytes, error)) return true;
    platform.messageBox(QStringLiteral("The scene file \"%1\" cannot be opened: %2.\nThe scene stays as it was.")
                            .arg(QDir::toNativeSeparators(path), error),
                        kCaption, MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

SceneDecodeResult ApplySceneFile(const QByteArray& bytes, SceneState& scene) {
    // Resetting first means fields the file does not set take the load's reset values rather than
    // keeping the old scene's.
    ResetSceneFileValues(scene);
    SceneDecodeResult loaded = DecodeSceneFile(bytes, scene);
    if (!loaded.ok) return loaded;
    // The box renderer keeps the images of the file instead of its defaults.
    scene.m_fSceneOpened = 2;
    // Each track is built again from the keys just decoded, so the tracks match the file's keys.
    RebuildTrack(scene.m_trackModel);
    RebuildTrack(scene.m_trackText);
    RebuildTrack(scene.m_trackLight);
    RebuildTrack(scene.m_trackPicture);
    RebuildTrack(scene.m_trackArray);
    return loaded;
}

bool ReadSceneFile(const QString& path, SceneState& scene, QString* error, SceneDecodeResult* result) {
    QByteArray bytes;
    QString why;
    if (!readCheckedSceneFile(path, bytes, why)) {
        // Nothing is written through a null error pointer, and on a refused file result is left
        // untouched.
        if (error) *error = why;
        return false;
    }
    SceneDecodeResult loaded = ApplySceneFile(bytes, scene);
    if (error) *error = loaded.error;
    const bool ok = loaded.ok;
    // ok is taken before the move, since loaded is moved into result.
    if (result) *result = std::move(loaded);
    return ok;
}

void RefreshPagesAfterLoad(const SceneState& scene, const DeckPages& pages) {
    refreshKeyframePage(pages.m_pControlsPage, scene.m_nFrameCount);
    refreshKeyframePage(pages.m_pTextPage, scene.m_nFrameCount);
}

void ReportSceneFileWarnings(Platform& platform, const QString& path, const SceneDecodeResult& loaded) {
    // A load with no warnings shows no box.
    if (loaded.warnings.isEmpty()) return;
    platform.messageBox(QStringLiteral("The scene file \"%1\" was opened with these changes:\n%2.")
                            .arg(QDir::toNativeSeparators(path), loaded.warnings.join(QStringLiteral(";\n"))),
                        kCaption, MessageButtons::Ok, MessageIcon::Warning);
}

std::optional<QString> AskSceneFileToOpen(Platform& platform) {
    FileDialogRequest request;
    request.title = QStringLiteral("Open a Vellumark File");
    // The classic "|"-separated list is turned into Qt's filter syntax.
    request.filter = windowsFilterToQt(QStringLiteral("Vellumark Files(*.VLMK)|*.VLMK||"));
    request.initialName = sceneDialogStart();
    request.places = presetPlaces();
    request.mustExist = true;
    return platform.openFileName(request);
}

std::optional<QString> AskSceneFileToSave(Platform& platform) {
    FileDialogRequest request;
    request.title = QStringLiteral("Save a Vellumark File");
    request.filter =
        windowsFilterToQt(QStringLiteral("Vellumark Keyframe Files (*.VLMK) | *.VLMK | All Files (*.*) | *.*||"));
    request.defaultSuffix = QStringLiteral("VLMK");
    request.initialName = sceneDialogStart();
    request.places = presetPlaces();
    // A save may name a file that does not exist yet.
    request.mustExist = false;
    return platform.saveFileName(request);
}

// Uses the same documents kind that sceneDialogStart reads, so the next open or save dialog starts
// in this folder.
void RememberSceneFolder(const QString& chosen) { RememberDialogFolder(UserFileKind::Documents, chosen); }

}  // namespace vm
