// Coverage-guided fuzz target for the game core. The input is decoded into a
// sequence of operations on TGame; after every operation the game is compared
// with a brute-force model kept here, which shares nothing with the core's
// own four search, and the invariants of the board, scores, countdown and
// messages are checked, and so are the beginner's view of the board, the
// drawn-board test, the text of every refusal of a pasted record and, at the
// end, the game's record read back. Any violation aborts, which libFuzzer reports.
//
// Input, one operation after another:
//   '0'..'9'  drop into that column (0, 8 and 9 are outside the board)
//   'n' c     StartGame, the low bit of c chooses who begins
//   'd'       InstallDefaultPlayers
//   'b'       TakeBack
//   'r'       Redo
//   'p' c t   StartFromRecord: the low bit of c chooses who begins, t the
//             record, a length byte (low 6 bits) followed by that many bytes
//   'm' t     a whole record of drops at once, t as for 'p': each byte b
//             drops into column 1 + b % 7 ('1'..'7' into their own), so
//             that full boards are a short input away
//   's' f g4 t1 t2 t3 t4
//             StartSeries: bit 0 of f a tournament, bit 1 who begins,
//             g4 the games count (int32, little-endian), then name 1,
//             gender 1, name 2, gender 2, each a length byte (low 5 bits)
//             followed by that many bytes
//   any other byte b drops into column b % 10.

