#include "ui/main/Modul1.h"

#include "ui/controls/Decoration.h"
#include "ui/controls/FieldAccessible.h"
#include "ui/controls/Fonts.h"
#include "ui/controls/ImagePlus.h"
#include "ui/dialogs/Modul2.h"
#include "ui/dialogs/Modul3.h"
#include "ui/dialogs/Scale.h"
#include "ui/main/Controls.h"
#include "ui/main/Selection.h"
#include "ui/main/Shape.h"
#include "ui/motion/Motion.h"
#include "ui/play/ComputerPlay.h"
#include "ui/play/PlayMenu.h"
#include "ui/sound/Sound.h"
#include "ui/speech/Announcer.h"
#include "ui/speech/BoardKeys.h"
#include "ui/speech/Spoken.h"
#include "ui/study/GameRecord.h"
#include "ui/study/Study.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

namespace {

const QColor WindowColor{82, 151, 226};
const QSize CompactOuterSize{540, 390};
const QPoint CompactOuterPos{231, 105};

} // namespace

bool IsScreen(int w, int h)
{
    return QGuiApplication::primaryScreen()->geometry().size() == QSize(w, h);
}

QFont TForm1::TextFont()
{
    return PixelFont(SansFamily(), 21);
}

TForm1::TForm1(FirstPlayerSource firstPlayer) : game_(effects_, std::move(firstPlayer))
{
    LeaveOutDecorations();
    CreateControls();
    CreateRooms();
    FormCreate();
}

TForm1::~TForm1() = default;

TAnalysisWindow* TForm1::Analysis()
{
    return study_->Window();
}

// The rooms beside the specified window, wired to it and to each other.
void TForm1::CreateRooms()
{
    selection_ = std::make_unique<TColumnSelection>(
        game_.Board(), D, [this](int column) { return computer_->RestColour(D[column - 1]); });
    computer_ = std::make_unique<TComputerPlay>(game_, *Img, D, *selection_, settings_);
    announcer_ = new TAnnouncer(*Img);
    speech_ = new TSpokenGame(game_, *announcer_, [this] { return computer_->ComputersTurn(); });
    connect(computer_.get(), &TComputerPlay::HintShown, speech_, &TSpokenGame::Hint);
    connect(computer_.get(), &TComputerPlay::OpponentChanged, speech_, &TSpokenGame::SeatChanged);
    new TBoardKeys(*Img, *selection_, *announcer_, [this](int column) { ColumnKey(column); },
                   [this](int column) { return SpokenColumn(game_.Board(), column); },
                   [this](const QAction& refused) { speech_->Refused(refused.objectName()); });
    menu_ = new TPlayMenu(*this, *computer_,
                          {.hint = [this] { computer_->Hint(); },
                           .takeBack = [this] { speech_->TakeBack([this] { computer_->TakeBack(); }); },
                           .redo = [this] { speech_->Redo([this] { computer_->Redo(); }); },
                           .analysis = [this] { study_->Toggle(); },
                           .copyRecord = [this] { CopyRecord(game_); speech_->Copied(); },
                           .pasteRecord = [this] { speech_->Paste([this] { if (!PasteRecord(game_, *this)) TakeKeys(); }); },
                           .reviewBack = [this] { study_->StepBack(); },
                           .reviewForward = [this] { study_->StepForward(); },
                           .reviewEnd = [this] { study_->EndReview(); },
                           .playFromHere = [this] { PlayFromHere(); },
                           .newGame = [this] { SpeedButton2Click(); },
                           .nextGame = [this] { NextGameClick(); },
                           .info = [this] { InfoBClick(); },
                           .close = [this] { CloseBClick(); },
                           .column = [this](int column) { ColumnKey(column); },
                           .readBoard = [this] { speech_->ReadBoard(); },
                           .readStanding = [this] { speech_->ReadStanding(); },
                           .readValue = [this] { speech_->Tell(study_->SelectedWords()); },
                           .readBest = [this] { speech_->Tell(study_->BestWords()); },
                           .opponent = [this](TOpponent opponent, const QString& entry) {
                               speech_->OpponentChosen(entry, [&] { computer_->SetOpponent(opponent); });
                           }});
    motion_ = new TMotion(game_, effects_, *Img, sizes_, settings_);
    computer_->DropThrough([this](int column) { motion_->Drop([&] { game_.Drop(column); }, false); });
    menu_->AddSetting("animationAction", "Animacja", motion_->On(), [this](bool on) { motion_->SetOn(on); });
    sound_ = new TSound(this, settings_);
    connect(motion_, &TMotion::Landed, sound_, &TSound::Landed);
    connect(motion_, &TMotion::Refused, sound_, &TSound::Refused);
    menu_->AddSetting("soundAction", "Dźwięk", sound_->On(), [this](bool on) { sound_->SetOn(on); });
    study_ = std::make_unique<TStudy>(
        game_, *computer_, *this,
        // Right of the board and below the players' boxes.
        [this] {
            return compact_ ? std::nullopt
                            : std::optional(QRect(QPoint(Img->geometry().right() + 1, Player2->geometry().bottom() + 1),
                                                  rect().bottomRight()));
        },
        menu_->AnalysisKeys(),
        TStudyBoard{.board = *Img,
                    .bars = D,
                    .sizes = [this] { return sizes_; },
                    .describeLive = [this] { DescribeBoard(); },
                    .say = [this](const QString& words) { announcer_->Say(words); },
                    .showBar = [this](int column, const std::optional<TBarValue>& value, const QString& words) {
                        selection_->SetValue(column, value);
                        D[column - 1]->setAccessibleDescription(words);
                    }});
    connect(study_.get(), &TStudy::VisibleChanged, menu_, &TPlayMenu::SetAnalysisChecked);
    connect(study_.get(), &TStudy::VisibleChanged, speech_, &TSpokenGame::AnalysisShown);
    connect(study_.get(), &TStudy::ReviewChanged, menu_, &TPlayMenu::SetReviewing);
    connect(selection_.get(), &TColumnSelection::SelectedColumnChanged, study_.get(), &TStudy::SetSelectedColumn);
}

