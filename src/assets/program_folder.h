#pragma once
#include <QString>

namespace vm {

// The folder of the program's data (Models, Design Images, Textures, Thumbs,
// Sequences, Res, Help): share/vellumark beside the bin folder of an installed
// program, the executable's own folder in a build folder. Relative image
// paths in scene files and presets resolve against it. Read-only once
// installed: nothing is ever written below it.
QString ProgramFolder();
// The data folder for an executable in `executableFolder`: ../share/vellumark
// when that holds the program's models, otherwise the executable's folder.
QString DataFolderFor(const QString& executableFolder);
// The folder of the running executable.
QString ExecutableFolder();
// Makes the program's folder the current directory before built-in assets
// are read, since a file dialog may have moved it. A failure is ignored.
void SetProgramFolderCurrent();

// The user's own data folder ($XDG_DATA_HOME/vellumark, normally
// ~/.local/share/vellumark): user presets and recovery files. Not created.
QString UserDataFolder();

}  // namespace vm
