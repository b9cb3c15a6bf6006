// Where save dialogs start: the desktop's folder for the kind the first time,
// then where the user last saved one of that kind.

#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/user_folders.h"

using namespace vm;

TEST(UserFolders, TheFirstDialogStartsInTheDesktopsFolderThenWhereTheUserLastSaved) {
    QStandardPaths::setTestModeEnabled(true);
    ForgetDialogFolders();
    QTemporaryDir saved;
    const UserFileKind kinds[] = {UserFileKind::Pictures, UserFileKind::Videos, UserFileKind::Documents};
    for (const UserFileKind kind : kinds) {
        SCOPED_TRACE(int(kind));
        // A folder the desktop names when it exists, else home: never the
        // program's folder or wherever the program was started.
        const QString standard = StandardUserFolder(kind);
        EXPECT_TRUE(QDir(standard).exists());
        EXPECT_NE(QDir(standard).absolutePath(), QDir::currentPath());
        EXPECT_EQ(DialogStartFolder(kind), standard);
    }
    RememberDialogFolder(UserFileKind::Pictures, saved.filePath("shot.png"));
    EXPECT_EQ(DialogStartFolder(UserFileKind::Pictures), QDir(saved.path()).absolutePath());
    // Each kind keeps its own folder.
    EXPECT_EQ(DialogStartFolder(UserFileKind::Videos), StandardUserFolder(UserFileKind::Videos));
    // A folder removed since goes back to the desktop's.
    RememberDialogFolder(UserFileKind::Videos, saved.filePath("gone/clip.avi"));
    EXPECT_EQ(DialogStartFolder(UserFileKind::Videos), StandardUserFolder(UserFileKind::Videos));
    ForgetDialogFolders();
}