// Every change of the game ends in a new message, when the turn, the end
// and the moves are all settled.
void TForm1::GameChanged()
{
    menu_->Sync();
    study_->GameChanged();
}

// A right click on the board or the empty areas; the buttons keep theirs.
void TForm1::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse && qobject_cast<QAbstractButton*>(childAt(event->pos())))
        return;
    if (event->reason() == QContextMenuEvent::Mouse)
        menu_->Popup(event->globalPos());
    else
        menu_->PopupFromKeys();
}

void TForm1::CreateControls()
{
    setObjectName("Form1");
    setWindowTitle("Morvane v.0.8");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFont(TextFont());
    setAutoFillBackground(true);
    SetColor(this, QPalette::Window, WindowColor);

    const QString& serif = SerifFamily();

    Tlo = new TShape(TShape::TKind::Rectangle, this);
    Tlo->setObjectName("Tlo");
    MarkDecoration(*Tlo);
    Tlo->setGeometry(0, 0, 722, 130);

    // Only its lower right corner shows, behind the close and info buttons.
    Shape1 = new TShape(TShape::TKind::RoundRect, this);
    Shape1->setObjectName("Shape1");
    MarkDecoration(*Shape1);
    Shape1->setGeometry(-105, -105, 181, 149);
    Shape1->SetColors(BlackColor, WhiteColor);

    Img = new TImagePlus(this);
    // Controls that show no words are the only ones named here; the others
    // are read by what they show.
    Img->setObjectName("Img");
    Img->setAccessibleName("Plansza");
    Img->setGeometry(0, 112, 722, 700);

    const std::array<int, Columns> columnLeft{14, 118, 214, 310, 418, 518, 618};
    for (int n = 1; n <= Columns; ++n) {
        TImagePlus* button = new TImagePlus(this);
        button->setObjectName(QString("D%1").arg(n));
        button->setAccessibleName(QString("Kolumna %1").arg(n));
        button->setGeometry(columnLeft[n - 1], 64, 82, 50);
        button->OnClick = [this, n](TImagePlus*) { DClick(n); };
        button->OnDblClick = button->OnClick;
        button->OnMouseEnter = [this, n](TImagePlus*) { selection_->PointerEntered(n); };
        button->OnMouseLeave = [this, n](TImagePlus*) { selection_->PointerLeft(n); };
        D[n - 1] = button;
    }

    const QFont buttonFont = PixelFont(serif, 43, true);
    SpeedButton2 = MakeButton(this, "SpeedButton2", "Nowa gra", {736, 677, 273, 53}, buttonFont);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);

    Mes = MakeLabel(this, "Mes", "", {736, 448}, PixelFont(serif, 27));
    SetColor(Mes, QPalette::WindowText, RedColor);

    NextGame = MakeButton(this, "NextGame", "Następna gra", {736, 605, 273, 61}, buttonFont);
    NextGame->setEnabled(false);
    connect(NextGame, &QToolButton::clicked, this, &TForm1::NextGameClick);

    CloseB = MakeButton(this, "CloseB", "×", {2, 8, 33, 28}, PixelFont(SansFamily(), 43, true));
    CloseB->setAccessibleName("Zamknij grę");
    CloseB->setToolTip("Zamknij grę.");
    SetLightOnBlack(CloseB);
    connect(CloseB, &QToolButton::clicked, this, &TForm1::CloseBClick);

    InfoB = MakeButton(this, "InfoB", "i", {34, 8, 33, 28}, PixelFont(serif, 27, true, true));
    InfoB->setAccessibleName("Informacje");
    InfoB->setToolTip("Informacje...");
    SetLightOnBlack(InfoB);
    connect(InfoB, &QToolButton::clicked, this, &TForm1::InfoBClick);

    const QFont labelFont = PixelFont(serif, 27);
    Player1 = new QGroupBox("Gracz 1", this);
    Player1->setObjectName("Player1");
    Player1->setFont(PixelFont(serif, 21));
    Player1->setGeometry(736, 16, 257, 146);
    Label3 = MakeLabel(Player1, "Label3", "Wygranych: ", {16, 96}, labelFont);
    Won1 = MakeLabel(Player1, "Won1", "0", {160, 96}, labelFont);
    Label5 = MakeLabel(Player1, "Label5", "Kolor:", {16, 48}, labelFont);
    Kolor1 = MakeLabel(Player1, "Kolor1", "Czerwony", {96, 48}, labelFont);
    SetColor(Kolor1, QPalette::WindowText, RedColor);

    Player2 = new QGroupBox("Gracz 2", this);
    Player2->setObjectName("Player2");
    Player2->setFont(PixelFont(serif, 21));
    Player2->setGeometry(736, 192, 257, 146);
    Label2 = MakeLabel(Player2, "Label2", "Wygranych:", {16, 96}, labelFont);
    Won2 = MakeLabel(Player2, "Won2", "0", {160, 96}, labelFont);
    Label4 = MakeLabel(Player2, "Label4", "Kolor:", {16, 48}, labelFont);
    Kolor2 = MakeLabel(Player2, "Kolor2", "Żółty", {96, 48}, labelFont);
    SetColor(Kolor2, QPalette::WindowText, YellowColor);

    UseFieldAccessibility();
    ToEnd = new QLineEdit("0", this);
    ToEnd->setObjectName("ToEnd");
    ToEnd->setGeometry(736, 384, 249, 32);
    ToEnd->setReadOnly(true);
    ToEnd->setEnabled(false);
    // Only shows a number: no keys, and the window's menu on a right click.
    ToEnd->setFocusPolicy(Qt::NoFocus);
    ToEnd->setContextMenuPolicy(Qt::NoContextMenu);
    // Placed above the field once its size is known.
    ToEndLabel = MakeLabel(this, "ToEndLabel", "Do końca turnieju zostało:", {}, font());
    ToEndLabel->setBuddy(ToEnd);
    ToEndLabel->setEnabled(false);
}

