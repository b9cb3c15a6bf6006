// The edit path of the view: every change the user makes to the scene, the
// Edit menu's Undo and Redo over it, and what the view knows of the scene's
// file (its name and whether it has unsaved changes).

#include <QFileInfo>

#include "files/scene_document.h"
#include "platform/gl.h"
#include "render/scene_textures.h"
#include "view/gl2avi_view.h"

namespace vm {

void CGL2AviView::EditScene(const QString& stepName, const std::function<void(SceneState&)>& write,
                            const QString& mergeKey) {
    if (m_editDepth > 0) {  // part of the edit that is running
        write(m_scene);
        return;
    }
    ++m_editDepth;
    const bool merging = m_history.merges(mergeKey);
    SceneSnapshot before;
    if (!merging) before = TakeSnapshot(m_scene, m_resources, m_history.latest());
    write(m_scene);
    --m_editDepth;
    if (merging) {
        m_history.updateLatest(TakeSnapshot(m_scene, m_resources, m_history.latest()));
    } else {
        SceneSnapshot after = TakeSnapshot(m_scene, m_resources, &before);
        if (SameContent(before, after)) {
            if (m_pWindow) m_pWindow->invalidate();
            return;
        }
        m_history.push({stepName, mergeKey, std::move(before), std::move(after)});
    }
    if (m_pWindow) m_pWindow->invalidate();
    NotifyEditState();
}

void CGL2AviView::AdjustScene(const std::function<void(SceneState&)>& write) {
    write(m_scene);
    if (m_pWindow) m_pWindow->invalidate();
}

void CGL2AviView::OnEditUndo() {
    if (!m_history.canUndo()) return;
    // What the frame steps settled after the step (loaded images, their
    // sizes) is what a redo gives back.
    m_history.updateLatest(TakeSnapshot(m_scene, m_resources, m_history.latest()));
    ShowSnapshot(m_history.undo());
}

void CGL2AviView::OnEditRedo() {
    if (!m_history.canRedo()) return;
    ShowSnapshot(m_history.redo());
}

void CGL2AviView::ShowSnapshot(const SceneSnapshot& snapshot) {
    // The slots whose image differs load the snapshot's file again, so the
    // picture matches the values.
    if (m_pWindow && m_pWindow->makeCurrent()) {
        for (const auto& [slot, image] : snapshot.images)
            if (m_resources.FileOfSlot(slot) != image.path)
                ReloadSlotImage(m_resources, image.path, const_cast<TextureName*>(slot), image.mipmapped);
    }
    const bool fontChanged = m_scene.m_strFontFace != snapshot.fields->m_strFontFace ||
                             m_scene.m_nFontWeight != snapshot.fields->m_nFontWeight ||
                             m_scene.m_bFontItalic != snapshot.fields->m_bFontItalic ||
                             m_scene.m_fTextStyle != snapshot.fields->m_fTextStyle ||
                             m_scene.m_strText != snapshot.fields->m_strText;
    RestoreSnapshot(snapshot, m_scene);
    if (fontChanged && m_pWindow && m_pWindow->makeCurrent()) RebuildTextGlyphs();
    for (KeyframePage* page : {m_pages.m_pControlsPage, m_pages.m_pTextPage, m_pages.m_pLightingPage,
                               m_pages.m_pPicturePage, m_pages.m_pMultiBookPage})
        if (page) page->refreshFromScene();
    if (m_pages.m_pSideTexturesPage) m_pages.m_pSideTexturesPage->showFaceImages();
    if (m_pages.m_pControlDeck) m_pages.m_pControlDeck->followScene();
    if (m_pWindow) m_pWindow->invalidate();
    NotifyEditState();
}

void CGL2AviView::SceneReplaced(const QString& file) {
    m_history.clear();
    m_strSceneFile = file;
    NotifyEditState();
}

void CGL2AviView::SceneSaved(const QString& file) {
    m_history.markSaved();
    m_strSceneFile = file;
    NotifyEditState();
}

void CGL2AviView::NotifyEditState() {
    if (m_onEditStateChanged) m_onEditStateChanged();
}

bool CGL2AviView::ConfirmDiscardChanges() {
    if (!hasUnsavedChanges()) return true;
    const QString name = m_strSceneFile.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_strSceneFile).fileName();
    const MessageResult answer =
        m_platform.messageBox(QStringLiteral("Save changes to %1?").arg(name), QStringLiteral("Vellumark"),
                              MessageButtons::SaveDiscardCancel, MessageIcon::Question);
    if (answer == MessageResult::Cancel) return false;
    if (answer != MessageResult::Yes) return true;
    // Saved under a name the user chooses: the scene may have come from a
    // preset the program ships.
    const std::optional<QString> chosen = AskSceneFileToSave(m_platform);
    if (!chosen) return false;
    RememberSceneFolder(*chosen);
    return SaveSceneFile(*chosen);
}

}  // namespace vm
