#pragma once

#include "core/effects.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Stands in for the main window: keeps what the window would show now and,
// in Log, every effect in the order the game asked for it.
class RecordingEffects : public GameEffects {
public:
    void SetText(TText which, const std::string& text) override
    {
        texts_[Index(which)] = text;
        Log.push_back("SetText " + Name(which) + " " + text);
    }

    void SetEnabled(TSwitch which, bool enabled) override
    {
        enabled_[Index(which)] = enabled;
        Log.push_back("SetEnabled " + Name(which) + (enabled ? " on" : " off"));
    }

    void ShowColumns(bool visible) override
    {
        ColumnsVisible = visible;
        Log.push_back(visible ? "ShowColumns on" : "ShowColumns off");
    }

    void DrawBoard() override
    {
        ++DrawBoardCount;
        Log.push_back("DrawBoard");
    }

    void DrawWinMarks() override
    {
        ++DrawWinMarksCount;
        Log.push_back("DrawWinMarks");
    }

    // The last text set; empty when never set.
    const std::string& Text(TText which) const { return texts_[Index(which)]; }
    // The last state set; none when never set.
    std::optional<bool> Enabled(TSwitch which) const { return enabled_[Index(which)]; }

    // Every Mes text in order, to see one message replace another.
    std::vector<std::string> MesHistory() const
    {
        const std::string prefix = "SetText " + Name(TText::Mes) + " ";
        std::vector<std::string> history;
        for (const std::string& entry : Log)
            if (entry.starts_with(prefix))
                history.push_back(entry.substr(prefix.size()));
        return history;
    }

    void ClearLog() { Log.clear(); }

    std::optional<bool> ColumnsVisible;
    int DrawBoardCount = 0;
    int DrawWinMarksCount = 0;
    std::vector<std::string> Log;

    static std::string Name(TText which)
    {
        static const std::array<const char*, 6> names{"Mes", "Won1", "Won2", "ToEnd",
                                                      "Player1", "Player2"};
        return names[Index(which)];
    }

    static std::string Name(TSwitch which)
    {
        return which == TSwitch::NextGame ? "NextGame" : "ToEnd";
    }

private:
    template <typename E>
    static std::size_t Index(E which) { return static_cast<std::size_t>(which); }

    std::array<std::string, 6> texts_{};
    std::array<std::optional<bool>, 2> enabled_{};
};