void TForm1::CompactLayout()
{
    compact_ = true;
    sizes_ = CompactSizes;
    // A title bar with the close and minimise buttons, as a dialog-like
    // window of fixed size has.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(CompactOuterSize);
    // Asked for before the window exists, the place is the outer frame's,
    // and a window manager heeds it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    move(KeptOnScreen({CompactOuterPos, CompactOuterSize}, screen->availableGeometry(), screen->devicePixelRatio()));

    Tlo->resize(361, 65);
    Img->setGeometry(0, 56, 361, 309);
    const std::array<int, Columns> columnLeft{11, 59, 107, 159, 209, 259, 309};
    for (int n = 0; n < Columns; ++n)
        D[n]->setGeometry(columnLeft[n], 32, 41, 25);

    SpeedButton2->setGeometry(368, 312, 153, 41);
    SpeedButton2->setFont(WithPixelSize(SpeedButton2->font(), 24));
    PlaceLabel(Mes, {368, 224}, 13);
    NextGame->setGeometry(368, 264, 153, 41);
    NextGame->setFont(WithPixelSize(NextGame->font(), 24));

    for (QGroupBox* box : {Player1, Player2})
        box->setFont(WithPixelSize(box->font(), 11));
    Player1->setGeometry(368, 8, 153, 73);
    Player2->setGeometry(368, 96, 153, 73);
    for (QLabel* label : {Label3, Label2})
        PlaceLabel(label, {8, 48}, 13);
    for (QLabel* label : {Won1, Won2})
        PlaceLabel(label, {80, 48}, 13);
    for (QLabel* label : {Label5, Label4})
        PlaceLabel(label, {8, 24}, 13);
    for (QLabel* label : {Kolor1, Kolor2})
        PlaceLabel(label, {48, 24}, 13);

    ToEnd->setFont(WithPointSize(ToEnd->font(), 8));
    ToEnd->setGeometry(368, 192, 153, 21);
    ToEndLabel->setFont(WithPointSize(ToEndLabel->font(), 8));

    CloseB->hide();
    InfoB->hide();
    Shape1->hide();
    menu_->SetTextSize(Mes->font().pixelSize());
}

