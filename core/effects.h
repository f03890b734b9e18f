#pragma once

#include <string>

// The texts of the main window that the game writes.
enum class TText { Mes, Won1, Won2, ToEnd, Player1, Player2 };

// The controls of the main window that the game enables and disables.
enum class TSwitch { NextGame, ToEnd };

// Everything the game does to the main window. The window implements it;
// tests record it.
class GameEffects {
public:
    virtual ~GameEffects() = default;

    virtual void SetText(TText which, const std::string& text) = 0;
    virtual void SetEnabled(TSwitch which, bool enabled) = 0;
    // Shows or hides all seven column buttons.
    virtual void ShowColumns(bool visible) = 0;
    // Repaints every cell and shows the buttons of the columns that are not full.
    virtual void DrawBoard() = 0;
    // Paints a black dot on every cell of the winning four.
    virtual void DrawWinMarks() = 0;
};
