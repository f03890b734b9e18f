#include "ui/study/AnalysisWindow.h"

#include "core/record.h"
#include "ui/study/AnalysisTexts.h"
#include "ui/study/GameChart.h"
#include "ui/study/GameJudge.h"
#include "ui/study/Review.h"
#include "ui/play/ComputerPlay.h"
#include "ui/play/EngineWorker.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int Gap = 8;
// Over the main window, what a window manager's frame may take, known only once shown.
constexpr QSize FrameRoom(8, 32);
constexpr int ChartHeight = 56;
constexpr int RoomChartHeight = 80;
constexpr int LeastChartHeight = 32;
constexpr int MostListRows = 12;
constexpr int LeastRecordPixels = 9;
constexpr int LeastListRows = 3;

QLabel* AddLine(QVBoxLayout* layout, const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    layout->addWidget(label);
    return label;
}

// What it shows is what a screen reader says.
void SetLine(QLabel* label, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    label->setText(value);
    label->setAccessibleName(value);
}

} // namespace

TAnalysisWindow::TAnalysisWindow(const TGame& game, TComputerPlay& computer, QWidget& mainWindow,
                                 std::optional<QRect> room, const QList<QAction*>& keys, TShowBarValue showBar)
    : QWidget(&mainWindow, Qt::Tool), game_(game), computer_(computer), main_(mainWindow), room_(room),
      showBar_(std::move(showBar))
{
    setObjectName("AnalysisWindow");
    setWindowTitle("Analiza");
    setAccessibleName("Analiza");
    // Opening it leaves the keyboard with the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont text = font();
    // Small enough beside the compact window, and right of the board over the full one.
    text.setPixelSize(room_ ? 14 : 13);
    setFont(text);

    auto* layout = new QVBoxLayout(this);
    // Sized by Fit(): a top-level layout would not give the wrapped record its height.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    review_ = AddLine(layout, "analysisReview");
    review_->hide();
    status_ = AddLine(layout, "analysisStatus");
    verdict_ = AddLine(layout, "analysisVerdict");
    for (int n = 1; n <= Columns; ++n) {
        QLabel* line = AddLine(layout, QString("analysisColumn%1").arg(n));
        // The selection's highlight fills the line.
        line->setAutoFillBackground(true);
        columns_[n - 1] = line;
    }
    played_ = AddLine(layout, "analysisPlayed");
    played_->hide();
    refusal_ = AddLine(layout, "analysisRefusal");
    refusal_->hide();
    // Long lines of a review wrap rather than move the window.
    for (QLabel* line : {review_, played_, refusal_})
        line->setWordWrap(true);
    thinking_ = AddLine(layout, "analysisThinking");
    record_ = AddLine(layout, "analysisRecord");
    record_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    record_->setWordWrap(true);
    chart_ = new TGameChart;
    chart_->setFixedHeight(room_ ? RoomChartHeight : ChartHeight);
    chart_->hide();
    layout->addWidget(chart_);
    connect(chart_, &TGameChart::ReviewAsked, this, &TAnalysisWindow::ReviewAsked);
    judgement_ = new QListWidget;
    judgement_->setObjectName("analysisJudgement");
    judgement_->setAccessibleName("Ocena ruchów");
    judgement_->setFocusPolicy(Qt::NoFocus);
    judgement_->hide();
    layout->addWidget(judgement_);
    // As wide as the widest column line and a whole game's digits from the start, so that
    // values and moves coming in do not widen it; the record's digits wrap below its title.
    QFont bold = text;
    bold.setBold(true);
    const std::string widest = ColumnLine(4, engine::ColumnValue{engine::ColumnValue::Kind::Loss, 42}, true);
    const QString fullGame = QString("1234567").repeated(Rows);
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    textWidth_ = std::max(QFontMetrics(bold).horizontalAdvance(QString::fromStdString(widest)),
                          QFontMetrics(text).horizontalAdvance(fullGame)) +
                 margins;
    // Over the main window as wide as its room: every line wraps, close together.
    if (room_) {
        layout->setSpacing(0);
        textWidth_ = room_->width() - 2 * Gap - FrameRoom.width();
        for (QLabel* line : findChildren<QLabel*>())
            line->setWordWrap(true);
        // A label does not break a word: a whole game's digits take a smaller font.
        QFont digits = text;
        while (digits.pixelSize() > LeastRecordPixels &&
               QFontMetrics(digits).horizontalAdvance(fullGame) > textWidth_ - margins)
            digits.setPixelSize(digits.pixelSize() - 1);
        record_->setFont(digits);
    }
    addActions(keys);

    connect(&computer_, &TComputerPlay::OpponentChanged, this, &TAnalysisWindow::GameChanged);
    connect(&computer_, &TComputerPlay::ThinkingChanged, this, &TAnalysisWindow::ShowThinking);
}

