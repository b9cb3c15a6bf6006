/*
 * Tests the preset list. ScanPresetFolder filters a folder's file names and stops at a capacity.
 * StartPresetIndex turns a random number into a start entry. The merged list puts the user's
 * presets beside the shipped ones, and a user file with a shipped name is listed once; PresetPath
 * then resolves that name to the user folder. The user-preset test points XDG_DATA_HOME at a
 * temporary folder through UserDataHome, so the real user data folder is never written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <set>

#include "files/presets.h"

using namespace vm;

namespace {

// Creates an empty file at path. The ASSERT returns only from this helper, so a failed open marks
// the test failed while the caller goes on.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(PresetScan, OnlyNamesEndingInVlmkAfterTheirFirstPointAreListed) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Of these names only "a.VLMK" is expected to be listed. The match is case-sensitive.
    // "x.y.VLMK" fails because the text after its first point is "y.VLMK", and "d.VLMKX" has more
    // after the extension.
    for (const char* name : {"a.VLMK", "b.vlmk", "c.txt", "x.y.VLMK", "noextension", "d.VLMKX", "e.Vlmk"})
        touch(folder.filePath(name));
    // A folder with a matching name must be left out, so only files count.
    QDir(folder.path()).mkdir("folder.VLMK");
    EXPECT_EQ(ScanPresetFolder(folder.path(), 1023), QStringList{"a.VLMK"});
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ScanPresetFolder(folder.filePath("missing"), 1023).isEmpty());
}

TEST(PresetScan, TheListStopsAtItsCapacity) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Names are zero-padded to four digits, so name order matches number order. The 1030 files
    // exceed the capacity of 1023 by seven.
    for (int i = 0; i < 1030; ++i) touch(folder.filePath(QStringLiteral("p%1.VLMK").arg(i, 4, 10, QChar(u'0'))));
    const QStringList names = ScanPresetFolder(folder.path(), 1023);
    ASSERT_EQ(names.size(), 1023);
    EXPECT_EQ(names.front(), "p0000.VLMK");
}

TEST(PresetScan, EveryPresetCanBeTheStartPresetTheLastIncluded) {
    // Entries count "Nothing Selected" too: four entries are three presets.
    std::set<int> chosen;
    // Fifty random values must reach every preset entry 1 to 3 and never entry 0.
    for (unsigned random = 0; random < 50; ++random) chosen.insert(StartPresetIndex(4, random));
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(StartPresetIndex(2, 12345), 1);
    EXPECT_EQ(StartPresetIndex(1, 7), 0);  // no preset: nothing to open
    EXPECT_EQ(StartPresetIndex(0, 7), 0);
    // With 1024 entries the index is 1 + random % 1023. For 0xFFFFFFFF the remainder is 3, giving
    // entry 4, and entry 0 is never chosen.
    EXPECT_EQ(StartPresetIndex(1024, 0xFFFFFFFFu), 1 + int(0xFFFFFFFFu % 1023u));
}

namespace {

// The user's data folder of a test: XDG_DATA_HOME points into a temporary folder.
class UserDataHome {
public:
    // Saves the old XDG_DATA_HOME before pointing it at the temporary folder, and the destructor
    // puts it back.
    UserDataHome() : m_old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit()); }
    ~UserDataHome() { qputenv("XDG_DATA_HOME", m_old); }

private:
    // Declared before m_old and so built first, which means its path is ready when the constructor
    // body runs.
    QTemporaryDir m_home;
    QByteArray m_old;
};

}  // namespace

TEST(UserPresets, AreListedBesideTheShippedOnesAndWinOverOneOfTheSameName) {
    UserDataHome home;
    const QStringList shipped = ScanPresetFolder(PresetFolder(), 1023);
    // At least two shipped presets are needed, so the first can be shadowed by a user copy while
    // the last is not.
    ASSERT_GE(shipped.size(), 2) << "the build's presets";
    EXPECT_TRUE(UserPresetFolder().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    ASSERT_TRUE(QDir().mkpath(UserPresetFolder()));
    touch(UserPresetFolder() + "/My Own.VLMK");
    // Reuses a shipped name in the user folder. The list must still hold that name once, and
    // PresetPath must pick the user's copy.
    touch(UserPresetFolder() + u'/' + shipped.first());

    auto scene = std::make_unique<SceneState>();
    const int entries = ListPresets(*scene);
    const QStringList listed = PresetListEntries(*scene);
    EXPECT_EQ(entries, shipped.size() + 2);  // "Nothing Selected" and the user's own
    EXPECT_EQ(listed.count("My Own.VLMK"), 1);
    EXPECT_EQ(listed.count(shipped.first()), 1);
    // Entry 0 is "Nothing Selected", so only the entries after it are checked for order.
    EXPECT_TRUE(std::is_sorted(listed.begin() + 1, listed.end()));

    EXPECT_EQ(PresetPath(shipped.first()), UserPresetFolder() + u'/' + shipped.first());
    EXPECT_EQ(PresetPath(shipped.last()), PresetFolder() + u'/' + shipped.last());
    EXPECT_EQ(PresetPath("My Own.VLMK"), UserPresetFolder() + "/My Own.VLMK");
    // The list's capacity counts both folders.
    EXPECT_EQ(MergePresetNames({"b", "a"}, {"c", "a"}, 2), (QStringList{"a", "b"}));
}
