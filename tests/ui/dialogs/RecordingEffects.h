#pragma once

#include "core/effects.h"

#include <map>
#include <string>

// Keeps the last text and switch state the game gave each control of the
// main window, and counts every effect.
struct TRecordingEffects : GameEffects {
    std::map<TText, std::string> texts;
    std::map<TSwitch, bool> enabled;
    int count = 0;

    void SetText(TText which, const std::string& text) override
    {
        texts[which] = text;
        ++count;
    }
    void SetEnabled(TSwitch which, bool on) override
    {
        enabled[which] = on;
        ++count;
    }
    void ShowColumns(bool) override { ++count; }
    void DrawBoard() override { ++count; }
    void DrawWinMarks() override { ++count; }
};