TAnalysisWindow::~TAnalysisWindow() = default;

void TAnalysisWindow::Toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    Refresh();
    Place();
    show();
}

// Exactly as tall as its lines: no gaps when few show, room for every line of the record.
void TAnalysisWindow::Fit()
{
    int width = textWidth_;
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    for (const QLabel* line : findChildren<QLabel*>())
        if (!line->isHidden() && !line->wordWrap())
            width = std::max(width, line->sizeHint().width() + margins);
    chart_->setFixedHeight(room_ ? RoomChartHeight : ChartHeight);
    // As tall as its lines up to a screenful of them, then it scrolls.
    judgement_->setFixedHeight(ListHeight(std::min(judgement_->count(), MostListRows)));
    if (room_)
        FitInRoom(width);
    const QSize fitted(width, HeightFor(width));
    if (fitted == size())
        return;
    setFixedSize(fitted);
    // A long name widens it: it stays on the screen.
    if (isVisible())
        Place();
}

int TAnalysisWindow::HeightFor(int width) const
{
    // No height for a width while no line wraps.
    return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
}

// The chart shrinks first, then the list, which scrolls, down to a few rows.
void TAnalysisWindow::FitInRoom(int width)
{
    const int most = room_->height() - 2 * Gap - FrameRoom.height();
    const std::array<std::pair<QWidget*, int>, 2> parts{
        {{chart_, LeastChartHeight}, {judgement_, ListHeight(std::min(judgement_->count(), LeastListRows))}}};
    for (const auto& [part, least] : parts) {
        const int over = HeightFor(width) - most;
        if (over > 0 && !part->isHidden())
            part->setFixedHeight(std::max(least, part->maximumHeight() - over));
    }
}

// Beside the main window where the screen has room; over the full layout,
// which covers the screen, in its room, clear of what the room leaves out.
void TAnalysisWindow::Place()
{
    const QRect screen = main_.screen()->availableGeometry();
    const QRect outer = main_.frameGeometry();
    const int width = frameGeometry().width();
    int x = outer.right() + 1 + Gap;
    if (x + width > screen.right() + 1)
        x = outer.left() - Gap - width;
    // The gap leaves room for a frame that is not known before the window shows.
    if (x < screen.left())
        x = screen.right() + 1 - width - Gap;
    QPoint place(x, std::max(screen.top(), outer.top()));
    // Its own size does not move it: the frame is not known before it shows.
    if (room_)
        place = main_.mapToGlobal(room_->topLeft()) + QPoint(Gap, Gap);
    // The frame's place, however stale the frame Qt knows while the window is hidden:
    // openbox may have taken the frame away by then.
    if (windowHandle())
        windowHandle()->setFramePosition(place);
    else
        move(place);
}

void TAnalysisWindow::GameChanged()
{
    if (isVisible()) {
        Refresh();
        return;
    }
    // Hidden, it needs no values.
    ++ticket_;
    if (worker_)
        worker_->Cancel();
}

void TAnalysisWindow::Refresh()
{
    ++ticket_;
    values_.fill(std::nullopt);
    const std::vector<int>& moves = game_.Moves();
    // Every position before the last disc is unfinished.
    const bool playing = game_.Playing() || reviewed_;
    const int shown = reviewed_.value_or(static_cast<int>(moves.size()));
    SetLine(review_, reviewed_ ? ReviewLine(shown, static_cast<int>(moves.size())) : std::string());
    review_->setVisible(reviewed_.has_value());
    refusal_->hide();
    if (playing) {
        SetLine(status_, MoveLine(shown + 1, Mover(),
                                  reviewed_ ? PlayerOfDisc(game_.Beginner(), shown + 1) : game_.CurrentPlayer()));
        Worker().Ask({.ticket = ticket_,
                      .cells = reviewed_ ? PlayedBoard(moves, 1, shown).Bytes() : game_.BeginnerView(),
                      .analyse = true});
    } else {
        if (worker_)
            worker_->Cancel();
        SetLine(status_, game_.GameOver()
                             ? ResultLine(game_.Teraz(), static_cast<int>(moves.size()), game_.IsDraw())
                             : NoGameText);
    }
    verdict_->setVisible(playing);
    for (QLabel* line : columns_)
        line->setVisible(playing);
    record_->setVisible(playing || game_.GameOver());
    SetLine(record_, RecordLine(RecordText(moves)));
    if (!judge_)
        judge_ = std::make_unique<TGameJudge>(computer_.Books(), [this] { ShowJudgement(); });
    std::vector<int> columns;
    for (const int column : moves)
        columns.push_back(column - 1);
    judge_->Follow(columns);
    ShowJudgement();
    ShowValues();
    ShowThinking();
}

