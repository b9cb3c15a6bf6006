#pragma once
// A picture of the whole wrap with the cut drawn on it: the bleed shaded,
// the trim and the spine's folds as lines, and the faces named.

#include <QImage>

#include "cover/cover_measures.h"

namespace vm::cover {

// The wrap scaled to `width` pixels with the cut lines over it.
QImage CoverPreview(const QImage& wrap, const WrapLayout& layout, int width);

}  // namespace vm::cover
