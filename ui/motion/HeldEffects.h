#pragma once

#include "core/effects.h"

#include <functional>
#include <vector>

// The game's effects on the window, passed on at once or held while a disc
// falls, so that the window shows the move when the disc has landed. The
// game itself has moved on already. The board's picture is drawn at once,
// as the board's control shows the fall over it until the landing.
class THeldEffects : public GameEffects {
public:
    explicit THeldEffects(GameEffects& window) : window_(window) {}

    // Effects from now until StopHolding() wait for Release().
    void Hold() { holding_ = true; }
    void StopHolding() { holding_ = false; }
    bool Waiting() const { return !held_.empty(); }
    // Shows what waits, in the order the game asked for it.
    void Release();
    // Told when an effect comes from elsewhere while others wait: what
    // waits shows first. It ends with Release().
    std::function<void()> Interrupted;

    void SetText(TText which, const std::string& text) override;
    void SetEnabled(TSwitch which, bool enabled) override;
    void ShowColumns(bool visible) override;
    void DrawBoard() override;
    void DrawWinMarks() override;

private:
    void Pass(std::function<void()> effect, bool drawing = false);

    GameEffects& window_;
    bool holding_ = false;
    std::vector<std::function<void()>> held_;
};