void TAnalysisWindow::Valued(quint64 ticket, int column, int kind, int endMove)
{
    if (ticket != ticket_)
        return;
    values_[column - 1] = engine::ColumnValue{static_cast<engine::ColumnValue::Kind>(kind), endMove};
    ShowValues();
}

// The best columns are marked once every value is in.
// The best value once every column's is in.
std::optional<engine::ColumnValue> TAnalysisWindow::Best() const
{
    if (!std::all_of(values_.begin(), values_.end(), [](const auto& value) { return value.has_value(); }))
        return std::nullopt;
    engine::Analysis analysis{};
    for (int n = 0; n < Columns; ++n)
        analysis[n] = *values_[n];
    return analysis[engine::BestColumn(analysis)];
}

void TAnalysisWindow::ShowValues()
{
    const std::optional<engine::ColumnValue> best = Best();
    SetLine(verdict_, VerdictLine(Mover(), best));
    if (!reviewed_) {
        const bool firstToMove = game_.Moves().size() % 2 == 0;
        liveHeight_ = best ? std::optional(engine::FirstPlayerHeight(*best, firstToMove)) : std::nullopt;
        ShowChart();
    }
    for (int n = 0; n < Columns; ++n) {
        QLabel* line = columns_[n];
        const bool isBest = best && values_[n] == best;
        SetLine(line, ColumnLine(n + 1, values_[n], isBest));
        QFont weight = line->font();
        weight.setBold(isBest);
        line->setFont(weight);
        QPalette colours = palette();
        if (n + 1 == selected_) {
            colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
            colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
        }
        line->setPalette(colours);
    }
    ShowOnBars(best);
    // A value in may wrap its line.
    Fit();
}

// Only while the window shows and the game goes on, from its first disc: a new
// game starts with the bars as the game shows them. The full columns' bars are hidden.
void TAnalysisWindow::ShowOnBars(const std::optional<engine::ColumnValue>& best)
{
    const int discs = static_cast<int>(game_.Moves().size());
    const bool on = isVisible() && game_.Playing() && !reviewed_ && discs > 0;
    for (int n = 0; n < Columns; ++n) {
        if (!on) {
            showBar_(n + 1, std::nullopt, {});
            continue;
        }
        const std::optional<engine::ColumnValue>& value = values_[n];
        showBar_(n + 1, value ? BarLook(*value, discs) : std::nullopt, BarWords(value, best && value == best));
    }
}

TGracz TAnalysisWindow::Mover() const
{
    return reviewed_ ? game_.Seat(PlayerOfDisc(game_.Beginner(), static_cast<std::size_t>(*reviewed_) + 1))
                     : game_.Teraz();
}

std::optional<engine::JudgedMove> TAnalysisWindow::Judged(int disc) const
{
    const std::vector<engine::Analysis> known = judge_ ? judge_->Known() : std::vector<engine::Analysis>{};
    if (disc < 1 || static_cast<int>(known.size()) < disc)
        return std::nullopt;
    const int column = game_.Moves()[static_cast<std::size_t>(disc) - 1] - 1;
    return engine::JudgeGame({column}, {known[static_cast<std::size_t>(disc) - 1]}).front();
}

void TAnalysisWindow::Review(std::optional<int> discs)
{
    reviewed_ = discs;
    chart_->SetReviewed(discs);
    if (isVisible())
        Refresh();
}

std::string TAnalysisWindow::ReviewText() const
{
    return !played_->isHidden() ? review_->text().toStdString() + ". " + played_->text().toStdString()
                                : review_->text().toStdString();
}

void TAnalysisWindow::ShowRefusal(const std::string& why)
{
    SetLine(refusal_, why);
    refusal_->show();
    Fit();
}

// The disc that made the reviewed position, as far as it is judged.
void TAnalysisWindow::ShowPlayed()
{
    const int disc = reviewed_.value_or(0);
    played_->setVisible(disc > 0);
    if (disc == 0)
        return;
    const int player = PlayerOfDisc(game_.Beginner(), static_cast<std::size_t>(disc));
    SetLine(played_, PlayedLine(disc, game_.Seat(player), game_.Moves()[static_cast<std::size_t>(disc) - 1],
                                Judged(disc)));
}

