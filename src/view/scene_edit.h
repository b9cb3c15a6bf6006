#pragma once
// The undo history of the scene. Every change the user makes goes through
// CGL2AviView::EditScene (gl2avi_view.h), which records it here as a named
// step: the scene before and after it, with the file of each texture slot, so
// that Undo and Redo give back exactly the scene and the picture of either
// side. The snapshots share their key tracks while those stay the same.

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "render/gl_resources.h"
#include "scene/scene_state.h"

namespace vm {

struct SceneSnapshot {
    std::shared_ptr<const SceneFields> fields;
    std::shared_ptr<const SceneTracks> tracks;
    // The file each texture slot's image came from (slots with none are left out).
    struct Image {
        QString path;
        bool mipmapped = false;
        bool operator==(const Image&) const = default;
    };
    std::map<const TextureName*, Image> images;
};

// A snapshot of `scene` and the slot files of `res`. It shares the tracks of
// `previous` (when given) if the keys are the same.
SceneSnapshot TakeSnapshot(const SceneState& scene, const GlResources& res, const SceneSnapshot* previous = nullptr);

// Whether two snapshots hold the same scene as far as the user can tell: the
// session values (below) are not compared.
bool SameContent(const SceneSnapshot& a, const SceneSnapshot& b);

// Puts the snapshot's values into `scene`, keeping the scene's session values:
// the preset list, the program settings read at start-up, the mouse, which
// page drives the mouse, the pending dialog requests, and each track's
// playback (playing and position) and copied key.
void RestoreSnapshot(const SceneSnapshot& snapshot, SceneState& scene);

// The named steps, oldest first, and the place between them the scene is at.
class SceneHistory {
public:
    struct Step {
        QString name;
        QString mergeKey;
        SceneSnapshot before, after;
    };
    static constexpr int kMaxSteps = 100;
    // Key tracks are megabytes: beyond this many different copies of them
    // the oldest steps go too.
    static constexpr int kMaxTrackCopies = 24;

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < int(m_steps.size()); }
    // The names the Edit menu shows ("Rotate", "Front Image").
    QString undoName() const { return canUndo() ? m_steps[size_t(m_position - 1)].name : QString(); }
    QString redoName() const { return canRedo() ? m_steps[size_t(m_position)].name : QString(); }
    int stepCount() const { return int(m_steps.size()); }

    // The latest snapshot the history knows of the current scene (the last
    // step's after), or null.
    const SceneSnapshot* latest() const;
    // Whether an edit under `mergeKey` joins the last step: the same key, no
    // undo or other step since, and the merge not closed.
    bool merges(const QString& mergeKey) const;
    // A new step after the current place (the steps that could be redone are
    // dropped; beyond kMaxSteps or kMaxTrackCopies the oldest go).
    void push(Step step);
    // The last step's after, for a merged edit or the values the frame steps
    // settled since.
    void updateLatest(SceneSnapshot after);
    // Ends merging: the next edit starts a step even under the same key.
    void closeMerge() { m_mergeOpen = false; }

    // Moves one step back (forth) and returns the snapshot to restore.
    const SceneSnapshot& undo();
    const SceneSnapshot& redo();

    // Forgets every step; the scene as it is counts as saved.
    void clear();
    // The scene as it is now is the one in its file.
    void markSaved() { m_savedPosition = m_position; }
    // Whether the place differs from the saved one (a saved place whose
    // steps were dropped can never be reached again).
    bool changedSinceSave() const { return m_savedPosition != m_position; }

private:
    int trackCopies() const;
    void dropOldest();

    std::vector<Step> m_steps;
    int m_position = 0;
    int m_savedPosition = 0;  // -1: the saved scene is no longer in the history
    bool m_mergeOpen = false;
};

}  // namespace vm
