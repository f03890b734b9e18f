#pragma once

#include <string>

// What decides whether the toolkit would open an X display at start-up.
struct TDisplaySetting {
    std::string platformArgument; // the value of a -platform argument, empty without one
    std::string platformVariable; // QT_QPA_PLATFORM
    std::string display;          // DISPLAY
    bool waylandSession = false;  // WAYLAND_DISPLAY is set or the session says it is Wayland
    bool xcbByDefault = false;    // the system's own platform is X11
};

// The toolkit would choose X11 and there is no display to open: without this
// check it prints its stock advice and aborts.
bool LacksDisplay(const TDisplaySetting& setting);

TDisplaySetting CurrentDisplaySetting(int argc, char* argv[]);

// Polish, like every other text of the program; the variable's name is the
// same in any language.
inline const char* const NoDisplayText =
    "morvane: nie można otworzyć ekranu: ustaw zmienną DISPLAY (np. DISPLAY=:0).";
