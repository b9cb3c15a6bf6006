/*
 * Chooses the folder a file dialog starts in: a folder remembered per file kind for the life of
 * the process, else the desktop's standard folder for that kind, else the home folder.
 * RememberDialogFolder fills a kind's slot from a chosen file, and ForgetDialogFolders empties all
 * three.
 */
#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

namespace vm {

namespace {

// One slot per UserFileKind, indexed by the enum's value and built empty on first use; an empty
// slot means nothing is remembered.
std::array<QString, 3>& remembered() {
    static std::array<QString, 3> folders;
    return folders;
}

}  // namespace

QString StandardUserFolder(UserFileKind kind) {
    QStandardPaths::StandardLocation location = QStandardPaths::DocumentsLocation;
    if (kind == UserFileKind::Pictures) location = QStandardPaths::PicturesLocation;
    if (kind == UserFileKind::Videos) location = QStandardPaths::MoviesLocation;
    const QString folder = QStandardPaths::writableLocation(location);
    // A desktop without the folder (no xdg-user-dirs, or it was removed) gets home.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QDir::homePath();
    return folder;
}

QString DialogStartFolder(UserFileKind kind) {
    const QString& last = remembered()[std::size_t(kind)];
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    return StandardUserFolder(kind);
}

void RememberDialogFolder(UserFileKind kind, const QString& chosenFile) {
    if (chosenFile.isEmpty()) return;
    remembered()[std::size_t(kind)] = QFileInfo(chosenFile).absolutePath();
}

void ForgetDialogFolders() { remembered().fill(QString()); }

}  // namespace vm
