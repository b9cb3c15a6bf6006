#pragma once
// The words the scene is described in, shared by the renderers, the view
// and the command line: the faces of a package and their names, and the
// default image sets a package choice asks for.

#include <QStringList>

namespace vm {

enum class Face { Front = 0, Back = 1, Left = 2, Right = 3, Top = 4, Bottom = 5 };

// "front", "back", "left", "right", "top", "bottom", in the order of Face.
inline const QStringList& PackageFaceNames() {
    static const QStringList names = {"front", "back", "left", "right", "top", "bottom"};
    return names;
}
inline const char* FaceName(Face face) {
    static const char* const names[] = {"front", "back", "left", "right", "top", "bottom"};
    const int index = int(face);
    return names[index >= 0 && index < 6 ? index : 0];
}

// The per-package default image sets besides the box set, in the order their
// requests are served. Index k uses m_fDefaultSet[2k] (request) and [2k+1] (loaded).
enum class DefaultImageSet { Cube = 0, JewelCase, Dvd, Paperback, SlimPaperback, Tape, None };

}  // namespace vm
