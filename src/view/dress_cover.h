#pragma once
// Dressing a book in the faces cut from its full-wrap cover, and keeping
// those faces with the scene when it is saved.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "cover/cover_folder.h"
#include "cover/cover_measures.h"
#include "scene/scene_state.h"

namespace vm {

class CGL2AviView;

// The packages a full-wrap cover goes on.
enum class CoverPackage { Paperback, SlimPaperback, HardBack };

// The package table's thumbnail of each.
QString CoverPackageThumbnail(CoverPackage package);
// Which of them the scene shows, if any.
std::optional<CoverPackage> ShownCoverPackage(const SceneState& scene);
// How the wrap of a package is bound (the hard-back's has a wrap allowance).
cover::Binding BindingOf(CoverPackage package);

// Shows `package` (choosing it when another is shown, with its own images
// loaded first) and puts the front, back and spine of `files` on it, as
// picking each face's image would. The book then takes its measures from
// the images: its width from the front, in the studio look its thickness
// from the spine. The view's context must be current. Returns an empty
// string, or which image did not load (the faces before it stay dressed).
QString DressBookWithCover(CGL2AviView& view, CoverPackage package, const cover::CoverFiles& files);

// A series line-up: the Multi Book array switched on with one single book
// per entry of `books`, each wearing its own front, back and spine, in
// order, with its own proportions (and in the studio look its own
// thickness); the single package is hidden. The view's context must be
// current. Returns an empty string, or which image did not load (the array
// is then left as it was).
QString LineUpSeries(CGL2AviView& view, const std::vector<cover::CoverFiles>& books);

// Ends the line-up: the array's books wear the book faces again.
void ClearSeries(CGL2AviView& view);

// Loads the images of the scene's series books into their textures (after
// a scene was opened); the books whose images are missing are dropped.
void LoadSeriesImages(CGL2AviView& view);

// The scene as it is to be saved to `sceneFile`: every face image that came
// from a cut cover is copied into the folder beside the scene named after
// it (see cover::SceneCoverFolder) and named relative to the scene file.
// Problems (a folder that could not be written) go to `problems`; those
// faces keep their paths.
void KeepCoversBesideScene(SceneState& scene, const QString& sceneFile, QStringList& problems);

// The series books kept beside `sceneFile` ("Shop series 1", "Shop series
// 2", ...), in order, as the scene's series; none when there are none.
std::vector<SceneState::SeriesBook> SeriesBesideScene(const QString& sceneFile);

}  // namespace vm
