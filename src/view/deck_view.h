#pragma once
// DeckView: what the Control Deck's pages reach of the view. The scene is
// read-only here; a page changes it only through Edit, which records the
// change as an undo step, repaints and marks the scene changed, or through
// Adjust for what is no change of the scene (the page's mode, a request the
// next prepare step serves). Scrubbing and playback go through their own calls.

#include <QString>
#include <functional>

#include "anim/subjects.h"
#include "view/dress_cover.h"
#include "view/gl2avi_view.h"
#include "view/playback_steps.h"
#include "view/scene_file_commands.h"
#include "view/texture_pick.h"

namespace vm {

class DeckView {
public:
    DeckView(CGL2AviView& view) : m_view(view) {}  // NOLINT: every page is given the view

    const SceneState& scene() const { return m_view.scene(); }
    // `step` names the undo step ("Rotate"); edits under the same
    // `mergeKey` in a row (one slider's moves) are one step.
    void Edit(const QString& step, const std::function<void(SceneState&)>& write, const QString& mergeKey = {}) {
        m_view.EditScene(step, write, mergeKey);
    }
    void Adjust(const std::function<void(SceneState&)>& write) { m_view.AdjustScene(write); }
    void EndMerge() { m_view.EndEditMerge(); }

    DeckPages& pages() const { return m_view.pages(); }
    Platform& platform() const { return m_view.platform(); }
    ViewWindow* window() const { return m_view.window(); }
    GlResources& resources() const { return m_view.resources(); }
    void RebuildTextGlyphs() const { m_view.RebuildTextGlyphs(); }
    void OnPackageChosen() const { m_view.OnPackageChosen(); }
    void ShowStatus(const QString& text) const { m_view.ShowStatus(text); }

    // The timeline and playback show the tracks: no edits.
    void TimelineScrolled(AnimSubject subject) const { OnTimelineScrolled(m_view, subject); }
    void Play(AnimSubject subject) const { StartPlayback(m_view.scene(), subject); }
    void AskForNewSequence() const { vm::AskForNewSequence(m_view); }

    // Commands of the view the pages offer.
    bool LoadPreset(int index) const { return vm::LoadPreset(m_view, index); }
    bool AddToPresets() const { return vm::AddToPresets(m_view); }
    QString RequestFacePick(int face) const { return RequestPackageFacePick(m_view, face); }
    void ResetFaceColour(int face) const { vm::ResetFaceColour(m_view, face); }
    bool ChooseFaceColour(int face) const { return vm::ChooseFaceColour(m_view, face); }
    void BrowseArrayFaces() const { vm::BrowseArrayFaces(m_view); }
    // A book dressed from its full-wrap cover, a series line-up (inside an Edit).
    QString DressBookWithCover(CoverPackage package, const cover::CoverFiles& files) const {
        return vm::DressBookWithCover(m_view, package, files);
    }
    QString LineUpSeries(const std::vector<cover::CoverFiles>& books) const { return vm::LineUpSeries(m_view, books); }
    void ClearSeries() const { vm::ClearSeries(m_view); }

private:
    CGL2AviView& m_view;
};

}  // namespace vm
