#include "view/dress_cover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <cmath>

#include "render/box_family.h"
#include "render/scene_textures.h"
#include "view/gl2avi_view.h"
#include "view/package_choice.h"
#include "view/texture_pick.h"

namespace vm {

QString CoverPackageThumbnail(CoverPackage package) {
    switch (package) {
        case CoverPackage::SlimPaperback: return QStringLiteral("SlimBook.jpg");
        case CoverPackage::HardBack: return QStringLiteral("Book.jpg");
        case CoverPackage::Paperback: break;
    }
    return QStringLiteral("Paperback.jpg");
}

std::optional<CoverPackage> ShownCoverPackage(const SceneState& scene) {
    const int shown = ShownPackageIndex(scene);
    for (CoverPackage p : {CoverPackage::Paperback, CoverPackage::SlimPaperback, CoverPackage::HardBack})
        if (shown >= 0 && shown == PackageIndex(CoverPackageThumbnail(p))) return p;
    return std::nullopt;
}

cover::Binding BindingOf(CoverPackage package) {
    return package == CoverPackage::HardBack ? cover::Binding::HardBack : cover::Binding::Paperback;
}

QString DressBookWithCover(CGL2AviView& view, CoverPackage package, const cover::CoverFiles& files) {
    SceneState& s = view.scene();
    GlResources& res = view.resources();
    if (ShownCoverPackage(s) != package) {
        WritePackageValues(s, PackageIndex(CoverPackageThumbnail(package)));
        // The package's own images load now, so that they do not replace
        // the cover's on the next frame.
        view.PrepareFrame();
    }
    const bool book = package == CoverPackage::HardBack;
    // Front, back, spine: the face, the box object, the book's texture and
    // the path fields the pick of that face writes.
    const struct {
        int face, object, bookTexture, bookPath;
        const QString& file;
    } faces[] = {{0, 0, 0, 3, files.front}, {1, 2, 1, 1, files.back}, {2, 3, 2, 0, files.spine}};
    for (const auto& f : faces) {
        ResetFaceColour(view, f.face);
        s.m_fPathAsGiven = 2;
        int loaded = 0;
        if (book) {
            s.m_strBookFacePath[f.bookPath] = f.file;
            s.m_fBookFacePathLen[f.face] = float(f.file.size());
            res.m_texBookFace[f.bookTexture] = 0;
            loaded = LoadTexture(s, res, f.file, &res.m_texBookFace[f.bookTexture]);
        } else {
            // m_strFacePath is front, back, left: the same order as the faces.
            s.m_strFacePath[f.face] = f.file;
            s.m_fFacePathLen[f.face] = float(f.file.size());
            loaded = LoadTexture(s, res, f.file, &BoxFaceSlot(f.object));
        }
        if (!loaded) return QStringLiteral("the cover's image %1 could not be loaded").arg(f.file);
    }
    if (view.window()) view.window()->invalidate();
    return {};
}

namespace {

bool loadSeriesBook(SceneState& s, GlResources& res, int k, const SceneState::SeriesBook& book) {
    const QString* files[3] = {&book.front, &book.back, &book.spine};
    s.m_fPathAsGiven = 2;
    for (int part = 0; part < 3; ++part)
        if (!LoadTexture(s, res, *files[part], &res.m_texSeries[k][part])) return false;
    return true;
}

// The trim height the record beside a cover's front names, or 0.
float recordedHeight(const QString& front) {
    QFile file(QFileInfo(front).dir().filePath(cover::kRecordFileName));
    if (!file.open(QIODevice::ReadOnly)) return 0.0f;
    const std::optional<cover::CoverRecord> record = cover::ParseRecord(QString::fromUtf8(file.read(64 * 1024)));
    return record ? float(record->measures.trim.height) : 0.0f;
}

// "Shop series 3" beside "Shop.VLMK".
QString seriesFolder(const QString& sceneFile, int book) {
    const QFileInfo scene(sceneFile);
    return scene.dir().filePath(scene.completeBaseName() + " series " + QString::number(book));
}

}  // namespace

QString LineUpSeries(CGL2AviView& view, const std::vector<cover::CoverFiles>& books) {
    SceneState& s = view.scene();
    if (books.empty()) return QStringLiteral("the series names no books");
    if (int(books.size()) > kMaxSeriesBooks)
        return QStringLiteral("a series line-up holds at most %1 books, not %2").arg(kMaxSeriesBooks).arg(books.size());
    std::vector<SceneState::SeriesBook> series;
    for (const cover::CoverFiles& b : books) series.push_back({b.front, b.back, b.spine, recordedHeight(b.front)});
    for (int k = 0; k < int(series.size()); ++k)
        if (!loadSeriesBook(s, view.resources(), k, series[size_t(k)]))
            return QStringLiteral("the images of book %1 of the series could not be loaded").arg(k + 1);
    // The array's books are hard-backs; the single one steps aside.
    if (s.m_fPackageFamily > 1.0f) {
        WritePackageValues(s, PackageIndex(CoverPackageThumbnail(CoverPackage::HardBack)));
        view.PrepareFrame();
    }
    s.m_fModelBook = 0;
    // The books stand side by side, fronts to the viewer, turned a little to
    // show their spines, a finger's width apart: the step is the widest
    // front (the hard-back model is 11.6 high) and a gap.
    float widest = 0, tallest = 0;
    for (const SceneState::SeriesBook& book : series) tallest = std::max(tallest, book.height);
    for (int k = 0; k < int(series.size()); ++k) {
        const QSize front = view.resources().ImageSizeOfSlot(&view.resources().m_texSeries[k][0]);
        const float scale = tallest > 0 && series[size_t(k)].height > 0 ? series[size_t(k)].height / tallest : 1.0f;
        if (!front.isEmpty()) widest = std::max(widest, 11.6f * scale * float(front.width()) / float(front.height()));
    }
    const float step = (widest > 0 ? widest : 7.7f) + 1.6f;
    const int count = int(series.size());
    s.m_seriesBooks = std::move(series);
    s.m_fMultiBook = 2;
    s.m_fArraySingle = 2;
    s.m_nArrayCount = count;
    s.m_fArrayMode = 3;
    s.m_fArrayPos[0] = 0;
    s.m_fArrayPos[1] = step * 10.0f;  // the array steps a[4] = i * pos[1] / 10 along X
    s.m_fArrayPos[2] = 0;
    for (float& r : s.m_fArrayRot) r = 0;
    for (float& f : s.m_fArrayBookScale) f = 0;
    s.m_fArrayTilt = 0;
    const float turn = 35.0f, pitch = 8.0f;
    s.m_fArrayBookRot[0] = pitch;
    s.m_fArrayBookRot[1] = turn;
    s.m_fArrayBookRot[2] = 0;
    // The row's middle before the camera: half the row back along the turn.
    const float half = 0.5f * step * float(count - 1);
    const float rad = turn * float(M_PI) / 180.0f;
    const float distance = 2.2f * step * float(count) / 3.0f + 16.0f;
    s.m_fArrayBookPos[0] = -half * std::cos(rad) / 0.02f;
    s.m_fArrayBookPos[1] = 0.0f;
    s.m_fArrayBookPos[2] = 1000.0f - distance / 0.02f + half * std::sin(rad) / 0.02f;
    s.m_fArrayReflection = 2;
    s.m_fArrayShadow = 2;
    if (view.window()) view.window()->invalidate();
    return {};
}

void ClearSeries(CGL2AviView& view) {
    view.scene().m_seriesBooks.clear();
    if (view.window()) view.window()->invalidate();
}

void LoadSeriesImages(CGL2AviView& view) {
    SceneState& s = view.scene();
    std::vector<SceneState::SeriesBook> kept;
    for (const SceneState::SeriesBook& book : s.m_seriesBooks)
        if (int(kept.size()) < kMaxSeriesBooks && loadSeriesBook(s, view.resources(), int(kept.size()), book))
            kept.push_back(book);
    s.m_seriesBooks = std::move(kept);
}

std::vector<SceneState::SeriesBook> SeriesBesideScene(const QString& sceneFile) {
    std::vector<SceneState::SeriesBook> series;
    for (int k = 1; k <= kMaxSeriesBooks; ++k) {
        const QDir folder(seriesFolder(sceneFile, k));
        if (!folder.exists(cover::kRecordFileName)) break;
        const QString front = folder.filePath("front.jpg");
        series.push_back({front, folder.filePath("back.jpg"), folder.filePath("spine.jpg"), recordedHeight(front)});
    }
    return series;
}

void KeepCoversBesideScene(SceneState& s, const QString& sceneFile, QStringList& problems) {
    const QDir sceneDir = QFileInfo(sceneFile).absoluteDir();
    // Every field that can name a face's image, with its length field.
    const struct {
        QString* path;
        float* length;
    } fields[] = {{&s.m_strFacePath[0], &s.m_fFacePathLen[0]},         {&s.m_strFacePath[1], &s.m_fFacePathLen[1]},
                  {&s.m_strFacePath[2], &s.m_fFacePathLen[2]},         {&s.m_strBookFacePath[3], &s.m_fBookFacePathLen[0]},
                  {&s.m_strBookFacePath[1], &s.m_fBookFacePathLen[1]}, {&s.m_strBookFacePath[0], &s.m_fBookFacePathLen[2]},
                  {&s.m_strArrayFrontPath, nullptr},                   {&s.m_strArrayBackPath, nullptr},
                  {&s.m_strArrayLeftPath, nullptr}};
    // Each cover keeps its own folder: the first "Shop covers", another one
    // (a paperback's and a hard-back's of two different wraps) "Shop covers 2".
    // A cover already kept beside this scene stays in its folder.
    std::map<QString, QString> folderOf;
    QStringList taken;
    for (const auto& f : fields) {
        if (!cover::IsCoverFace(*f.path)) continue;
        const QString source = QFileInfo(*f.path).absolutePath();
        for (int n = 1; n <= kMaxSeriesBooks; ++n)
            if (QFileInfo(source) == QFileInfo(cover::SceneCoverFolder(sceneFile, n))) {
                folderOf[source] = source;
                taken << QFileInfo(source).absoluteFilePath();
            }
    }
    for (const auto& f : fields) {
        if (!cover::IsCoverFace(*f.path)) continue;
        const QString source = QFileInfo(*f.path).absolutePath();
        for (int n = 1; !folderOf.count(source); ++n) {
            const QString folder = cover::SceneCoverFolder(sceneFile, n);
            if (taken.contains(QFileInfo(folder).absoluteFilePath())) continue;
            folderOf[source] = folder;
            taken << QFileInfo(folder).absoluteFilePath();
        }
        QString error;
        const std::optional<QString> kept = cover::CopyCoverFace(*f.path, folderOf[source], error);
        if (!kept) {
            if (!problems.contains(error)) problems << error;
            continue;
        }
        *f.path = sceneDir.relativeFilePath(*kept);
        if (f.length) *f.length = float(f.path->size());
    }
    // The series' books, each in its own folder; the scene file does not
    // name them, they are found again beside it.
    for (size_t k = 0; k < s.m_seriesBooks.size(); ++k) {
        QString error;
        const QString folder = seriesFolder(sceneFile, int(k) + 1);
        if (!cover::IsCoverFace(s.m_seriesBooks[k].front) ||
            !cover::CopyCoverFace(s.m_seriesBooks[k].front, folder, error))
            if (!error.isEmpty() && !problems.contains(error)) problems << error;
    }
    // Folders of books a shorter series no longer has would come back.
    for (int k = int(s.m_seriesBooks.size()) + 1; k <= kMaxSeriesBooks; ++k)
        QFile::remove(QDir(seriesFolder(sceneFile, k)).filePath(cover::kRecordFileName));
}

}  // namespace vm
