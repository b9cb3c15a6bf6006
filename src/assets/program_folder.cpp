#include "assets/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vm {

namespace {

// The installed data folder, relative to the executable's folder.
const char* const kInstalledData = "../share/vellumark";
// A folder every complete data folder has.
const char* const kDataMarker = "Models";

}  // namespace

QString ExecutableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object, the executable's own link tells.
    return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath();
}

QString DataFolderFor(const QString& executableFolder) {
    const QDir installed(QDir(executableFolder).filePath(QLatin1String(kInstalledData)));
    if (installed.exists(QLatin1String(kDataMarker))) return QDir::cleanPath(installed.absolutePath());
    return QDir::cleanPath(executableFolder);
}

QString ProgramFolder() {
    // Asked for on every image load; the executable does not move.
    static const QString data = DataFolderFor(ExecutableFolder());
    return data;
}

void SetProgramFolderCurrent() { QDir::setCurrent(ProgramFolder()); }

QString UserDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("vellumark"));
}

}  // namespace vm
