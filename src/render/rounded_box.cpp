#include "render/rounded_box.h"

#include <algorithm>
#include <cmath>

#include "assets/model_set.h"
#include "platform/gl.h"

namespace vm {

namespace {

// The model's flat face ends this far from its centre along each axis.
constexpr float kModelInner = kRoundedBoxHalf - kRoundedBoxRound;

// One coordinate of the model moved onto the fitted box: the flat part
// stretches to the box's flat part, the round keeps its shape at the fitted
// radius.
float fitCoordinate(float m, float inner, float radius) {
    const float a = std::abs(m);
    const float fitted = a <= kModelInner ? a * inner / kModelInner
                                          : inner + (a - kModelInner) * radius / kRoundedBoxRound;
    return std::copysign(fitted, m);
}

// The axis (0 x, 1 y, 2 z) each object's u and v run along (Part::box's
// orientations; the sign does not matter, the fit is symmetric).
constexpr int kAxisOfU[6] = {0, 2, 0, 2, 0, 0};
constexpr int kAxisOfV[6] = {1, 1, 1, 1, 2, 2};

}  // namespace

RoundedBoxFit FitRoundedBox(const QVector3D& scale, float radius) {
    RoundedBoxFit fit;
    fit.half = scale * kRoundedBoxHalf;
    const float sides[3] = {fit.half.x(), fit.half.y(), fit.half.z()};
    // (A side that is not a number fails this test too.)
    if (!std::all_of(std::begin(sides), std::end(sides), [](float side) { return side > 0.0f && std::isfinite(side); }))
        return fit;
    const float thinnest = std::min({sides[0], sides[1], sides[2]});
    fit.radius = std::isfinite(radius) ? std::clamp(radius, 0.0f, thinnest / 3.0f) : 0.0f;
    return fit;
}

void DrawRoundedBoxObject(const ModelObject& modelObject, int object, const RoundedBoxFit& fit) {
    if (object < 0 || object >= 6) return;
    const float half[3] = {fit.half.x(), fit.half.y(), fit.half.z()};
    const float inner[3] = {half[0] - fit.radius, half[1] - fit.radius, half[2] - fit.radius};
    // The image's coordinate along one axis, moved as the positions are.
    auto fitImage = [&](float t, int axis) {
        const float model = (2.0f * t - 1.0f) * kRoundedBoxHalf;
        return half[axis] > 0.0f ? 0.5f + 0.5f * fitCoordinate(model, inner[axis], fit.radius) / half[axis] : t;
    };
    const bool textured = modelObject.pTexCoords.size() == modelObject.pPositions.size();
    const int corners[2][3] = {{0, 1, 2}, {0, 2, 1}};
    // The image ends half-way round the edges, where the next face's begins:
    // clamped there, its edge takes no colour from its opposite edge.
    GLint wrap[2] = {GL_REPEAT, GL_REPEAT};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const int count = int(modelObject.pPositions.size());
    glBegin(GL_TRIANGLES);
    for (const ModelFace& face : modelObject.pTriangles) {
        if (std::any_of(std::begin(face.nCorner), std::end(face.nCorner), [count](int v) { return v < 0 || v >= count; }))
            continue;
        for (const int corner : corners[fit.mirrored ? 1 : 0]) {
            const int v = face.nCorner[corner];
            const Vector3& p = modelObject.pPositions[size_t(v)];
            const float m[3] = {p.x, p.y, p.z};
            // The round's normal: from the nearest point of the flat faces'
            // box to the surface, the same in the model as fitted.
            float n[3], q[3];
            for (int axis = 0; axis < 3; ++axis) {
                n[axis] = m[axis] - std::clamp(m[axis], -kModelInner, kModelInner);
                q[axis] = fitCoordinate(m[axis], inner[axis], fit.radius);
            }
            if (fit.mirrored) {
                q[1] = -2.0f * half[1] - q[1];
                n[1] = -n[1];
            }
            const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (length > 0.0f) glNormal3f(n[0] / length, n[1] / length, n[2] / length);
            if (textured) {
                const Vector2& t = modelObject.pTexCoords[size_t(v)];
                glTexCoord2f(fitImage(t.u, kAxisOfU[object]), fitImage(t.v, kAxisOfV[object]));
            }
            glVertex3f(q[0], q[1], q[2]);
        }
    }
    glEnd();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap[1]);
}

}  // namespace vm
