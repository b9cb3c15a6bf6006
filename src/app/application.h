#pragma once
// CGL2AviApp: starts the program and keeps the view redrawing whenever the
// event loop has nothing else to do.

#include <QIcon>
#include <QObject>
#include <QTimer>
#include <memory>

#include "ui/qt_platform.h"

namespace vm {

class CGL2AviView;
class CMainFrame;
class GLViewWidget;
class CrashRecovery;

class CGL2AviApp : public QObject {
    Q_OBJECT
public:
    CGL2AviApp();
    ~CGL2AviApp() override;

    // The instance initialisation: settings key, document, frame and view,
    // then the main window is shown. False when the view's OpenGL context
    // could not be created (the user has been told).
    bool InitInstance();
    // What the desktop program does after InitInstance, beyond what tests of
    // the window need: opens the scene file named on the command line (if
    // any), offers a scene left by a crash and keeps its own recovery copy.
    // `sceneFile` is empty when none was named. False when the named file
    // could not be opened (the user has been told).
    bool StartSession(const QString& sceneFile, const QString& recoveryFolder);
    // Whether the start-up opens a preset at random: not when a file was named.
    void setStartWithPreset(bool on) { m_startWithPreset = on; }

    CrashRecovery* recovery() const { return m_recovery.get(); }

    CMainFrame* mainFrame() const { return m_frame.get(); }
    CGL2AviView* view() const { return m_view.get(); }
    QtPlatform& platform() { return m_platform; }

    static const char* const kCreateFailedText;

private:
    QtPlatform m_platform;
    std::unique_ptr<CGL2AviView> m_view;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CrashRecovery> m_recovery;
    bool m_startWithPreset = true;
};

// The program's icon in the sizes drawn for it.
QIcon ProgramIcon();

// Sets the organisation and application names under which settings live.
void SetSettingsKey();

}  // namespace vm
