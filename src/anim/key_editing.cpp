/*
 * Turns the keyframe page's commands into edits of a scene's key tracks: adding, copying, pasting
 * and clearing keys, setting the frame count and redrawing the page's tick marks. Each command
 * reads the clamped timeline position and reaches the subject's track through VisitSubject, which
 * hands a generic lambda the track and its value pointers. Frame 0 holds the track's base pose,
 * while later keys live in a 1-based keyFrames list of keyCount entries kept in frame order.
 * CopyKey fills the track's clip and sets m_bKeyCopied, which PasteKey requires before it records
 * that clip.
 */
#include "anim/key_editing.h"

#include "platform/settings_keys.h"
#include "anim/build_track.h"
#include "platform/platform.h"

namespace vm {

namespace {

// ResetSubject zeroes this base value together with the scene field, so the stored frame-0 value
// agrees with the reset scene.
constexpr int kTextFadeValue = 27;  // m_fTextFade in the text track

// Only light, picture and array tracks have AddKey store the frame of the newest key in their
// position field; model and text tracks are left as they are.
bool RecordsTrackPosition(AnimSubject subject) {
    return subject == AnimSubject::Light || subject == AnimSubject::Picture || subject == AnimSubject::Array;
}

// Stores `values` as the key at frame p, keeping the keys in frame order.
template <int N>
void RecordKey(KeyTrack<N>& t, int p, const decltype(KeyTrack<N>::base)& values, KeyframePage& page) {
    // Frame 0 is not a key in keyFrames: it overwrites the base pose and the first column of the
    // built track, adds no tick and leaves keyCount unchanged.
    if (p == 0) {
        t.base = values;
        for (int v = 0; v < N; ++v) t.track[v][0] = values[v];
        return;
    }
    // The values are stored by frame before the list is searched, so a key at an existing frame
    // simply overwrites its old values.
    for (int v = 0; v < N; ++v) t.key[v][p] = values[v];

    // keyFrames is 1-based, and the scan stops at the first slot whose frame is not below p. For
    // example, with keys at 10 and 40 (keyCount 2) and p 25, it stops at 2.
    int at = 1;
    while (at <= t.keyCount && t.keyFrames[at] < p) ++at;
    // The frame is already a key: the list, ticks and count stay, and only the track is rebuilt
    // from the new values.
    if (at <= t.keyCount && t.keyFrames[at] == p) {
        RebuildTrack(t);  // a new pose for an existing key
        return;
    }
    // Distinct frames 1..9999 always fit in keyFrames.
    for (int i = t.keyCount; i >= at; --i) t.keyFrames[i + 1] = t.keyFrames[i];
    // The loop above moved the entries from `at` onwards up one place. In the example, 40 moves to
    // slot 3, 25 fills slot 2 and keyCount becomes 3.
    t.keyFrames[at] = p;
    t.keyCount += 1;
    page.addTick(p);
    page.setKeysDisplay(t.keyCount);
    // A key appended after all the others goes through BuildTrack, and one inserted before an
    // existing key goes through RebuildTrack.
    if (at == t.keyCount)
        BuildTrack(t);
    else
        RebuildTrack(t);
}

// Reads each of the N scene values named by `pointers` through ReadSceneValue, in order. AddKey
// records this array as the pose.
template <int N, typename Values>
std::array<float, N> CurrentValues(const SceneState& s, const Values& pointers) {
    std::array<float, N> values{};
    for (int v = 0; v < N; ++v) values[v] = ReadSceneValue(s, pointers[v]);
    return values;
}

// Puts the subject's scene fields back to their start values before ClearAll erases its keys. The
// array subject has no fields here, and every subject ends with the page's mode controls reset.
void ResetSubject(SceneState& s, AnimSubject subject, KeyframePage& page) {
    switch (subject) {
        case AnimSubject::Model:
            s.m_fMoveMode = s.m_fControlsMode = 0;
            s.m_fMugTintMode = 0;
            s.m_fLighting = 0;
            // This is the same value AddKey sets for a model key, with the movement sliders
            // enabled alongside it.
            s.m_nSequenceStarted = 2;
            page.enableMovementSliders();
            break;
        case AnimSubject::Light:
            s.m_fSpotPos[0] = 1;
            s.m_fSpotPos[1] = 1;
            s.m_fSpotPos[2] = 10;
            break;
        case AnimSubject::Picture:
            for (float& r : s.m_fPicRot) r = 0;
            break;
        case AnimSubject::Text:
            for (float& r : s.m_fTextRot) r = 0;
            for (float& p : s.m_fTextPos) p = 0;
            s.m_fTextFade = 0;
            s.m_fTextLights = s.m_fTextLightsCount = 0;
            s.m_trackText.base[kTextFadeValue] = 0;
            break;
        case AnimSubject::Array: break;
    }
    page.resetModeControls();
}

}  // namespace

// Records the subject's current scene values as a key at the clamped timeline frame, with
// useBuiltLength cleared first. The page's data is refreshed once the visit ends.
void AddKey(SceneState& scene, AnimSubject subject, KeyframePage& page) {
    const int p = ClampFrame(page.timelinePosition());
    VisitSubject(scene, subject, [&](auto& track, const auto& pointers) {
        // N comes from the track type the visitor hands over, so CurrentValues and RecordKey get
        // the array size at compile time.
        constexpr int N = std::decay_t<decltype(track)>::kValues;
        track.useBuiltLength = 0;
        if (subject == AnimSubject::Model) {
            page.enableMovementSliders();
            scene.m_nSequenceStarted = 2;
        }
        if (RecordsTrackPosition(subject)) track.position = p;
        RecordKey(track, p, CurrentValues<N>(scene, pointers), page);
    });
    page.updateData();
}

// Sets m_bKeyCopied first, so that a later PasteKey goes ahead. Nothing shown here clears the flag
// again.
void CopyKey(SceneState& scene, AnimSubject subject, KeyframePage& page) {
    const int p = ClampFrame(page.timelinePosition());
    page.m_bKeyCopied = 1;
    VisitSubject(scene, subject, [&](auto& track, const auto&) {
        constexpr int N = std::decay_t<decltype(track)>::kValues;
        // At frame 0, or when the track has no segments, the base pose is copied. Otherwise the
        // built track's column at p is copied, which may be an in-between pose rather than a key.
        for (int v = 0; v < N; ++v) track.clip[v] = p != 0 && track.hasSegments ? track.track[v][p] : track.base[v];
    });
}

// Without a copied key it only shows an information box. Otherwise it records the clip at the
// clamped frame as AddKey would, without the position and model steps.
void PasteKey(SceneState& scene, Platform& platform, AnimSubject subject, KeyframePage& page) {
    if (!page.m_bKeyCopied) {
        platform.messageBox("Please Copy a Keyframe. There's currently nothing to Paste.", "Vellumark",
                            MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const int p = ClampFrame(page.timelinePosition());
    VisitSubject(scene, subject, [&](auto& track, const auto&) {
        track.useBuiltLength = 0;
        RecordKey(track, p, track.clip, page);
        // Every key, the pasted one included, is in order.
        SortKeyFrames(track.keyFrames.data(), track.keyCount + 1);
    });
    page.updateData();
}

// Erases all the subject's keys. A model also gets its rotation, position and size reset, and an
// array gets its count set to 5.
void ClearTrack(SceneState& s, AnimSubject subject) {
    VisitSubject(s, subject, [&](auto& track, const auto&) { EraseKeys(track); });
    if (subject == AnimSubject::Model) {
        s.m_fRotX = 30;
        s.m_fRotY = 30;
        s.m_fRotZ = 0;
        s.m_fPosX = s.m_fPosY = s.m_fPosZ = 0;
        s.m_fSize[0] = 0;
        s.m_fSize[1] = 14;
        s.m_fSize[2] = -41;
        // The pose values and the tilt: the first seven values and the last.
        const auto values = ModelTrackValues(s);
        // ModelTrackValues is read after the fields above are set, so each listed index gets the
        // reset value in both base and frame 0 of the built track.
        for (int v : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12}) s.m_trackModel.base[v] = s.m_trackModel.track[v][0] = *values[v];
    }
    if (subject == AnimSubject::Array) s.m_nArrayCount = 5;
}

// The order matters: ResetSubject sets the scene fields before ClearTrack copies the model's reset
// pose into the track. After that the strip is emptied and the timeline goes back to frame 0, with
// 300 frames.
void ClearAll(SceneState& s, AnimSubject subject, KeyframePage& page) {
    s.m_nFrameCount = 300;
    page.setFrameCountDisplay(300);
    page.setTimelineRange(300);
    ResetSubject(s, subject, page);
    ClearTrack(s, subject);
    page.clearTicks();
    page.setKeysDisplay(0);
    page.setFrameDisplay(0);
    page.setTimelinePosition(0);
    VisitSubject(s, subject, [&](auto& track, const auto&) {
        track.segment = 0;
        track.useBuiltLength = 0;
    });
    if (subject == AnimSubject::Model) page.refreshFromScene();
    if (subject == AnimSubject::Array) {
        // ClearTrack has just set m_nArrayCount to 5, so both the base and frame 0 of the array
        // track get 5.
        s.m_trackArray.base[kArrayTrackBookCount] = float(s.m_nArrayCount);
        s.m_trackArray.track[kArrayTrackBookCount][0] = float(s.m_nArrayCount);
    }
}

// Exchange sort into ascending order over list[0..count-1], in O(count²) steps. A count of 0 or 1
// leaves the list as it is.
void SortKeyFrames(int* list, int count) {
    for (int i = 0; i < count - 1; ++i)
        for (int j = i + 1; j < count; ++j)
            if (list[j] < list[i]) std::swap(list[i], list[j]);
}

// The count is clamped to 1..kTrackFrames, so 0 becomes 1. The timeline's range is further capped
// at kMaxFrame.
void SetFrameCount(SceneState& s, AnimSubject subject, KeyframePage& page, int count) {
    s.m_nFrameCount = std::clamp(count, 1, kTrackFrames);
    page.setFrameCountDisplay(s.m_nFrameCount);
    page.setTimelineRange(std::min(s.m_nFrameCount, kMaxFrame));
    RebuildTicks(s, subject, page);
}

// Shows the scene's frame count and ticks as they stand, without changing the count.
void InitKeyframeStrip(SceneState& s, AnimSubject subject, KeyframePage& page) {
    page.setFrameCountDisplay(s.m_nFrameCount);
    page.setTimelineRange(std::min(s.m_nFrameCount, kMaxFrame));
    RebuildTicks(s, subject, page);
}

// Adds one tick for each of keyFrames[1..keyCount]. The key count shown ends at keyCount, or 0 for
// a track without keys.
void RebuildTicks(SceneState& s, AnimSubject subject, KeyframePage& page) {
    page.clearTicks();
    VisitSubject(s, subject, [&](auto& track, const auto&) {
        for (int k = 1; k <= track.keyCount; ++k) {
            page.addTick(track.keyFrames[k]);
            page.setKeysDisplay(k);
        }
        if (track.keyCount == 0) page.setKeysDisplay(0);
    });
}

// Once m_nAskNewSequence is above 1, it returns false without asking. Ticking "do not ask" stores
// 2 in the scene and the profile whatever the answer, and only Yes returns true.
bool AskForNewSequence(SceneState& s, Platform& platform) {
    if (s.m_nAskNewSequence > 1) return false;
    const QuestionAnswer answer = platform.askWithDontAskAgain(
        "Would you like to create a new sequence?", "Do you want to create a new Sequence?", "Do not ask me again.");
    if (answer.dontAskAgain) {
        s.m_nAskNewSequence = 2;
        platform.writeProfileInt(kAskNewSequenceSetting.section, kAskNewSequenceSetting.entry, 2);
    }
    return answer.result == MessageResult::Yes;
}

}  // namespace vm