#include "core/game.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "game invariant broken: %s\n", what);
        std::abort();
    }
}

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ == size_; }
    std::uint8_t Byte() { return AtEnd() ? 0 : data_[pos_++]; }

    std::int32_t Int32()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= std::uint32_t{Byte()} << shift;
        return static_cast<std::int32_t>(value);
    }

    std::string Text(std::uint8_t lengthMask = 0x1F)
    {
        const std::size_t length = std::min<std::size_t>(Byte() & lengthMask, size_ - pos_);
        std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// ---- Brute-force four search, written apart from the core's window list.

struct TLine {
    int x, y, dx, dy;  // lowest cell and step to the next one
};

constexpr std::array<std::array<int, 2>, 4> Directions{{{0, 1}, {1, 0}, {1, 1}, {-1, 1}}};

bool OnBoard(int x, int y) { return x >= 1 && x <= Columns && y >= 1 && y <= Rows; }

template <typename CellFn>
std::vector<TLine> FoursOf(CellFn cell)
{
    std::vector<TLine> fours;
    for (int x = 1; x <= Columns; ++x)
        for (int y = 1; y <= Rows; ++y)
            for (int d = 0; d < 4; ++d) {
                const auto [dx, dy] = Directions[d];
                const int v = cell(x, y);
                bool four = (v == RedDisc || v == YellowDisc) && OnBoard(x + 3 * dx, y + 3 * dy);
                for (int i = 1; four && i < 4; ++i)
                    four = cell(x + i * dx, y + i * dy) == v;
                if (four)
                    fours.push_back({x, y, dx, dy});
            }
    return fours;
}

// Position of a line in the order the game looks for fours: vertical,
// horizontal, rising, falling; then by start column and row, rising ones
// from the top row down, falling ones from the right column leftwards.
std::array<int, 3> SearchOrder(const TLine& line)
{
    if (line.dx == 0)
        return {0, line.x, line.y};
    if (line.dy == 0)
        return {1, line.x, line.y};
    if (line.dx == 1)
        return {2, line.x, -line.y};
    return {3, -line.x, line.y};
}

TLine FirstInSearchOrder(const std::vector<TLine>& fours)
{
    return *std::min_element(fours.begin(), fours.end(), [](const TLine& a, const TLine& b) {
        return SearchOrder(a) < SearchOrder(b);
    });
}

std::vector<TLine> FoursOf(const TBoard& board)
{
    return FoursOf([&](int x, int y) { return board.Cell(x, y); });
}

// ---- The message table, written out again.

std::string WonText(const std::string& what, const std::string& name, const std::string& plec)
{
    return what + (plec == "K" ? " wygrała: " : " wygrał: ") + '\r' + name + "!";
}

std::string GameWon(const std::string& name, const std::string& plec)
{
    return WonText("Rozgrywkę", name, plec);
}

std::string TournamentWon(const std::string& name, const std::string& plec)
{
    return WonText("Turniej", name, plec);
}

const std::string Draw = "Nikt nie wygrał - REMIS!!";
const std::string TournamentLevel = "Turniej zakończył się\rremisem!!";

bool InTable(const std::string& mes, const std::vector<const TGracz*>& players)
{
    if (mes == Draw || mes == TournamentLevel)
        return true;
    return std::any_of(players.begin(), players.end(), [&](const TGracz* p) {
        return mes == "Rozpoczyna: " + p->Name || mes == "Teraz: " + p->Name
            || mes == GameWon(p->Name, p->Plec) || mes == TournamentWon(p->Name, p->Plec);
    });
}

// ---- Recording effects: the last state of every control it touches.

struct TRecorder : GameEffects {
    const TGame* game = nullptr;
    std::array<std::string, 6> texts;
    bool nextGameEnabled = false;
    bool toEndEnabled = false;
    bool columnsShown = false;  // the buttons of the non-full columns
    int calls = 0;
    std::optional<TBoard> firstDrawn;  // the board at the first repaint of an operation
    bool winMarksDrawn = false;

    void BeginOperation()
    {
        calls = 0;
        firstDrawn.reset();
        winMarksDrawn = false;
    }

    const std::string& Text(TText which) const { return texts[static_cast<std::size_t>(which)]; }

    void SetText(TText which, const std::string& text) override
    {
        ++calls;
        if (which == TText::Mes)
            Require(InTable(text, {&game->Gracz1, &game->Gracz2, &game->Teraz()}),
                    "message not in the table for the players' names");
        texts[static_cast<std::size_t>(which)] = text;
    }

    void SetEnabled(TSwitch which, bool enabled) override
    {
        ++calls;
        (which == TSwitch::NextGame ? nextGameEnabled : toEndEnabled) = enabled;
    }

    void ShowColumns(bool visible) override
    {
        ++calls;
        columnsShown = visible;
    }

    void DrawBoard() override
    {
        ++calls;
        columnsShown = true;
        if (!firstDrawn)
            firstDrawn = game->Board();
    }

    void DrawWinMarks() override
    {
        ++calls;
        const auto& cells = game->Board().Bytes();
        Require(std::count(cells.begin(), cells.end(), WinMark) == 4,
                "win marks painted before the four was marked");
        winMarksDrawn = true;
    }
};

// ---- The model: the game as the rules describe it.

struct TModelPlayer {
    std::string name;
    std::string plec;
    std::int32_t won = 0;
};

struct TModel {
    std::array<std::array<std::uint8_t, Rows + 1>, Columns + 1> cells{};  // [x][y], 1-based
    std::array<int, Columns + 1> height{};
    std::array<TModelPlayer, 2> players;
    TModelPlayer teraz;  // name and gender of the player to move, copied when the turn is set
    int current = 1;
    int beginner = 1;
    bool started = false;
    bool over = false;
    bool draw = false;
    bool seriesStarted = false;
    bool tournament = false;
    std::int32_t games = 0;
    std::int32_t left = 0;
    bool nextGame = false;
    std::string mes;
    std::string caption1, caption2;
    std::int32_t winsInSeries = 0;
    std::vector<int> moves;
    std::vector<int> redo;  // the next to play again last

    TModelPlayer& Player(int number) { return players[static_cast<std::size_t>(number - 1)]; }

    void SetCurrent(int number)
    {
        current = number;
        teraz.name = Player(number).name;
        teraz.plec = Player(number).plec;
    }

    void InstallDefaults()
    {
        players[0].name = "Chłopak";
        players[0].plec = "M";
        players[1].name = "Dziewczyna";
        players[1].plec = "K";
    }

    void StartSeries(bool isTournament, std::int32_t count, int coin)
    {
        seriesStarted = true;
        tournament = isTournament;
        games = std::clamp(count, 1, 999);
        caption1 = players[0].name;
        caption2 = players[1].name;
        players[0].won = players[1].won = 0;
        winsInSeries = 0;
        nextGame = true;
        left = tournament ? games - 1 : 0;
        StartGame(coin);
    }

    void StartGame(int coin)
    {
        started = true;
        over = draw = false;
        cells = {};
        height = {};
        moves.clear();
        redo.clear();
        beginner = coin == 0 ? 1 : 2;
        SetCurrent(beginner);
        mes = "Rozpoczyna: " + teraz.name;
    }

    bool TakeBack()
    {
        if (!started || over || moves.empty())
            return false;
        const auto col = static_cast<std::size_t>(moves.back());
        auto& top = cells[col][static_cast<std::size_t>(height[col]--)];
        SetCurrent(top);
        top = Empty;
        redo.push_back(moves.back());
        moves.pop_back();
        mes = (moves.empty() ? "Rozpoczyna: " : "Teraz: ") + teraz.name;
        return true;
    }

    bool Redo()
    {
        if (!started || over || redo.empty())
            return false;
        const int x = redo.back();
        redo.pop_back();
        return Play(x);
    }

    // Refused while a tournament runs, and for anything but the digits of an
    // unfinished game that the rules allow, spaces and line ends around them.
    // The first reason that applies is the one given: tournament, nothing,
    // a stray character anywhere, too many digits, then the first digit
    // played after a four or into a full column, and last a finished game.
    std::optional<TRecordRefusal> Paste(std::string record, int coin)
    {
        if (tournament && ((started && !over) || left > 0))
            return TRecordRefusal::Tournament;
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!record.empty() && blank(record.back()))
            record.pop_back();
        while (!record.empty() && blank(record.front()))
            record.erase(record.begin());
        if (record.empty())
            return TRecordRefusal::Empty;
        if (std::any_of(record.begin(), record.end(), [](char c) { return c < '1' || c > '7'; }))
            return TRecordRefusal::NotADigit;
        if (record.size() > static_cast<std::size_t>(Rows * Columns))
            return TRecordRefusal::TooLong;
        TModel trial = *this;
        if (!trial.started || trial.tournament)
            trial.StartSeries(false, trial.games == 0 ? 1 : trial.games, coin);
        else
            trial.StartGame(coin);
        for (const char c : record) {
            if (trial.over)
                return TRecordRefusal::Finished;
            if (!trial.Play(c - '0'))
                return TRecordRefusal::FullColumn;
        }
        if (trial.over)
            return TRecordRefusal::Finished;
        *this = trial;
        return std::nullopt;
    }

    // Returns false when the drop is to be ignored.
    bool Drop(int x)
    {
        const bool played = Play(x);
        if (played)
            redo.clear();
        return played;
    }

    bool Play(int x)
    {
        if (!started || over || x < 1 || x > Columns || height[static_cast<std::size_t>(x)] == Rows)
            return false;
        moves.push_back(x);
        const auto col = static_cast<std::size_t>(x);
        cells[col][static_cast<std::size_t>(++height[col])] = static_cast<std::uint8_t>(current);
        const auto fours = FoursOf([&](int cx, int cy) {
            return cells[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)];
        });
        if (!fours.empty()) {
            const TLine line = FirstInSearchOrder(fours);
            for (int i = 0; i < 4; ++i)
                cells[static_cast<std::size_t>(line.x + i * line.dx)]
                     [static_cast<std::size_t>(line.y + i * line.dy)] = WinMark;
            ++Player(current).won;
            ++winsInSeries;
            mes = GameWon(teraz.name, teraz.plec);
            End();
        } else if (std::all_of(height.begin() + 1, height.end(), [](int h) { return h == Rows; })) {
            draw = true;
            mes = Draw;
            End();
        } else {
            SetCurrent(current == 1 ? 2 : 1);
            mes = "Teraz: " + teraz.name;
        }
        return true;
    }

    void End()
    {
        over = true;
        if (!tournament)
            return;
        if (left > 0) {
            --left;
            return;
        }
        const std::int32_t won1 = players[0].won, won2 = players[1].won;
        mes = won1 > won2   ? TournamentWon(players[0].name, players[0].plec)
              : won2 > won1 ? TournamentWon(players[1].name, players[1].plec)
                            : TournamentLevel;
        nextGame = false;
    }
};

