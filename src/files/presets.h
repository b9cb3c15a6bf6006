#pragma once
// Presets: scene files kept in the Sequences folder of the program's data
// (shipped, read-only) and in the user's own Sequences folder. The Controls
// page offers both in one list and stores the current scene as a new user
// preset.

#include <QString>
#include <QStringList>
#include <optional>

#include "files/scene_file.h"
#include "scene/scene_state.h"

namespace vm {

class Platform;

// The folder the shipped presets live in.
QString PresetFolder();
// The user's presets: Sequences in the user's data folder.
QString UserPresetFolder();
// The file a listed preset name opens: the user's preset of that name when
// there is one, else the shipped one.
QString PresetPath(const QString& name);
// The names of both folders in name order, each once, at most `limit`.
QStringList MergePresetNames(const QStringList& shipped, const QStringList& user, int limit);

// Whether a folder entry is listed as a preset: the text after the first
// point of its name is "VLMK", exactly.
bool IsPresetFileName(const QString& name);

// The preset names in `folder`, in name order, at most `limit` of them.
QStringList ScanPresetFolder(const QString& folder, int limit);

// The preset opened at start-up for a random number: 1 .. presetEntries - 1,
// so every preset, the last included, can be chosen. 0 when there is none.
// `presetEntries` counts the list's entries, "Nothing Selected" included.
int StartPresetIndex(int presetEntries, unsigned random);

// The entries the Controls page's list shows, "Nothing Selected" first.
QStringList PresetListEntries(const SceneState& scene);

// Lists the presets in the scene's names: "Nothing Selected", then the
// presets of both Sequences folders. Returns the entries listed.
int ListPresets(SceneState& scene);

// At start-up: lists the presets and chooses the one to open (at random, or
// none). The path of the chosen preset, with the program folder current;
// nothing when none is chosen.
std::optional<QString> ChooseStartPreset(SceneState& scene, bool chooseAtRandom);
// After the start preset was opened or not: `opened` false shows no preset
// as chosen; the program folder becomes current and the start folder.
void SettleStartPreset(SceneState& scene, bool opened);

// The folder "Add to Presets" saves in: the user's Sequences folder, made if
// missing.
QString PresetSaveFolder();

// A choice in the preset list: entry 0 chooses nothing; another entry becomes
// the current preset, and its path is returned for opening with the program
// folder current.
std::optional<QString> ChoosePreset(SceneState& scene, int index);

}  // namespace vm
