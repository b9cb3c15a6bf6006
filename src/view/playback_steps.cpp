/*
 * Hooks between animation playback and the view: they hand the view's scene, pages or platform to
 * the animation helpers, then draw, clear or repaint through the view. DrawTrackStep draws only
 * for subjects whose step draws the scene, and a timeline scroll scrubs only when it yields a
 * frame.
 */
#include "view/playback_steps.h"

#include "anim/key_editing.h"
#include "platform/gl.h"
#include "platform/view_window.h"
#include "view/gl2avi_view.h"

namespace vm {

void DrawTrackStep(CGL2AviView& view, AnimSubject subject) {
    ApplyTrackPosition(view.scene(), subject);
    if (!StepDrawsScene(subject)) return;
    view.DrawSceneRenderers();
    RefreshAfterStep(view.scene(), view.pages(), subject);
}

void ScrubTo(CGL2AviView& view, AnimSubject page, int frame) {
    ScrubScene(view.scene(), view.pages(), page, frame);
    // A page's scroll arrives outside the view's painting: make its context current.
    ViewWindow* window = view.window();
    if (!window || !window->makeCurrent()) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->invalidate();
}

void OnTimelineScrolled(CGL2AviView& view, AnimSubject page) {
    if (const std::optional<int> frame = TimelineScrolled(view.scene(), view.pages(), page))
        ScrubTo(view, page, *frame);
}

void AskForNewSequence(CGL2AviView& view) {
    // The && means the discard question is asked only after the sequence question returns true,
    // and New runs only when both agree.
    if (AskForNewSequence(view.scene(), view.platform()) && view.ConfirmDiscardChanges()) view.OnNewScene();
}

}  // namespace vm