// ---- Checks after every operation.

void CheckNoFloatingDiscs(const TBoard& board)
{
    for (int x = 1; x <= Columns; ++x) {
        const int h = board.ColHeight(x);
        Require(h >= 0 && h <= Rows, "column height out of range");
        for (int y = 1; y <= Rows; ++y) {
            const int v = board.Cell(x, y);
            Require(v <= WinMark, "cell value out of range");
            Require((y <= h) == (v != Empty), "a floating disc or a hole below a disc");
        }
    }
}

// The cells marked 3 are none or exactly one line of four.
std::optional<TLine> MarkedLine(const TBoard& board)
{
    const auto& cells = board.Bytes();
    const auto marks = std::count(cells.begin(), cells.end(), WinMark);
    if (marks == 0)
        return std::nullopt;
    Require(marks == 4, "marked cells are not four");
    for (int x = 1; x <= Columns; ++x)
        for (int y = 1; y <= Rows; ++y)
            for (const auto& [dx, dy] : Directions) {
                bool line = OnBoard(x + 3 * dx, y + 3 * dy);
                for (int i = 0; line && i < 4; ++i)
                    line = board.Cell(x + i * dx, y + i * dy) == WinMark;
                if (line)
                    return TLine{x, y, dx, dy};
            }
    Require(false, "marked cells are not in a line");
    return std::nullopt;
}

