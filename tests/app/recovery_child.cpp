// A running instance for the recovery tests: keeps a recovery copy of a scene
// turned by argv[2] degrees in the folder argv[1], says "ready" and waits to
// be killed.

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "app/crash_recovery.h"
#include "files/scene_file.h"
#include "scene/scene_state.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) return 2;
    vm::RecoveryStore store(QString::fromLocal8Bit(argv[1]));
    auto scene = std::make_unique<vm::SceneState>();
    vm::ApplyNewSceneValues(*scene);
    scene->m_fRotY = float(std::atof(argv[2]));
    if (!store.write(vm::EncodeSceneFile(*scene, {320, 240}))) return 1;
    std::puts("ready");
    std::fflush(stdout);
    for (;;) pause();
}
