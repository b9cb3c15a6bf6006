#include "files/scene_images.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "assets/model_set.h"
#include "assets/program_folder.h"
#include "assets/texture_table.h"
#include "render/box_family.h"
#include "render/renderers.h"
#include "render/scene_textures.h"

namespace vm {

namespace {

enum class Loader { Plain, Mipmapped, Picture };

// Loads a stored image path: a relative path names a file beside the scene
// file when there is one (the field then holds its full path, so the scene
// saved elsewhere still finds it), otherwise one in the program folder;
// absolute ones are taken as they are. A path that does not load leaves the
// slot's image in place, as any failed image load does, and is listed.
void loadStoredImage(SceneState& scene, GlResources& res, QString& stored, TextureName* slot, Loader loader,
                     QList<MissingImage>& missing, const QDir* sceneDir, float* length = nullptr) {
    if (stored.isEmpty()) return;
    QString path = stored;
    path.replace(u'\\', u'/');
    if (QFileInfo(path).isRelative()) {
        const QString beside = sceneDir ? QDir::cleanPath(sceneDir->filePath(path)) : QString();
        // The program's own images keep their short names.
        const bool inProgram = beside.startsWith(QDir::cleanPath(ProgramFolder()) + u'/');
        if (!beside.isEmpty() && !inProgram && QFileInfo(beside).isFile()) {
            path = stored = beside;
            if (length) *length = float(stored.size());
        } else {
            path = ProgramFolder() + u'/' + path;
        }
    }
    const float pathAsGiven = scene.m_fPathAsGiven;
    scene.m_fPathAsGiven = 2;
    int loaded = 0;
    switch (loader) {
        case Loader::Plain: loaded = LoadTexture(scene, res, path, slot); break;
        case Loader::Mipmapped: loaded = LoadMipmappedTexture(scene, res, path, slot); break;
        case Loader::Picture: loaded = LoadPictureTexture(scene, res, path, slot); break;
    }
    scene.m_fPathAsGiven = pathAsGiven;
    if (!loaded) missing.append({slot, stored});
}

}  // namespace

QList<MissingImage> ReloadSceneImages(SceneState& s, GlResources& res, int version, const QString& sceneFile) {
    QList<MissingImage> missing;
    const QDir sceneFolder = QFileInfo(sceneFile).absoluteDir();
    const QDir* sceneDir = sceneFile.isEmpty() ? nullptr : &sceneFolder;
    SetProgramFolderCurrent();
    // A face's path still at its File > New value names no image the user
    // gave: every scene file carries those names (the retail box's and the
    // hard-back's images), and loading them would dress a DVD, a paperback
    // or a curly book in another package's images. Such faces keep the
    // images of the package the scene shows, loaded before this, unless a
    // file of that name lies beside the scene.
    auto fresh = std::make_unique<SceneState>();
    ApplyNewSceneValues(*fresh);
    const auto userGiven = [sceneDir](const QString& stored, const QString& newValue) {
        const QString path = QString(stored).replace(u'\\', u'/');
        if (path != newValue) return true;
        // A file of that name beside the scene is the user's own.
        const QString beside = sceneDir ? QDir::cleanPath(sceneDir->filePath(path)) : QString();
        return !beside.isEmpty() && !beside.startsWith(QDir::cleanPath(ProgramFolder()) + u'/') &&
               QFileInfo(beside).isFile();
    };
    // Box faces; m_strFacePath is front, back, left, top, bottom, right.
    // m_fFacePathLen is front, back, left, right, top, bottom.
    const int faceObject[6] = {0, 2, 3, 5, 4, 1}, faceLength[6] = {0, 1, 2, 4, 5, 3};
    for (int i = 0; i < 6; ++i)
        if (userGiven(s.m_strFacePath[i], fresh->m_strFacePath[i]))
            loadStoredImage(s, res, s.m_strFacePath[i], &BoxFaceSlot(faceObject[i]), Loader::Plain, missing, sceneDir,
                            &s.m_fFacePathLen[faceLength[i]]);
    // Book faces: front, back and spine, and the mug's print.
    const struct {
        int field;
        TextureName* slot;
        float* length;
    } bookFaces[] = {{3, &res.m_texBookFace[0], &s.m_fBookFacePathLen[0]},
                     {1, &res.m_texBookFace[1], &s.m_fBookFacePathLen[1]},
                     {0, &res.m_texBookFace[2], &s.m_fBookFacePathLen[2]},
                     {2, &MugPrintSlot(), &s.m_fMugPathLen}};
    for (const auto& face : bookFaces)
        if (userGiven(s.m_strBookFacePath[face.field], fresh->m_strBookFacePath[face.field]))
            loadStoredImage(s, res, s.m_strBookFacePath[face.field], face.slot, Loader::Plain, missing, sceneDir,
                            face.length);
    // The array's books show the book faces: a face picked for the array wins.
    loadStoredImage(s, res, s.m_strArrayFrontPath, &res.m_texBookFace[0], Loader::Plain, missing, sceneDir);
    loadStoredImage(s, res, s.m_strArrayBackPath, &res.m_texBookFace[1], Loader::Plain, missing, sceneDir);
    loadStoredImage(s, res, s.m_strArrayLeftPath, &res.m_texBookFace[2], Loader::Plain, missing, sceneDir);
    loadStoredImage(s, res, s.m_strTextTexturePath, &res.m_texText, Loader::Mipmapped, missing, sceneDir);
    if (version >= 14) loadStoredImage(s, res, s.m_strPicturePath, &res.m_texPicture, Loader::Picture, missing, sceneDir);
    SetProgramFolderCurrent();
    return missing;
}

}  // namespace vm
