/*
 * Works out which package face lies under a point of the view and handles a file dropped there.
 * FaceAt casts an eye-space ray through the same 45-degree perspective the view draws with, and
 * intersects it with every triangle of the shown box or book model. The nearest hit over all
 * objects wins, so a face hidden behind another is never picked. DropFileOnView sorts the file by
 * its suffix and by whether Qt can read it as an image. A scene file replaces the scene once the
 * user agrees; an image raises a face pick request and stores its path in the view's
 * m_givenPickFile; both answer with a status-bar sentence.
 */
#include "view/face_drop.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMatrix4x4>
#include <QVector3D>
#include <cmath>
#include <limits>

#include "assets/model_set.h"
#include "platform/safe_file.h"
#include "render/book_family.h"
#include "render/box_family.h"
#include "view/gl2avi_view.h"
#include "view/texture_pick.h"

namespace vm {

namespace {

struct Ray {
    QVector3D origin, direction;  // eye space
};

// The nearest hit of the ray on `object` drawn with `modelView`, as a
// distance along the ray; infinity when it misses.
float nearestHit(const Ray& ray, const ModelObject& object, const QMatrix4x4& modelView) {
    // Starting at infinity lets any real hit replace it and lets a miss be told apart by the
    // caller's `t < nearest` test.
    float nearest = std::numeric_limits<float>::infinity();
    const size_t count = object.pPositions.size();
    for (const ModelFace& triangle : object.pTriangles) {
        QVector3D corner[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            // A corner index past the position list drops that triangle instead of reading outside
            // the vector.
            const size_t index = size_t(triangle.nCorner[k]);
            if (index >= count) {
                valid = false;
                break;
            }
            const Vector3& p = object.pPositions[index];
            // Corners are moved into eye space, so the ray can start at the origin.
            corner[k] = modelView.map(QVector3D(p.x, p.y, p.z));
        }
        if (!valid) continue;
        // Both sides count: whichever side faces the eye is what is seen.
        const QVector3D e1 = corner[1] - corner[0], e2 = corner[2] - corner[0];
        const QVector3D p = QVector3D::crossProduct(ray.direction, e2);
        // This is the usual ray/triangle test: det is near zero when the ray runs parallel to the
        // triangle's plane. Taking fabs keeps triangles facing away, whose det is negative.
        const float det = QVector3D::dotProduct(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        const QVector3D s = ray.origin - corner[0];
        const float u = QVector3D::dotProduct(s, p) / det;
        // u and w are barycentric coordinates, and the hit lies inside when both are at least 0
        // and their sum is at most 1. For example, take the ray (0,0,-1) from the origin and
        // corners (-1,-1,-5), (1,-1,-5), (-1,1,-5): det = 4, u = 0.5, w = 0.5 and t = 5.
        if (u < 0.0f || u > 1.0f) continue;
        const QVector3D q = QVector3D::crossProduct(s, e1);
        const float w = QVector3D::dotProduct(ray.direction, q) / det;
        if (w < 0.0f || u + w > 1.0f) continue;
        const float t = QVector3D::dotProduct(e2, q) / det;
        // t counts multiples of the direction, which FaceAt does not normalise. Every triangle
        // shares that direction, so comparing t still finds the nearest hit, and t > 0 drops hits
        // behind the eye.
        if (t > 0.0f && t < nearest) nearest = t;
    }
    return nearest;
}

// QFileInfo::suffix takes the text after the last dot, so "a.vlmk.png" is not a scene file, and
// the case does not matter.
bool isSceneFile(const QString& path) { return QFileInfo(path).suffix().compare("VLMK", Qt::CaseInsensitive) == 0; }

// An image the texture loaders can read. Only regular files are looked into:
// a FIFO or device would block the read.
bool isImage(const QString& path) {
    if (!IsReadableRegularFile(path)) return false;
    QImageReader reader(path);
    // canRead inspects the file's format without decoding the whole picture.
    return reader.canRead();
}

}  // namespace

std::optional<Face> FaceAt(const CGL2AviView& view, double x, double y) {
    const int width = view.m_nViewWidth, height = view.m_nViewHeight;
    // The point must lie in [0, width) × [0, height).
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    const bool box = view.scene().m_fPackageFamily == 4.0f;
    const bool book = view.scene().m_fPackageFamily <= 1.0f && IsSet(view.scene().m_fModelBook);
    // Only these two family cases are hit-tested. Any other family gives nullopt, which
    // DropFileOnView turns into the front face.
    if (!box && !book) return std::nullopt;

    // The eye looks down -z through the view's 45-degree perspective.
    const double tanHalf = std::tan(45.0 * M_PI / 360.0);
    const double aspect = double(width) / double(height);
    // The pixel is mapped to -1..1, with y flipped because pixels count down from the top. In a
    // view of 800 × 600, the point (600, 150) gives nx = 0.5 and ny = 0.5, so the direction is
    // about (0.276, 0.207, -1).
    const double nx = 2.0 * x / width - 1.0, ny = 1.0 - 2.0 * y / height;
    const Ray ray{QVector3D(0, 0, 0), QVector3D(float(nx * tanHalf * aspect), float(ny * tanHalf), -1.0f)};

    float nearest = std::numeric_limits<float>::infinity();
    std::optional<Face> seen;
    // Each object's nearest hit is compared with the best so far, and its face is taken only when
    // it is closer.
    const auto consider = [&](const ModelObject& object, const QMatrix4x4& modelView, Face face) {
        const float t = nearestHit(ray, object, modelView);
        if (t < nearest) {
            nearest = t;
            seen = face;
        }
    };
    if (box) {
        const Model3DS& model = BoxPackageModel(view.scene());
        const QMatrix4x4 modelView = BoxPackageMatrix(view.scene(), view.resources());
        // At most six objects are tested, each mapped to a face by FaceOfBoxObject.
        for (int object = 0; object < 6 && object < int(model.pObjects.size()); ++object)
            consider(model.pObjects[size_t(object)], modelView, Face(FaceOfBoxObject(object)));
    } else {
        const BookKind kind = BookKindOf(view.scene().m_fBookKind);
        const QMatrix4x4 modelView = BookMatrix(view.scene(), view.resources());
        const struct {
            BookPart part;
            Face face;
        } parts[] = {{BookPart::Front, Face::Front},
                     {BookPart::Back, Face::Back},
                     {BookPart::Spine, Face::Left},
                     {BookPart::Page, Face::Right}};
        // Every object of each part's model is tested, so a part built from several meshes still
        // counts as one face.
        for (const auto& part : parts)
            for (const ModelObject& object : GetModel(BookPartModel(kind, part.part)).pObjects)
                consider(object, modelView, part.face);
    }
    return seen;
}

QString DropFileOnView(CGL2AviView& view, const QString& path, double x, double y) {
    const QString name = QFileInfo(path).fileName();
    if (isSceneFile(path)) {
        // A file that cannot be read has said so in a message box, and the
        // scene stays as it was; so it does when the user keeps its changes.
        if (!view.ConfirmDiscardChanges()) return QStringLiteral("%1 was not opened: the scene is kept.").arg(name);
        // When opening fails, the scene is left to OpenSceneFile and the sentence just reports the
        // failure.
        if (!view.OpenSceneFile(path)) return QStringLiteral("%1 was not opened.").arg(name);
        if (view.window()) view.window()->invalidate();
        return QStringLiteral("Opened %1.").arg(name);
    }
    if (!isImage(path))
        return QStringLiteral("%1 is neither an image nor a Vellumark scene (.VLMK): nothing was changed.").arg(name);

    const std::optional<Face> under = FaceAt(view, x, y);
    // A drop that misses the package falls back to the front face.
    const Face face = under.value_or(Face::Front);
    QString why;
    QString where = QStringLiteral("the %1 face").arg(FaceName(face));
    const float family = view.scene().m_fPackageFamily;
    if (family == 2.0f) {
        // This branch does not call RequestPackageFacePick, so `why` stays empty and the drop
        // always succeeds.
        view.scene().m_fPickMug = 2;
        where = QStringLiteral("the mug");
    } else if (family == 6.0f) {
        // The screen-shot sheet shows one picture, on its front.
        view.scene().m_fPickFace[0] = 2;
        where = QStringLiteral("the sheet");
    } else if (family == 7.0f) {
        // The hit face is ignored here; the front face is always asked for.
        why = RequestPackageFacePick(view, int(Face::Front));
        where = QStringLiteral("the disc's label");
    } else {
        why = RequestPackageFacePick(view, int(face));
    }
    // A refused request returns before the path is stored, so the scene keeps its previous
    // picture.
    if (!why.isEmpty()) return QStringLiteral("%1 was not used: %2").arg(name, why);
    view.m_givenPickFile = path;
    if (view.window()) view.window()->invalidate();
    return QStringLiteral("%1 goes on %2.").arg(name, where);
}

}  // namespace vm