void CheckBoard(const TGame& game, const TModel& model)
{
    const TBoard& board = game.Board();
    CheckNoFloatingDiscs(board);
    Require(FoursOf(board).empty(), "a four of discs left unmarked");
    const bool won = game.GameOver() && !game.IsDraw();
    Require(MarkedLine(board).has_value() == won, "a marked four without a won game, or the reverse");
    for (int x = 1; x <= Columns; ++x) {
        const auto col = static_cast<std::size_t>(x);
        Require(board.ColHeight(x) == model.height[col], "column height differs from the model");
        for (int y = 1; y <= Rows; ++y)
            Require(board.Cell(x, y) == model.cells[col][static_cast<std::size_t>(y)],
                    "cell differs from the model (wrong disc or wrong four marked)");
    }
}

void CheckFlowAndTexts(const TGame& game, const TModel& model, const TRecorder& shown)
{
    Require(game.GameOver() == model.over, "game-over flag");
    Require(game.IsDraw() == model.draw, "draw flag");
    Require(game.Playing() == (model.started && !model.over), "playing flag");
    Require(!model.started || game.CurrentPlayer() == model.current, "player to move");
    Require(game.Teraz().Name == model.teraz.name && game.Teraz().Plec == model.teraz.plec,
            "copy of the player to move");
    Require(shown.columnsShown == game.Playing(), "column buttons shown while no game runs, or hidden during one");

    Require(game.GamesLeft() >= 0 && game.GamesLeft() <= MaxGames - 1, "countdown out of range");
    Require(game.GamesLeft() == model.left, "countdown differs from the model");

    Require(game.Gracz1.Won == model.players[0].won && game.Gracz2.Won == model.players[1].won,
            "scores differ from the games won");
    Require(game.Gracz1.Won >= 0 && game.Gracz2.Won >= 0, "negative score");
    Require(game.Gracz1.Won + game.Gracz2.Won == model.winsInSeries, "scores do not add up to the wins");

    Require(shown.Text(TText::Mes) == model.mes, "message differs from the model");
    if (!model.seriesStarted)
        return;
    Require(game.TournamentGames == model.games, "games count not brought into range");
    Require(shown.Text(TText::Won1) == std::to_string(game.Gracz1.Won)
                && shown.Text(TText::Won2) == std::to_string(game.Gracz2.Won),
            "score labels differ from the scores");
    Require(shown.Text(TText::ToEnd) == std::to_string(game.GamesLeft()), "countdown label differs");
    Require(shown.Text(TText::Player1) == model.caption1 && shown.Text(TText::Player2) == model.caption2,
            "player captions");
    Require(shown.nextGameEnabled == model.nextGame, "NextGame enabled state");
    Require(shown.toEndEnabled == model.tournament, "ToEnd enabled state");
}

