// Where the program finds its data: installed (share/vellumark beside bin),
// and in the build folder (beside the executable).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "assets/program_folder.h"

using namespace vm;

TEST(DataFolder, FoundFromAnInstallPrefixAndFromTheBuildFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir r(root.path());
    // An installed tree, a build folder, and a bin folder with an empty share
    // folder beside it (a prefix holding other programs only).
    for (const char* folder : {"usr/bin", "usr/share/vellumark/Models", "build/bin/Models", "opt/bin",
                               "opt/share/vellumark"})
        ASSERT_TRUE(r.mkpath(folder));
    const struct {
        const char* executable;
        const char* data;
    } cases[] = {{"usr/bin", "usr/share/vellumark"}, {"build/bin", "build/bin"}, {"opt/bin", "opt/bin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(DataFolderFor(r.filePath(c.executable)), QDir::cleanPath(r.filePath(c.data)));
    }
    // A path with a trailing "/" or "." still names the same folder.
    EXPECT_EQ(DataFolderFor(r.filePath("usr/bin/.")), QDir::cleanPath(r.filePath("usr/share/vellumark")));
}

TEST(DataFolder, TheTestsRunFromTheBuildFolderWithItsArtwork) {
    // The build's own executables find the artwork assetgen drew beside them.
    EXPECT_EQ(ProgramFolder(), QDir::cleanPath(ExecutableFolder()));
    EXPECT_TRUE(QDir(ProgramFolder()).exists("Models"));
    EXPECT_TRUE(QDir(ProgramFolder()).exists("Help/index.html"));
    for (const int size : {16, 48, 256})
        EXPECT_TRUE(QDir(ProgramFolder()).exists(QStringLiteral("Icons/%1x%1/vellumark.png").arg(size))) << size;
}
