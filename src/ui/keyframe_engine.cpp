/*
 * Lists the frames at which one animation subject's track holds keys. Array, and any value the
 * switch doesn't list, falls through to the array track.
 */
#include "ui/keyframe_engine.h"

#include "scene/scene_state.h"

namespace vm {

namespace {

template <int N>
QList<int> keyFrames(const KeyTrack<N>& track) {
    QList<int> frames;
    // Reads slots 1 through keyCount, never slot 0, and stops before kTrackFrames.
    for (int k = 1; k <= track.keyCount && k < kTrackFrames; ++k) frames << track.keyFrames[size_t(k)];
    return frames;
}

}  // namespace

QList<int> TrackKeyFrames(const SceneState& scene, AnimSubject subject) {
    switch (subject) {
        case AnimSubject::Model: return keyFrames(scene.m_trackModel);
        case AnimSubject::Text: return keyFrames(scene.m_trackText);
        case AnimSubject::Light: return keyFrames(scene.m_trackLight);
        case AnimSubject::Picture: return keyFrames(scene.m_trackPicture);
        case AnimSubject::Array: break;
    }
    return keyFrames(scene.m_trackArray);
}

}  // namespace vm
