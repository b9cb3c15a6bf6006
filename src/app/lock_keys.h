#pragma once

namespace vm {

struct LockKeyState {
    bool caps = false, num = false, scroll = false;
    bool readable = false;  // whether the window system told the state
};

// The keyboard's lock indicators, where the window system tells them (X11);
// all off and not readable elsewhere.
LockKeyState QueryLockKeys();

}  // namespace vm
