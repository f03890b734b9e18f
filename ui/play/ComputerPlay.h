#pragma once

#include "core/game.h"
#include "engine/books.h"
#include "engine/engine.h"
#include "ui/play/Settings.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TColumnSelection;
class TEngineWorker;
class TImagePlus;

inline const QColor HintGreen{0, 160, 0};

// Play against the computer, the hint and the take back, over the game that
// the main window runs. The computer plays player 2. The engine and its
// thread come into being on first use.
class TComputerPlay : public QObject {
    Q_OBJECT
public:
    // The least time between the human's disc and the computer's.
    static constexpr int DiscGapMs = 400;

    // `board` is the widget that shows the discs: the computer's disc waits
    // from when it has painted the human's.
    // The selected column's button stays red.
    // The opponent is remembered in `settings`.
    TComputerPlay(TGame& game, QWidget& board, const std::array<TImagePlus*, Columns>& buttons,
                  const TColumnSelection& selection, TSettings& settings);
    ~TComputerPlay() override;

    TOpponent Opponent() const { return opponent_; }
    // Remembered for the next run; takes effect at once.
    void SetOpponent(TOpponent opponent);
    // How the computer's disc goes into the game; at first straight in.
    void DropThrough(std::function<void(int)> drop) { drop_ = std::move(drop); }
    // The seed of the lower levels' choices; before the first use.
    void SetSeed(std::uint64_t seed) { seed_ = seed; }

    bool ComputersTurn() const;
    // The board changed: a move, a take back or a new game. Whatever was
    // asked of the engine is now stale.
    void BoardChanged();
    void Hint();
    // Against the computer, back to the human's turn.
    void TakeBack();
    // Plays again what take back removed; against the computer its disc
    // comes back with the human's.
    void Redo();
    // Whether the hint, the take back and redo would do anything now.
    bool CanHint() const;
    bool CanTakeBack() const;
    bool CanRedo() const;
    // The computer's move or a hint has taken longer than ThinkingShownMs.
    bool Thinking() const { return thinking_; }
    // The books, read once for this engine and the analysis window's.
    std::shared_ptr<engine::Books> Books();
    static constexpr int ThinkingShownMs = 500;
    const TGame& Game() const { return game_; }
    // A column button's colour when the pointer is not on it.
    QColor RestColour(const TImagePlus* button) const;
    // The column shown as the hint, 1..7; 0 for none.
    int HintColumn() const { return hint_; }

signals:
    void HintShown(int column);
    void OpponentChanged();
    void ThinkingChanged(bool thinking);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TWaiting { Nothing, Move, Hint };

    void Forget();
    void Think();
    void Answered(quint64 ticket, int column);
    void Land();
    void Ask(engine::Level level, TWaiting what);
    void ShowHint(int column);
    void Paint(int column, const QColor& colour);
    void ShowThinking();
    void StopThinking();
    TEngineWorker& Worker();

    TGame& game_;
    QWidget& board_;
    std::array<TImagePlus*, Columns> buttons_;
    const TColumnSelection& selection_;
    TSettings& settings_;
    TOpponent opponent_;
    std::uint64_t seed_;
    std::shared_ptr<engine::Books> books_;
    std::unique_ptr<TEngineWorker> worker_;
    // Every request carries the ticket it was made under; a change of the
    // board or of the opponent moves it on.
    quint64 ticket_ = 0;
    TWaiting waiting_ = TWaiting::Nothing;
    int hint_ = 0;
    int move_ = 0;
    std::function<void(int)> drop_;
    QElapsedTimer sinceChange_;
    bool unpainted_ = false;
    QTimer landing_;
    QTimer slow_;
    bool thinking_ = false;
};