// The beginner's discs are 1 and the other's 2, whoever began; the cells of
// a won four are left out, the view being asked for while a game runs.
void CheckBeginnerView(const TGame& game, const TModel& model)
{
    Require(game.Beginner() == model.beginner, "beginner differs from the model");
    const auto view = game.BeginnerView();
    for (int x = 1; x <= Columns; ++x)
        for (int y = 1; y <= Rows; ++y) {
            const std::uint8_t cell = model.cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (cell == WinMark)
                continue;
            const std::uint8_t seen = cell == Empty || model.beginner == 1 ? cell : static_cast<std::uint8_t>(3 - cell);
            Require(view[static_cast<std::size_t>((y - 1) * Columns + (x - 1))] == seen,
                    "beginner's view differs from the model's board");
        }
}

bool AllColumnsFull(const TBoard& board)
{
    for (int x = 1; x <= Columns; ++x)
        if (board.ColHeight(x) != Rows)
            return false;
    return true;
}

// After CheckBoard, which leaves no four of discs unmarked on the board.
void CheckDrawnTest(const TBoard& board)
{
    Require(IsDrawn(board) == AllColumnsFull(board), "drawn-board test differs from a full board without a four");
}

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or
// code points past U+10FFFF.
bool ValidUtf8(const std::string& text)
{
    constexpr std::array<std::uint32_t, 4> least{0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t more = lead < 0x80 ? 0 : lead < 0xC0 ? 4 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : 4;
        if (more == 4 || text.size() - i <= more)
            return false;
        std::uint32_t code = lead & (0x7Fu >> more);
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3Fu);
        }
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

constexpr std::array AllRefusals{TRecordRefusal::Empty,      TRecordRefusal::NotADigit, TRecordRefusal::TooLong,
                                 TRecordRefusal::FullColumn, TRecordRefusal::Finished,  TRecordRefusal::Tournament};

// The player is told why, in words of the window's language and telling
// this refusal apart from the others.
void CheckRefusalText(TRecordRefusal refusal)
{
    const std::string text = RefusalText(refusal);
    Require(!text.empty(), "a refusal without a text");
    Require(ValidUtf8(text), "a refusal's text is not UTF-8");
    for (const TRecordRefusal other : AllRefusals)
        Require(other == refusal || RefusalText(other) != text, "two refusals with the same text");
}

void CheckDrop(const TGame& game, const TRecorder& shown, bool accepted, const TBoard& before)
{
    if (!accepted) {
        Require(shown.calls == 0, "an ignored drop changed the window");
        Require(game.Board() == before, "an ignored drop changed the board");
        return;
    }
    Require(shown.firstDrawn.has_value(), "a drop without a repaint");
    const bool won = game.GameOver() && !game.IsDraw();
    Require(!FoursOf(*shown.firstDrawn).empty() == won, "a four on the board after the drop, but no win (or the reverse)");
    Require(shown.winMarksDrawn == won, "win marks painted without a win, or missing");
    Require(IsDrawn(*shown.firstDrawn) == game.IsDraw(), "the drop filled the board without a four, but no draw (or the reverse)");
}

