/*
 * Maps each ModelId to a file stem, keeps one global Model3DS per id and sends loaded meshes to
 * OpenGL in immediate mode. kStems is indexed by the enum's integer value, so its order must match
 * ModelId; ModelsOf needs each set to be one unbroken run of ids. ImportModelSet fills a set's
 * globals from their files, after which DrawMesh or DrawMeshObject can emit their triangles.
 */
#include "assets/model_set.h"

#include <QDir>
#include <QString>

#include "assets/loader_3ds.h"
#include "assets/program_folder.h"
#include "platform/gl.h"

namespace vm {

namespace {

// Entry i is the stem of ModelId(i), so index 3 is "Cube1". More than kModelCount entries would
// not compile; fewer would leave the last stems empty.
constexpr std::string_view kStems[kModelCount] = {
    "Coffee-Mug", "Coffee-Mug-Mirror", "Flat-Coffee-Mug",
    "Cube1", "Cube2", "DVDStack1", "DVDStack1M", "DVDStack2", "DVDStack2M", "RoundedBox",
    "FrontCover1", "FrontCover1M", "BackCover1M", "SpineCover1M", "BackCover1", "Binder1", "Page1", "Page1M",
    "E-ZinesFront", "E-ZinesBack", "E-ZinesLeft", "E-ZinesPage",
    "E-ZinesFrontM", "E-ZinesBackM", "E-ZinesLeftM", "E-ZinesPageM",
    "FrontCurl", "BackCurl", "SpineCurl", "PageCurl", "FrontCurlM", "SpineCurlM", "PageCurlM", "BackCurlM",
    "FrontOpen", "BackOpen", "SpineOpen", "PageOpen", "FrontOpenM", "BackOpenM", "SpineOpenM", "PageOpenM",
    "FrontDisplay", "BackDisplay", "BinderDisplay", "PageDisplay",
    "FrontDisplayM", "BackDisplayM", "BinderDisplayM", "PageDisplayM",
    "StandUpOpenFront", "StandUpOpenBack", "StandUpOpenSpine", "StandUpOpenPage",
    "StandUpOpenFrontM", "StandUpOpenBackM", "StandUpOpenSpineM", "StandUpOpenPageM",
};

// Models stay empty until their set is imported.
Model3DS g_models[kModelCount];

// Both ends are included: CoffeeMug to FlatCoffeeMug gives ids 0, 1 and 2.
std::vector<ModelId> range(ModelId first, ModelId last) {
    std::vector<ModelId> ids;
    for (int i = int(first); i <= int(last); ++i) ids.push_back(ModelId(i));
    return ids;
}

}  // namespace

// id must be below Count; Count itself indexes past the table.
std::string_view ModelStem(ModelId id) { return kStems[int(id)]; }

std::string ModelFileName(ModelId id) { return "Models/" + std::string(ModelStem(id)) + ".3ds"; }

Model3DS& GetModel(ModelId id) { return g_models[int(id)]; }

std::vector<ModelId> ModelsOf(ModelSet set) {
    switch (set) {
        // Each set ends one id before the next begins (Mug 0-2, Box 3-9, Book 10-17, up to StandUp
        // 50-57), so the eight sets hold all 58 models once each.
        case ModelSet::Mug: return range(ModelId::CoffeeMug, ModelId::FlatCoffeeMug);
        case ModelSet::Box: return range(ModelId::Cube1, ModelId::RoundedBox);
        case ModelSet::Book: return range(ModelId::FrontCover1, ModelId::Page1M);
        case ModelSet::EZine: return range(ModelId::EZinesFront, ModelId::EZinesPageM);
        case ModelSet::Curl: return range(ModelId::FrontCurl, ModelId::BackCurlM);
        case ModelSet::Open: return range(ModelId::FrontOpen, ModelId::PageOpenM);
        case ModelSet::Display: return range(ModelId::FrontDisplay, ModelId::PageDisplayM);
        case ModelSet::StandUp: return range(ModelId::StandUpOpenFront, ModelId::StandUpOpenPageM);
    }
    // Reached only for a value outside the enumerators; such a set has no models.
    return {};
}

void ImportModelSet(ModelSet set, Platform& platform) {
    Loader3DS loader;
    for (ModelId id : ModelsOf(set)) {
        // ModelFileName gives a relative path, so the current directory is set to the program
        // folder before each file is loaded.
        SetProgramFolderCurrent();
        Model3DS& model = GetModel(id);
        model.clear();  // a reload replaces the model instead of growing it
        loader.LoadModelFile(model, QString::fromStdString(ModelFileName(id)), platform);
    }
}

void DrawMeshObject(const ModelObject& object) {
    // An object marked textured but lacking coordinates is drawn without them. Normals and
    // positions are read at the same corner index, so their lists are taken as parallel, one entry
    // per vertex.
    const bool textured = object.bTextured && !object.pTexCoords.empty();
    glBegin(GL_TRIANGLES);
    for (const ModelFace& face : object.pTriangles) {
        // Normal and texture coordinate go before glVertex3f because OpenGL gives each vertex the
        // attributes current when it is sent. A corner past the end of pTexCoords keeps the
        // coordinate last set.
        for (int corner = 0; corner < 3; ++corner) {
            const int v = face.nCorner[corner];
            const Vector3& n = object.pVertexNormals[v];
            glNormal3f(n.x, n.y, n.z);
            if (textured && v < int(object.pTexCoords.size())) {
                const Vector2& t = object.pTexCoords[v];
                glTexCoord2f(t.u, t.v);
            }
            const Vector3& p = object.pPositions[v];
            glVertex3f(p.x, p.y, p.z);
        }
    }
    glEnd();
}

void DrawMesh(const Model3DS& model) {
    // Stops at whichever of nObjectCount and the vector's size is smaller.
    for (int i = 0; i < model.nObjectCount && i < int(model.pObjects.size()); ++i)
        DrawMeshObject(model.pObjects[i]);
}

}  // namespace vm
