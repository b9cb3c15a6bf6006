#pragma once
// Where the save dialogs start: the first time in the desktop's folder for the
// kind of file (Pictures, Videos, Documents), then where the user last saved
// or opened one of that kind in this session.

#include <QString>

namespace vm {

enum class UserFileKind { Pictures, Videos, Documents };

// The desktop's folder for the kind when it exists, else the home folder.
QString StandardUserFolder(UserFileKind kind);
// The folder the next dialog of this kind starts in.
QString DialogStartFolder(UserFileKind kind);
// Remembers the folder of a file the user chose in a dialog of this kind.
void RememberDialogFolder(UserFileKind kind, const QString& chosenFile);
// Forgets what was remembered (tests, a new session).
void ForgetDialogFolders();

}  // namespace vm
