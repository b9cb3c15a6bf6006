#include <csignal>

#include <QApplication>
#include <QFileInfo>
#include <QUrl>
#include <QSurfaceFormat>

#include "app/application.h"
#include "app/crash_recovery.h"
#include "app/gl_view_widget.h"

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (and be reported) instead of
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The surface format must be the default before the application exists.
    QSurfaceFormat::setDefaultFormat(vm::ViewSurfaceFormat(4));
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("vellumark"));
    QApplication::setWindowIcon(vm::ProgramIcon());
    // `vellumark scene.VLMK` opens the scene instead of a preset.
    const QStringList arguments = application.arguments().mid(1);
    QString sceneFile = arguments.value(0);
    if (sceneFile.startsWith(QLatin1String("file:"))) sceneFile = QUrl(sceneFile).toLocalFile();
    // The program's folder becomes current while it starts: the name is taken now.
    if (!sceneFile.isEmpty()) sceneFile = QFileInfo(sceneFile).absoluteFilePath();
    vm::CGL2AviApp app;
    app.setStartWithPreset(sceneFile.isEmpty());
    if (!app.InitInstance()) return 1;
    app.StartSession(sceneFile, vm::RecoveryFolder());
    return application.exec();
}
