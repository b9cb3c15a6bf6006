/*
 * Keeps the scene's undo history as snapshots. TakeSnapshot copies the scene's fields, reuses the
 * previous snapshot's tracks when their keys match, and records each texture slot's file.
 * SameContent compares two snapshots while ignoring session values. RestoreSnapshot writes a
 * snapshot back but keeps the scene's session values and each track's playback. SceneHistory holds
 * the steps oldest first with a position between them, and adjusts the saved position whenever
 * steps are dropped.
 */
#include "view/scene_edit.h"

#include <algorithm>
#include <set>

namespace vm {

namespace {

// Values that belong to the session rather than to the scene the user edits:
// they keep what they hold now when a step is undone and count for no change.
void copySessionValues(const SceneFields& from, SceneFields& to) {
    to.m_nPresetCount = from.m_nPresetCount;
    std::copy(std::begin(from.m_strPresetNames), std::end(from.m_strPresetNames), std::begin(to.m_strPresetNames));
    to.m_nPresetIndex = from.m_nPresetIndex;
    to.m_nStartPreset = from.m_nStartPreset;
    to.m_strStartFolder = from.m_strStartFolder;
    to.m_nAskNewSequence = from.m_nAskNewSequence;
    to.m_nVideoFormat = from.m_nVideoFormat;
    to.m_fVideoFps = from.m_fVideoFps;
    to.m_nExportTrack = from.m_nExportTrack;
    to.m_fCompressCancelled = from.m_fCompressCancelled;
    // The mouse and the page it drives.
    to.m_fMouseTarget = from.m_fMouseTarget;
    to.m_bDeckOpen = from.m_bDeckOpen;
    to.m_fMouseDX = from.m_fMouseDX;
    to.m_fMouseDY = from.m_fMouseDY;
    to.m_bLButtonDown = from.m_bLButtonDown;
    to.m_bRButtonDown = from.m_bRButtonDown;
    to.m_ptLastMouse[0] = from.m_ptLastMouse[0];
    to.m_ptLastMouse[1] = from.m_ptLastMouse[1];
    // Dialog requests the next prepare step serves: an undone step must not
    // open a file dialog again.
    to.m_fPickMug = from.m_fPickMug;
    std::copy(std::begin(from.m_fPickBookFace), std::end(from.m_fPickBookFace), std::begin(to.m_fPickBookFace));
    std::copy(std::begin(from.m_fPickFace), std::end(from.m_fPickFace), std::begin(to.m_fPickFace));
    to.m_fPickTextTexture = from.m_fPickTextTexture;
    to.m_fPickCDLabel = from.m_fPickCDLabel;
    std::copy(std::begin(from.m_fPickArrayFace), std::end(from.m_fPickArrayFace), std::begin(to.m_fPickArrayFace));
    to.m_fLoadPicture = from.m_fLoadPicture;
}

template <int N>
void copyPlayback(const KeyTrack<N>& from, KeyTrack<N>& to) {
    // Copies only the three members that sameKeys leaves out, so restored keys carry on with the
    // current playing state, position and clipboard.
    to.playing = from.playing;
    to.position = from.position;
    to.clip = from.clip;  // the page's Copy, kept for its Paste
}

void copyPlayback(const SceneTracks& from, SceneTracks& to) {
    copyPlayback(from.m_trackModel, to.m_trackModel);
    copyPlayback(from.m_trackText, to.m_trackText);
    copyPlayback(from.m_trackLight, to.m_trackLight);
    copyPlayback(from.m_trackPicture, to.m_trackPicture);
    copyPlayback(from.m_trackArray, to.m_trackArray);
}

// The keys and what was built from them; not the playback's place.
template <int N>
bool sameKeys(const KeyTrack<N>& a, const KeyTrack<N>& b) {
    // Because position and playing are left out, a snapshot taken while a track plays can still
    // share the previous track copy.
    return a.keyCount == b.keyCount && a.hasSegments == b.hasSegments && a.useBuiltLength == b.useBuiltLength &&
           a.builtLength == b.builtLength && a.length == b.length && a.segment == b.segment &&
           a.segStart == b.segStart && a.segEnd == b.segEnd && a.span == b.span && a.base == b.base &&
           a.cur == b.cur && a.target == b.target && a.prevTarget == b.prevTarget && a.keyFrames == b.keyFrames && a.key == b.key && a.track == b.track;
}

bool sameKeys(const SceneTracks& a, const SceneTracks& b) {
    return sameKeys(a.m_trackModel, b.m_trackModel) && sameKeys(a.m_trackText, b.m_trackText) &&
           sameKeys(a.m_trackLight, b.m_trackLight) && sameKeys(a.m_trackPicture, b.m_trackPicture) &&
           sameKeys(a.m_trackArray, b.m_trackArray) &&
           std::equal(&a.m_fTextUnrecordedKey[0][0], &a.m_fTextUnrecordedKey[0][0] + kTrackFrames * 3,
                      &b.m_fTextUnrecordedKey[0][0]);
}

}  // namespace

SceneSnapshot TakeSnapshot(const SceneState& scene, const GlResources& res, const SceneSnapshot* previous) {
    SceneSnapshot snapshot;
    // Copies only the SceneFields part of the scene; the tracks are handled separately below.
    snapshot.fields = std::make_shared<const SceneFields>(static_cast<const SceneFields&>(scene));
    const auto& tracks = static_cast<const SceneTracks&>(scene);
    // Reusing the same pointer means that trackCopies counts unchanged tracks across steps only
    // once.
    if (previous && previous->tracks && sameKeys(*previous->tracks, tracks))
        snapshot.tracks = previous->tracks;
    else
        snapshot.tracks = std::make_shared<const SceneTracks>(tracks);
    // Slots whose FileOfSlot is empty are left out of the map, so two snapshots that differ only
    // in empty slots compare equal.
    for (const auto& [slot, file] : res.m_slotFiles) {
        const QString path = res.FileOfSlot(slot);
        if (!path.isEmpty()) snapshot.images[slot] = {path, file.mipmapped};
    }
    return snapshot;
}

bool SameContent(const SceneSnapshot& a, const SceneSnapshot& b) {
    if (a.images != b.images) return false;
    // The deep comparison runs only when the two snapshots hold different track pointers.
    if (a.tracks != b.tracks && !sameKeys(*a.tracks, *b.tracks)) return false;
    if (a.fields == b.fields) return true;
    // Gives b's copy a's session values, so a difference in session values alone still counts as
    // the same content.
    auto unified = std::make_unique<SceneFields>(*b.fields);
    copySessionValues(*a.fields, *unified);
    return *unified == *a.fields;
}

void RestoreSnapshot(const SceneSnapshot& snapshot, SceneState& scene) {
    auto fields = std::make_unique<SceneFields>(*snapshot.fields);
    // Taken from the live scene before the assignment below overwrites it.
    copySessionValues(scene, *fields);
    static_cast<SceneFields&>(scene) = *fields;
    // Playback goes on from where it is, over the restored keys.
    SceneTracks& tracks = scene;
    // Saves the live tracks' playback before the snapshot's tracks replace them, so copyPlayback
    // can put it back.
    const auto playback = std::make_unique<SceneTracks>(tracks);
    tracks = *snapshot.tracks;
    copyPlayback(*playback, tracks);
}

const SceneSnapshot* SceneHistory::latest() const {
    // Is null at position 0, even when there are steps that could be redone.
    return m_position > 0 ? &m_steps[size_t(m_position - 1)].after : nullptr;
}

bool SceneHistory::merges(const QString& mergeKey) const {
    // m_position must be at the end: after an undo, the same key starts a new step.
    return m_mergeOpen && !mergeKey.isEmpty() && m_position == int(m_steps.size()) && !m_steps.empty() &&
           m_steps.back().mergeKey == mergeKey;
}

void SceneHistory::push(Step step) {
    m_steps.erase(m_steps.begin() + m_position, m_steps.end());
    // A saved place inside the erased redo tail can no longer be reached. For example, with five
    // steps, saved at 4 and position 2, the saved place becomes -1. A saved place equal to the
    // position is kept.
    if (m_savedPosition > m_position) m_savedPosition = -1;
    m_steps.push_back(std::move(step));
    while (m_steps.size() > 1 && (int(m_steps.size()) > kMaxSteps || trackCopies() > kMaxTrackCopies)) dropOldest();
    m_position = int(m_steps.size());
    m_mergeOpen = true;
}

int SceneHistory::trackCopies() const {
    // Counts distinct pointers, so tracks shared between before and after snapshots count as one
    // copy.
    std::set<const SceneTracks*> copies;
    for (const Step& step : m_steps) {
        copies.insert(step.before.tracks.get());
        copies.insert(step.after.tracks.get());
    }
    return int(copies.size());
}

void SceneHistory::dropOldest() {
    m_steps.erase(m_steps.begin());
    // Shifts the saved place down by one: 3 becomes 2. A saved place of 0 referred to the state
    // before the dropped step, so it becomes -1, and -1 stays -1.
    m_savedPosition = m_savedPosition > 0 ? m_savedPosition - 1 : -1;
}

void SceneHistory::updateLatest(SceneSnapshot after) {
    // At position 0 there is no step to update, so the snapshot is discarded.
    if (m_position > 0) m_steps[size_t(m_position - 1)].after = std::move(after);
}

const SceneSnapshot& SceneHistory::undo() {
    m_mergeOpen = false;
    // Only valid when canUndo() is true; there is no bounds check.
    return m_steps[size_t(--m_position)].before;
}

const SceneSnapshot& SceneHistory::redo() {
    m_mergeOpen = false;
    // Only valid when canRedo() is true.
    return m_steps[size_t(m_position++)].after;
}

void SceneHistory::clear() {
    m_steps.clear();
    // Setting the saved place to 0 makes the current scene count as unchanged.
    m_position = m_savedPosition = 0;
    m_mergeOpen = false;
}

}  // namespace vm
