#include "core/game.h"

#include <gtest/gtest.h>

namespace {

struct NoEffects : GameEffects {
    void SetText(TText, const std::string&) override {}
    void SetEnabled(TSwitch, bool) override {}
    void ShowColumns(bool) override {}
    void DrawBoard() override {}
    void DrawWinMarks() override {}
};

TEST(Game, VerticalFourWins)
{
    NoEffects effects;
    TGame game(effects, [] { return 0; });
    game.InstallDefaultPlayers();
    game.StartSeries();
    for (int i = 0; i < 3; ++i) {
        game.Drop(1);
        game.Drop(2);
    }
    game.Drop(1);
    EXPECT_TRUE(game.GameOver());
    EXPECT_EQ(game.Gracz1.Won, 1);
}

} // namespace
