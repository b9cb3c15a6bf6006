#pragma once
// File > Recent: the scene files the user last opened or saved, newest first,
// kept in the program's settings.

#include <QObject>
#include <QStringList>
#include <functional>

class QMenu;

namespace vm {

class Platform;

class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    // The list kept in the settings, at most kMaxFiles, newest first.
    QStringList files() const;
    // Puts a file at the top (once; an earlier mention moves up).
    void add(const QString& path);
    void remove(const QString& path);
    void clear();
};

// Fills `menu` with the recent files each time it opens. A chosen file that
// still exists goes to `open`; a missing one is named in a message and
// removed from the list.
void AttachRecentMenu(QMenu* menu, RecentFiles& recent, Platform& platform,
                      std::function<void(const QString&)> open);

}  // namespace vm
