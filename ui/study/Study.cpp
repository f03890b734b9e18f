#include "ui/study/Study.h"

#include "ui/controls/ImagePlus.h"
#include "ui/speech/Announcer.h"
#include "ui/speech/Spoken.h"
#include "ui/study/AnalysisTexts.h"
#include "ui/study/AnalysisWindow.h"
#include "ui/study/Review.h"

namespace {

// The window's ellipsis is a pause to the ear.
QString Heard(const std::string& text)
{
    return QString::fromStdString(text).replace("…", ".");
}

} // namespace

TStudy::TStudy(const TGame& game, TComputerPlay& computer, QWidget& mainWindow, std::function<std::optional<QRect>()> room,
               const QList<QAction*>& keys, TStudyBoard board)
    : game_(game), computer_(computer), main_(mainWindow), room_(std::move(room)), keys_(keys),
      board_(std::move(board))
{
}

TStudy::~TStudy() = default;

void TStudy::Toggle()
{
    if (!window_) {
        window_ = std::make_unique<TAnalysisWindow>(game_, computer_, main_, room_(), keys_, board_.showBar);
        connect(window_.get(), &TAnalysisWindow::VisibleChanged, this, &TStudy::VisibleChanged);
        // The review lives in the analysis: closing it ends the review.
        connect(window_.get(), &TAnalysisWindow::VisibleChanged, this, [this](bool visible) {
            if (!visible)
                EndReview();
        });
        connect(window_.get(), &TAnalysisWindow::ReviewAsked, this, &TStudy::ReviewAt);
        window_->SetSelectedColumn(selected_);
    }
    window_->Toggle();
}

void TStudy::GameChanged()
{
    // The game moved on: what is reviewed is no longer its past.
    if (reviewed_)
        LeaveReview();
    if (window_)
        window_->GameChanged();
}

void TStudy::SetSelectedColumn(int column)
{
    selected_ = column;
    if (window_)
        window_->SetSelectedColumn(column);
}

QString TStudy::SelectedWords() const
{
    if (!window_ || !window_->isVisible())
        return Heard(AnalysisOffText);
    if (selected_ == 0 && game_.Playing())
        return Heard(NoColumnText);
    return Heard(window_->ColumnText(selected_));
}

QString TStudy::BestWords() const
{
    if (!window_ || !window_->isVisible())
        return Heard(AnalysisOffText);
    return Heard(window_->BestText());
}

void TStudy::StepBack()
{
    const int all = static_cast<int>(game_.Moves().size());
    if (all == 0)
        return;
    if (!window_ || !window_->isVisible())
        Toggle();
    const int shown = reviewed_.value_or(all);
    if (shown == 0) {
        Say(window_->ReviewText());
        return;
    }
    Show(shown - 1);
}

void TStudy::ReviewAt(int discs)
{
    if (discs >= static_cast<int>(game_.Moves().size()))
        EndReview();
    else
        Show(discs);
}

void TStudy::StepForward()
{
    if (!reviewed_)
        return;
    if (*reviewed_ + 1 >= static_cast<int>(game_.Moves().size()))
        EndReview();
    else
        Show(*reviewed_ + 1);
}

void TStudy::EndReview()
{
    if (!reviewed_)
        return;
    LeaveReview();
    Say(ReviewEndText);
}

void TStudy::LeaveReview()
{
    reviewed_.reset();
    DrawLive();
    window_->Review(std::nullopt);
    emit ReviewChanged(false);
}

std::optional<std::string> TStudy::ReviewedRecord() const
{
    if (!reviewed_)
        return std::nullopt;
    return RecordUpTo(game_.Moves(), static_cast<std::size_t>(*reviewed_));
}

void TStudy::RefuseDrop()
{
    Say(ReviewDropText);
    if (window_)
        window_->ShowRefusal(ReviewDropText);
}

// The position after `discs` of the game's moves, the last of them ringed;
// no bar shows, as no disc falls here.
void TStudy::Show(int discs)
{
    const bool started = !reviewed_;
    reviewed_ = discs;
    const std::vector<int>& moves = game_.Moves();
    const TBoard board = PlayedBoard(moves, game_.Beginner(), static_cast<std::size_t>(discs));
    const int cell = board_.sizes().CellSize;
    TCanvas& canvas = board_.board.Canvas();
    DrawCells(canvas, board, cell);
    if (discs > 0)
        DrawPlayedMark(canvas, board, moves[static_cast<std::size_t>(discs) - 1], cell);
    for (TImagePlus* bar : board_.bars)
        bar->setVisible(false);
    const std::string review = ReviewLine(discs, static_cast<int>(moves.size()));
    board_.board.setAccessibleDescription(ForTheEar(QString::fromStdString(review) + ". " + SpokenBoard(board, 0)));
    window_->Review(discs);
    Say(window_->ReviewText());
    if (started)
        emit ReviewChanged(true);
}

// As the game drew it: the discs, then the four's marks once it is won.
void TStudy::DrawLive()
{
    const TDrawingSizes sizes = board_.sizes();
    const std::vector<int>& moves = game_.Moves();
    TCanvas& canvas = board_.board.Canvas();
    DrawCells(canvas, PlayedBoard(moves, game_.Beginner(), moves.size()), sizes.CellSize);
    if (game_.GameOver())
        DrawWinMarks(canvas, game_.Board(), sizes);
    for (int n = 1; n <= Columns; ++n)
        board_.bars[n - 1]->setVisible(game_.Playing() && !game_.Board().ColumnFull(n));
    board_.describeLive();
}

// Read aloud without the marks a screen reader names.
void TStudy::Say(const std::string& text)
{
    QString words = QString::fromStdString(text);
    words.replace(':', ',').replace(';', ',');
    board_.say(words);
}
