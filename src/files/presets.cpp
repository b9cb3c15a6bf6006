/*
 * Gathers the preset scene files of the shipped and the user's Sequences folders into the scene's
 * name list, with entry 0 always "Nothing Selected", and turns a listed name into the path to
 * open, preferring the user's file of that name. ListPresets fills m_strPresetNames and
 * m_nPresetCount, which ChooseStartPreset and ChoosePreset both read, so the list must be built
 * before an index is chosen. At start-up ChooseStartPreset picks the index and SettleStartPreset
 * follows the open attempt to record the start folder and the current preset.
 */
#include "files/presets.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <ctime>
#include <cstdlib>

#include "assets/program_folder.h"
#include "files/scene_document.h"
#include "platform/platform.h"

namespace vm {

QString PresetFolder() { return ProgramFolder() + QStringLiteral("/Sequences"); }

QString UserPresetFolder() { return UserDataFolder() + QStringLiteral("/Sequences"); }

QString PresetPath(const QString& name) {
    const QString own = UserPresetFolder() + u'/' + name;
    return QFileInfo(own).isFile() ? own : PresetFolder() + u'/' + name;
}

QStringList MergePresetNames(const QStringList& shipped, const QStringList& user, int limit) {
    QStringList names = shipped + user;
    names.sort();
    names.removeDuplicates();
    // Sorting before removeDuplicates gives name order with a name found in both folders listed
    // once; PresetPath later picks the user's copy. A negative limit yields an empty list.
    return names.mid(0, std::max(limit, 0));
}

bool IsPresetFileName(const QString& name) {
    const qsizetype dot = name.indexOf(u'.');
    // Only the text after the first point counts and the match is case-sensitive: "a.b.VLMK" and
    // "a.vlmk" are not listed.
    return dot >= 0 && QStringView(name).mid(dot + 1) == QLatin1String("VLMK");
}

QStringList ScanPresetFolder(const QString& folder, int limit) {
    // Name order, so the list reads the same on every machine.
    QStringList presets;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // The limit counts accepted presets of this folder only; merging applies it again.
        if (presets.size() >= limit) break;
        if (IsPresetFileName(name)) presets << name;
    }
    return presets;
}

int StartPresetIndex(int presetEntries, unsigned random) {
    if (presetEntries <= 1) return 0;
    // With 4 entries, random % 3 gives 0..2 and adding 1 gives 1..3, so entry 0 is never chosen
    // here.
    return 1 + int(random % unsigned(presetEntries - 1));
}

QStringList PresetListEntries(const SceneState& s) {
    QStringList entries;
    for (int i = 0; i < std::min(s.m_nPresetCount, kMaxPresets); ++i) entries << s.m_strPresetNames[i];
    return entries;
}

int ListPresets(SceneState& s) {
    s.m_strPresetNames[0] = QStringLiteral("Nothing Selected");
    int n = 1;
    // The current folder is left alone: relative image paths depend on it.
    const int limit = kMaxPresets - 1;
    const QStringList names =
        MergePresetNames(ScanPresetFolder(PresetFolder(), limit), ScanPresetFolder(UserPresetFolder(), limit), limit);
    // MergePresetNames returns at most kMaxPresets - 1 names, so n never passes kMaxPresets.
    for (const QString& name : names) s.m_strPresetNames[n++] = name;
    for (int i = n; i < kMaxPresets; ++i) s.m_strPresetNames[i].clear();
    s.m_nPresetCount = n;
    return n;
}

std::optional<QString> ChooseStartPreset(SceneState& s, bool chooseAtRandom) {
    ListPresets(s);
    std::srand(unsigned(std::time(nullptr)));
    // When chooseAtRandom is false, rand is never called and the start preset is entry 0.
    s.m_nStartPreset = chooseAtRandom ? StartPresetIndex(s.m_nPresetCount, unsigned(std::rand())) : 0;
    if (s.m_nStartPreset <= 0) return std::nullopt;
    SetProgramFolderCurrent();
    return PresetPath(s.m_strPresetNames[s.m_nStartPreset]);
}

void SettleStartPreset(SceneState& s, bool opened) {
    // A preset that does not open leaves the start values, and the list then
    // shows no preset as chosen.
    if (!opened) s.m_nStartPreset = 0;
    SetProgramFolderCurrent();
    s.m_strStartFolder = QDir::currentPath().left(255);
    s.m_nPresetIndex = s.m_nStartPreset;
}

QString PresetSaveFolder() {
    // The user's Sequences folder: the shipped one is read-only once installed.
    const QString folder = UserPresetFolder();
    QDir().mkpath(folder);
    return folder;
}

std::optional<QString> ChoosePreset(SceneState& s, int index) {
    // The bound takes the smaller of the listed count and the array size, so a count beyond the
    // array cannot index past it.
    if (index <= 0 || index >= std::min(s.m_nPresetCount, kMaxPresets)) return std::nullopt;
    SetProgramFolderCurrent();
    s.m_nPresetIndex = index;
    return PresetPath(s.m_strPresetNames[index]);
}

}  // namespace vm