// Every position judged so far, and the last one: its result once over, its values while on.
void TAnalysisWindow::ShowChart()
{
    const std::vector<int>& moves = game_.Moves();
    const std::vector<engine::Analysis> known = judge_ ? judge_->Known() : std::vector<engine::Analysis>{};
    std::vector<int> columns;
    for (const int column : moves)
        columns.push_back(column - 1);
    const std::vector<engine::JudgedMove> judged = engine::JudgeGame(columns, known);
    std::vector<TGameChart::TPoint> points(moves.size() + 1);
    for (std::size_t n = 0; n < points.size(); ++n) {
        if (n < known.size())
            points[n].height = engine::FirstPlayerHeight(known[n][engine::BestColumn(known[n])], n % 2 == 0);
        if (n > 0 && n <= judged.size())
            points[n].made = judged[n - 1].judged;
    }
    const int last = static_cast<int>(moves.size());
    if (game_.GameOver())
        points.back().height = game_.IsDraw() ? 0 : (last % 2 == 1 ? 1 : -1) * (43 - last);
    else if (game_.Playing())
        points.back().height = liveHeight_;
    chart_->SetPoints(std::move(points));
    chart_->setVisible(!moves.empty());
}

std::string TAnalysisWindow::ColumnText(int column) const
{
    if (!game_.Playing())
        return status_->text().toStdString();
    return ColumnLine(column, values_[column - 1], false);
}

std::string TAnalysisWindow::BestText() const
{
    if (!game_.Playing())
        return status_->text().toStdString();
    const std::string verdict = verdict_->text().toStdString();
    const std::optional<engine::ColumnValue> value = Best();
    std::vector<int> best;
    for (int n = 0; n < Columns; ++n)
        if (value && values_[n] == value)
            best.push_back(n + 1);
    return best.empty() ? verdict : verdict + ". " + BestLine(best);
}

void TAnalysisWindow::ShowJudgement()
{
    ShowPlayed();
    ShowChart();
    const std::vector<int>& moves = game_.Moves();
    const std::vector<engine::Analysis> known = judge_->Known();
    judgement_->clear();
    judgement_->setVisible(game_.GameOver());
    if (!game_.GameOver())
        return;
    if (known.size() < moves.size()) {
        judgement_->addItem(QString::fromStdString("Ocena ruchów: " + WorkingText));
        Fit();
        return;
    }
    std::vector<int> columns;
    for (const int column : moves)
        columns.push_back(column - 1);
    const std::vector<engine::JudgedMove> judged = engine::JudgeGame(columns, known);
    const int beginner = game_.Beginner();
    const auto player = [&](std::size_t n) -> const TGracz& {
        return (n % 2 == 0) == (beginner == 1) ? game_.Gracz1 : game_.Gracz2;
    };
    std::array<std::array<int, 4>, 2> counts{};
    for (std::size_t n = 0; n < judged.size(); ++n)
        ++counts[n % 2][static_cast<std::size_t>(judged[n].judged)];
    for (std::size_t n = 0; n < std::min<std::size_t>(2, judged.size()); ++n)
        judgement_->addItem(QString::fromStdString(CountsLine(player(n), counts[n])));
    for (std::size_t n = 0; n < judged.size(); ++n)
        if (judged[n].judged != engine::MoveClass::Best)
            judgement_->addItem(QString::fromStdString(MistakeLine(static_cast<int>(n) + 1, player(n), judged[n])));
    Fit();
}

int TAnalysisWindow::ListHeight(int rows) const
{
    const int scrollBar = judgement_->horizontalScrollBar()->sizeHint().height();
    return rows * judgement_->sizeHintForRow(0) + 2 * judgement_->frameWidth() + scrollBar;
}

void TAnalysisWindow::ShowThinking()
{
    SetLine(thinking_, computer_.Thinking() ? ComputerThinkingText : std::string());
    thinking_->setVisible(computer_.Thinking());
    Fit();
}

void TAnalysisWindow::SetSelectedColumn(int column)
{
    selected_ = column;
    ShowValues();
}

void TAnalysisWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ShowValues();
    emit VisibleChanged(true);
}

void TAnalysisWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Without a window manager the keys would go nowhere once it is gone.
    if (QApplication::activeWindow() == nullptr || QApplication::activeWindow() == this)
        main_.activateWindow();
    GameChanged();
    ShowOnBars(std::nullopt);
    emit VisibleChanged(false);
}

void TAnalysisWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        hide();
    else
        QWidget::keyPressEvent(event);
}

TEngineWorker& TAnalysisWindow::Worker()
{
    if (!worker_) {
        worker_ = std::make_unique<TEngineWorker>(computer_.Books(), 0);
        connect(worker_.get(), &TEngineWorker::Valued, this, &TAnalysisWindow::Valued, Qt::QueuedConnection);
    }
    return *worker_;
}
