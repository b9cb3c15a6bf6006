/*
 * Keeps File > Recent's scene list in QSettings under one key and builds a menu from it. Each
 * change reads the stored list through files(), edits it and writes it back cut to kMaxFiles, so
 * no copy of the list is held between calls. AttachRecentMenu rebuilds the menu's entries each
 * time it is about to show, and a chosen entry is checked on disk before it goes to the open
 * callback.
 */
#include "app/recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "platform/platform.h"

namespace vm {

namespace {

const char* const kKey = "Recent Files/Scenes";

// Takes the list by value so it can cut its own copy: after eight entries a ninth add drops the
// oldest.
void store(QStringList files) {
    files = files.mid(0, RecentFiles::kMaxFiles);
    QSettings().setValue(kKey, files);
}

}  // namespace

// Blank entries are dropped before the cut, so they never use up one of the kMaxFiles places. A
// missing key yields an empty list.
QStringList RecentFiles::files() const {
    QStringList files = QSettings().value(kKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, kMaxFiles);
}

void RecentFiles::add(const QString& path) {
    if (path.isEmpty()) return;
    // Paths are stored absolute, so a file named relatively and absolutely is one entry; removing
    // it before prepending moves it to the top instead of listing it twice.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list);
}

void RecentFiles::remove(const QString& path) {
    QStringList list = files();
    // Both the absolute form and the path as given are removed, so either form matches the stored
    // entry.
    list.removeAll(QFileInfo(path).absoluteFilePath());
    list.removeAll(path);
    store(list);
}

void RecentFiles::clear() { store({}); }

void AttachRecentMenu(QMenu* menu, RecentFiles& recent, Platform& platform,
                      std::function<void(const QString&)> open) {
    // Clearing first keeps entries from piling up over openings. recent and platform are captured
    // by reference, so both must outlive the menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &recent, &platform, open] {
        menu->clear();
        const QStringList files = recent.files();
        if (files.isEmpty()) {
            menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
            return;
        }
        for (int i = 0; i < files.size(); ++i) {
            const QString path = files[i];
            // "&1 name.VLMK", the folder in the tip and the status bar.
            QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
            action->setData(path);
            action->setStatusTip(QDir::toNativeSeparators(path));
            action->setToolTip(QDir::toNativeSeparators(path));
            QObject::connect(action, &QAction::triggered, menu, [path, &recent, &platform, open] {
                // Checked at click time. The removed entry disappears at the next opening, since
                // the menu is rebuilt then.
                if (!QFileInfo(path).isFile()) {
                    recent.remove(path);
                    platform.messageBox(QStringLiteral("The scene file \"%1\" no longer exists; it has been removed "
                                                       "from the recent files.")
                                            .arg(QDir::toNativeSeparators(path)),
                                        QStringLiteral("Vellumark"), MessageButtons::Ok, MessageIcon::Warning);
                    return;
                }
                open(path);
            });
        }
    });
}

}  // namespace vm
