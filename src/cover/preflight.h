#pragma once
// The checks a print shop makes of a full-wrap cover, said before anything
// is drawn: the file's size against the book's, the spine against the page
// count, the art's resolution, and detail where the cutter or the folds go.
// Each finding says what to change; none stops the picture.

#include <QList>
#include <QString>

#include "cover/cover_measures.h"
#include "cover/wrap_file.h"

namespace vm::cover {

struct Finding {
    enum Kind { Size, Spine, Resolution, Bleed, Fold };
    Kind kind;
    // True when the cover would print wrong; false for a note the user may
    // want to know (a spine off by less than the tolerance).
    bool problem = true;
    QString text;
};

QList<Finding> Preflight(const WrapPicture& picture, const CoverMeasures& measures, const WrapLayout& layout);

// The findings as lines for a message or stderr, problems first; "No
// findings." when there are none.
QString FindingsText(const QList<Finding>& findings);

}  // namespace vm::cover