void TForm1::FormCreate()
{
    // The layout comes first: the pictures are made at their final sizes.
    if (IsScreen(1024, 768))
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    else
        CompactLayout();
    // The labels take the size of their texts in the layout's fonts; the
    // message is fitted when it is set.
    for (QLabel* label : {Label3, Won1, Label5, Kolor1, Label2, Won2, Label4, Kolor2, ToEndLabel})
        label->adjustSize();
    ToEndLabel->move(ToEnd->x(), ToEnd->y() - 3 - ToEndLabel->height());

    DrawBackground(*Img);
    for (TImagePlus* button : D)
        PaintColumnButton(ColumnGrey, *button);
    Tlo->SetColors(BlackColor, BlackColor);
    game_.InstallDefaultPlayers();
    SetText(TText::Player1, game_.Gracz1.Name);
    SetText(TText::Player2, game_.Seat(2).Name);
    SetText(TText::Mes, StartNewGameText);
    DrawBoard();
    ShowColumns(false);
    Img->setFocus();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The compact size is the outer one. A window manager's frame is known
    // once the window has been placed, and comes off the client size.
    if (compact_)
        setFixedSize(CompactOuterSize - (frameGeometry().size() - size()));
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a window manager nothing gives a new window the keyboard.
    if (!event->spontaneous())
        activateWindow();
}

void TForm1::TakeKeys()
{
    activateWindow();
    Img->setFocus();
}

void TForm1::SetText(TText which, const std::string& text)
{
    QString value = QString::fromStdString(text);
    value.replace(QChar(CR), QChar('\n'));
    QLabel* label = nullptr;
    switch (which) {
    case TText::Mes:
        label = Mes;
        speech_->Changed(text);
        break;
    case TText::Won1:
        label = Won1;
        break;
    case TText::Won2:
        label = Won2;
        break;
    case TText::ToEnd:
        ToEnd->setText(value);
        return;
    case TText::Player1:
        Player1->setTitle(value);
        return;
    case TText::Player2:
        Player2->setTitle(value);
        return;
    }
    label->setText(value);
    if (label == Mes) {
        FitMessage(Mes);
        GameChanged();
    } else
        label->adjustSize();
}

void TForm1::SetEnabled(TSwitch which, bool enabled)
{
    if (which == TSwitch::NextGame) {
        NextGame->setEnabled(enabled);
        menu_->SetNextGameEnabled(enabled);
    } else {
        ToEnd->setEnabled(enabled);
        ToEndLabel->setEnabled(enabled);
    }
}

void TForm1::ShowColumns(bool visible)
{
    for (TImagePlus* button : D)
        button->setVisible(visible);
}

void TForm1::DrawBoard()
{
    const TBoard& board = game_.Board();
    for (int n = 1; n <= Columns; ++n)
        D[n - 1]->setVisible(!board.ColumnFull(n));
    DrawCells(Img->Canvas(), board, sizes_.CellSize);
    DescribeBoard();
    computer_->BoardChanged();
    if (selection_->BoardChanged())
        speech_->SelectionMoved(selection_->Selected());
}

void TForm1::DrawWinMarks()
{
    ::DrawWinMarks(Img->Canvas(), game_.Board(), sizes_);
    DescribeBoard();
}

// What a screen reader says of the board: each column's discs from the bottom.
void TForm1::DescribeBoard()
{
    Img->setAccessibleDescription(ForTheEar(SpokenBoard(game_.Board(), game_.CurrentPlayer())));
}

void TForm1::DClick(int column)
{
    motion_->Drop([&] { Play(column); }, true);
}

void TForm1::Play(int column)
{
    if (study_->Reviewing())
        study_->RefuseDrop();
    else if (!computer_->ComputersTurn())
        game_.Drop(column);
}

void TForm1::PlayFromHere()
{
    if (const auto record = study_->ReviewedRecord(); record && !::PlayFromHere(game_, *record, *this))
        TakeKeys();
}

void TForm1::ColumnKey(int column)
{
    motion_->Drop([&] { speech_->ColumnKey(column, [this](int open) { Play(open); }); }, true);
}

void TForm1::SpeedButton2Click()
{
    TNewG(game_, this).exec();
    TakeKeys();
}

void TForm1::NextGameClick()
{
    game_.StartGame();
}

void TForm1::CloseBClick()
{
    QApplication::quit();
}

void TForm1::InfoBClick()
{
    TInfoFrm(this).exec();
    TakeKeys();
}
