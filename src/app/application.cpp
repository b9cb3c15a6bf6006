#include "app/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QStatusBar>

#include "app/crash_recovery.h"
#include "app/gl_view_widget.h"
#include "app/main_frame.h"
#include "assets/program_folder.h"
#include "ui/control_deck.h"
#include "view/export_commands.h"
#include "view/gl2avi_view.h"

namespace vm {

const char* const CGL2AviApp::kCreateFailedText = "Failed to create empty document.";

void SetSettingsKey() {
    QCoreApplication::setOrganizationName("Local AppWizard-Generated Applications");
    QCoreApplication::setApplicationName("Vellumark");
}

// The window draws only when something changed (GLViewWidget schedules its
// own frames), so the idle program uses no processor time.
CGL2AviApp::CGL2AviApp() = default;

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral("%1/Icons/%2x%2/vellumark.png").arg(ProgramFolder()).arg(size), QSize(size, size));
    return icon;
}

CGL2AviApp::~CGL2AviApp() {
    m_recovery.reset();  // a clean end: the recovery copy goes
    if (m_view && m_view->pages().m_pControlDeck)
        delete static_cast<CMySheet*>(m_view->pages().m_pControlDeck);
    m_frame.reset();  // destroys the view widget, which releases the context
    m_view.reset();
}

bool CGL2AviApp::InitInstance() {
    SetSettingsKey();
    m_view = std::make_unique<CGL2AviView>(m_platform);
    m_view->m_bStartWithPreset = m_startWithPreset;
    m_frame = std::make_unique<CMainFrame>(*m_view, m_platform);
    m_platform.setMainWindow(m_frame.get());
    m_frame->onControlDeck = [this] {
        OnControlDeck(
            *m_view, [this] { m_frame->routeCommand(32771); },
            [this](const QString& text) { m_frame->statusBar()->showMessage(text, 8000); });
    };
    m_frame->onGenerateAvi = [this] {
        // A long export: the scene is kept safe before it starts.
        if (m_recovery) m_recovery->saveNow();
        GenerateVideo(*m_view);
    };
    m_frame->setWindowIcon(ProgramIcon());
    m_platform.setResizeHandler([this](int w, int h) { m_frame->resizeViewTo(w, h); });

    GLViewWidget* widget = m_frame->viewWidget();
    bool created = false, answered = false;
    connect(widget, &GLViewWidget::contextCreated, this, [&](bool ok) {
        created = ok;
        answered = true;
    });
    m_frame->show();
    // The widget creates its context when it is first shown.
    for (int i = 0; i < 200 && !answered; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!created || widget->contextFailed() || !widget->context()) {
        m_frame->hide();
        m_platform.setMainWindow(nullptr);
        m_platform.messageBox(kCreateFailedText, "Vellumark", MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    return true;
}

bool CGL2AviApp::StartSession(const QString& sceneFile, const QString& recoveryFolder) {
    m_recovery = std::make_unique<CrashRecovery>(*m_view, m_platform, recoveryFolder);
    m_view->m_sceneDocument = [this](CGL2AviView::SceneDocument what, const QString& path) {
        if (what != CGL2AviView::SceneDocument::New) m_frame->recentFiles().add(path);
        m_recovery->markUnchanged();
    };
    bool opened = true;
    if (!sceneFile.isEmpty()) opened = m_frame->openScene(sceneFile);
    // The start scene (a preset, New or the named file) is no change of the user's.
    m_recovery->markUnchanged();
    m_recovery->offerAbandoned();
    return opened;
}

}  // namespace vm
