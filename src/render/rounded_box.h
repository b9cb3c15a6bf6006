#pragma once
// The studio look's boxes and cases with rounded edges: the RoundedBox model
// fitted to the box's size on the fly, so that its rounds keep one radius
// along every edge while the faces stretch to the package's proportions, and
// each face's image still reaches exactly to the middle of its rounds.

#include <QVector3D>

namespace vm {

struct ModelObject;

struct RoundedBoxFit {
    // Half the box's width, height and depth, and the radius of its rounds,
    // in the units the box is drawn in.
    QVector3D half;
    float radius = 0;
    // Draws the box's mirror image below its floor (y = -half.y()).
    bool mirrored = false;
};

// The fit of a box scaled by `scale` from the unit box (+-3.1) with rounds of
// `radius`, held within a sixth of the box's thinnest side. A box with a side
// of no size, turned inside out or not a number has no rounds: its radius is 0.
RoundedBoxFit FitRoundedBox(const QVector3D& scale, float radius);

// Draws object `object` (0..5: front, right, back, left, bottom, top) of the
// RoundedBox model fitted by `fit`: positions, normals of the true rounds and
// texture coordinates. Binds no texture and sets no material; the bound
// texture is clamped at its edges while the object is drawn.
void DrawRoundedBoxObject(const ModelObject& modelObject, int object, const RoundedBoxFit& fit);

}  // namespace vm