// The game's record reads back as its moves while it runs, and as finished
// once it is over.
void CheckRecord(const TGame& game)
{
    const auto read = ReadRecord(RecordText(game.Moves()));
    if (game.Moves().empty())
        Require(read == decltype(read){TRecordRefusal::Empty}, "an empty game's record not read as empty");
    else if (game.GameOver())
        Require(read == decltype(read){TRecordRefusal::Finished}, "a finished game's record not read as finished");
    else
        Require(read == decltype(read){game.Moves()}, "a running game's record not read back as its moves");
}

void CheckAll(const TGame& game, const TModel& model, const TRecorder& shown)
{
    CheckBoard(game, model);
    CheckFlowAndTexts(game, model, shown);
    CheckBeginnerView(game, model);
    CheckDrawnTest(game.Board());
    Require(game.Moves() == model.moves, "moves differ from the model");
}

void Drop(TGame& game, TModel& model, TRecorder& shown, int column)
{
    shown.BeginOperation();
    const TBoard before = game.Board();
    game.Drop(column);
    CheckDrop(game, shown, model.Drop(column), before);
    CheckAll(game, model, shown);
}

void Run(TInput& in)
{
    TRecorder shown;
    int coin = 0;
    TGame game(shown, [&coin] { return coin; });
    shown.game = &game;
    TModel model;

    while (!in.AtEnd()) {
        const std::uint8_t op = in.Byte();
        shown.BeginOperation();
        if (op == 'n') {
            coin = in.Byte() & 1;
            game.StartGame();
            model.StartGame(coin);
        } else if (op == 'd') {
            game.InstallDefaultPlayers();
            model.InstallDefaults();
        } else if (op == 'b' || op == 'r') {
            const TBoard before = game.Board();
            const bool done = op == 'b' ? game.TakeBack() : game.Redo();
            Require(done == (op == 'b' ? model.TakeBack() : model.Redo()), "take back or redo refused otherwise");
            Require(done || (shown.calls == 0 && game.Board() == before), "a refused take back or redo changed things");
        } else if (op == 'p') {
            coin = in.Byte() & 1;
            const std::string record = in.Text(0x3F);
            const TBoard before = game.Board();
            const auto refusal = game.StartFromRecord(record);
            Require(refusal == model.Paste(record, coin), "a record taken or refused otherwise");
            Require(!refusal || (shown.calls == 0 && game.Board() == before), "a refused record changed things");
            if (refusal)
                CheckRefusalText(*refusal);
        } else if (op == 'm') {
            for (const char c : in.Text(0x3F))
                Drop(game, model, shown, 1 + static_cast<unsigned char>(c) % Columns);
            continue;
        } else if (op == 's') {
            const std::uint8_t flags = in.Byte();
            coin = (flags >> 1) & 1;
            game.Tournament = (flags & 1) != 0;
            game.TournamentGames = in.Int32();
            game.Gracz1.Name = in.Text();
            game.Gracz1.Plec = in.Text();
            game.Gracz2.Name = in.Text();
            game.Gracz2.Plec = in.Text();
            model.players[0].name = game.Gracz1.Name;
            model.players[0].plec = game.Gracz1.Plec;
            model.players[1].name = game.Gracz2.Name;
            model.players[1].plec = game.Gracz2.Plec;
            const std::int32_t count = game.TournamentGames;
            game.StartSeries();
            model.StartSeries(game.Tournament, count, coin);
        } else {
            Drop(game, model, shown, op >= '0' && op <= '9' ? op - '0' : op % 10);
            continue;
        }
        CheckAll(game, model, shown);
    }
    // Once, at the end: replaying the record costs more than all other checks.
    CheckRecord(game);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInput in(data, size);
    Run(in);
    return 0;
}
