#pragma once
// Every entry the program keeps in its settings, named once: a section and
// an entry, as Platform::readProfileInt and writeProfileInt take them.

namespace vm {

struct SettingKey {
    const char* section;
    const char* entry;
};

// 1 draws in the studio look, 0 in the classic one (View > Studio Look).
constexpr SettingKey kStudioLookSetting{"View", "Studio Look"};
// 2 once the user ticked "Do not ask me again." on the new-sequence question.
constexpr SettingKey kAskNewSequenceSetting{"Set new project", "Value"};
// Where the Control Deck was last shown.
constexpr SettingKey kDeckLeftSetting{"Control Deck", "Left"};
constexpr SettingKey kDeckTopSetting{"Control Deck", "Top"};

}  // namespace vm
