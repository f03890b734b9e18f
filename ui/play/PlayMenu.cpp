#include "ui/play/PlayMenu.h"

#include "ui/play/MenuEntryAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include <array>

namespace {

struct TOpponentEntry {
    const char* name;
    const char* text;
    TOpponent opponent;
};

const std::array<TOpponentEntry, 5> OpponentEntries{{
    {"opponentHuman", "Drugi gracz", std::nullopt},
    {"opponentEasy", "Komputer (łatwy)", engine::Level::Easy},
    {"opponentMedium", "Komputer (średni)", engine::Level::Medium},
    {"opponentHard", "Komputer (trudny)", engine::Level::Hard},
    {"opponentMaster", "Komputer (mistrz)", engine::Level::Master},
}};

} // namespace

TPlayMenu::TPlayMenu(QWidget& window, TComputerPlay& computer, TPlayCommands commands)
    : QObject(&window), window_(window), computer_(computer), commands_(std::move(commands)),
      menu_(std::make_unique<QMenu>())
{
    menu_->setObjectName("PlayMenu");
    menu_->setAccessibleName("Menu gry");
    ReadEntriesWithKeys(*menu_);
    hint_ = AddCommand("hintAction", "Podpowiedź", Qt::Key_H, commands_.hint);
    takeBack_ = AddCommand("takeBackAction", "Cofnij ruch", Qt::CTRL | Qt::Key_Z, commands_.takeBack);
    redo_ = AddCommand("redoAction", "Ponów ruch", Qt::CTRL | Qt::Key_Y, commands_.redo);
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    AddOpponents();
    menu_->addSeparator();
    analysis_ = AddCommand("analysisAction", "Analiza", Qt::Key_A, commands_.analysis);
    analysis_->setCheckable(true);
    copy_ = AddCommand("copyRecordAction", "Kopiuj zapis", Qt::CTRL | Qt::Key_C, commands_.copyRecord);
    AddCommand("pasteRecordAction", "Wklej zapis", Qt::CTRL | Qt::Key_V, commands_.pasteRecord);
    playFromHere_ =
        AddCommand("playFromHereAction", "Graj od tego miejsca", Qt::CTRL | Qt::Key_P, commands_.playFromHere);
    // In the menu once the analysis has been opened: the game alone shows its own entries only.
    menu_->removeAction(playFromHere_);
    recordsEnd_ = menu_->addSeparator();
    AddCommand("newGameAction", "Nowa gra", Qt::CTRL | Qt::Key_N, commands_.newGame);
    nextGame_ = AddCommand("nextGameAction", "Następna gra", Qt::CTRL | Qt::Key_R, commands_.nextGame);
    menu_->addSeparator();
    // The settings come between these two; the menu shows one line where none are.
    settings_ = menu_->addSeparator();
    AddCommand("infoAction", "Informacje", Qt::Key_F1, commands_.info);
    AddCommand("closeAction", "Zamknij", Qt::CTRL | Qt::Key_Q, commands_.close);
    nextGame_->setEnabled(false);
    connect(menu_.get(), &QMenu::aboutToShow, this, &TPlayMenu::SyncOpponents);
    AddKeys();
    SetReviewing(false);
    SyncOpponents();
    connect(&computer_, &TComputerPlay::OpponentChanged, this, &TPlayMenu::Sync);
    Sync();
}

void TPlayMenu::Sync()
{
    hint_->setEnabled(computer_.CanHint());
    takeBack_->setEnabled(computer_.CanTakeBack());
    redo_->setEnabled(computer_.CanRedo());
    copy_->setEnabled(!computer_.Game().Moves().empty());
}

void TPlayMenu::SetAnalysisChecked(bool checked)
{
    analysis_->setChecked(checked);
    if (checked)
        menu_->insertAction(recordsEnd_, playFromHere_);
}

void TPlayMenu::SetReviewing(bool reviewing)
{
    playFromHere_->setEnabled(reviewing);
    // Escape is the window's own otherwise.
    reviewEnd_->setEnabled(reviewing);
}

QList<QAction*> TPlayMenu::AnalysisKeys() const
{
    return {analysis_, copy_, playFromHere_, reviewBack_, reviewForward_, reviewEnd_};
}

// The submenu is a window of its own and takes no font from the menu.
void TPlayMenu::SetTextSize(int pixels)
{
    for (QMenu* menu : {menu_.get(), menu_->findChild<QMenu*>("OpponentMenu")}) {
        QFont font = menu->font();
        font.setPixelSize(pixels);
        menu->setFont(font);
    }
}

QAction* TPlayMenu::AddCommand(const QString& name, const QString& text, const QKeySequence& key,
                               const std::function<void()>& run)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    // The key works with the menu closed, too.
    window_.addAction(action);
    menu_->addAction(action);
    connect(action, &QAction::triggered, this, [run] { run(); });
    return action;
}

QAction* TPlayMenu::AddSetting(const QString& name, const QString& text, bool on,
                              const std::function<void(bool)>& set)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(on);
    menu_->insertAction(settings_, action);
    connect(action, &QAction::toggled, this, [set](bool checked) { set(checked); });
    return action;
}

void TPlayMenu::AddOpponents()
{
    QMenu* submenu = menu_->addMenu("Przeciwnik");
    submenu->setObjectName("OpponentMenu");
    submenu->setAccessibleName("Przeciwnik");
    ReadEntriesWithKeys(*submenu);
    submenu->menuAction()->setObjectName("opponentAction");
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (std::size_t n = 0; n < OpponentEntries.size(); ++n) {
        const TOpponentEntry& entry = OpponentEntries[n];
        auto* action = new QAction(entry.text, this);
        submenu->addAction(action);
        opponents_[n] = action;
        action->setObjectName(entry.name);
        action->setCheckable(true);
        group->addAction(action);
        const TOpponent opponent = entry.opponent;
        connect(action, &QAction::triggered, this, [this, opponent, action] { commands_.opponent(opponent, action->text()); });
    }
}

void TPlayMenu::SetNextGameEnabled(bool enabled)
{
    nextGame_->setEnabled(enabled);
}

void TPlayMenu::SyncOpponents()
{
    for (std::size_t n = 0; n < OpponentEntries.size(); ++n)
        opponents_[n]->setChecked(OpponentEntries[n].opponent == computer_.Opponent());
}

void TPlayMenu::AddKeys()
{
    for (int n = 1; n <= 7; ++n) {
        auto* key = new QAction(this);
        key->setObjectName(QString("columnKey%1").arg(n));
        const auto digit = static_cast<Qt::Key>(Qt::Key_0 + n);
        key->setShortcuts({QKeySequence(digit), QKeySequence(Qt::KeypadModifier | digit)});
        connect(key, &QAction::triggered, this, [this, n] { commands_.column(n); });
        window_.addAction(key);
    }
    auto* open = new QAction(this);
    open->setObjectName("menuKey");
    open->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    connect(open, &QAction::triggered, this, &TPlayMenu::PopupFromKeys);
    window_.addAction(open);
    AddKey("readBoardKey", Qt::Key_B, commands_.readBoard);
    AddKey("readStandingKey", Qt::Key_S, commands_.readStanding);
    AddKey("readValueKey", Qt::Key_V, commands_.readValue);
    AddKey("readBestKey", Qt::Key_N, commands_.readBest);
    reviewBack_ = AddKey("reviewBackKey", Qt::Key_PageUp, commands_.reviewBack);
    reviewForward_ = AddKey("reviewForwardKey", Qt::Key_PageDown, commands_.reviewForward);
    reviewEnd_ = AddKey("reviewEndKey", Qt::Key_Escape, commands_.reviewEnd);
}

QAction* TPlayMenu::AddKey(const char* name, const QKeySequence& key, const std::function<void()>& run)
{
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, [run] { run(); });
    window_.addAction(action);
    return action;
}

void TPlayMenu::Popup(const QPoint& globalPos)
{
    menu_->popup(globalPos);
}

// A reader is told of the menu's first entry as it opens; Down still chooses
// the first entry that works. A reader drops the focus of the menu itself (a
// popup is no child of the program), and takes the window's activation, which
// comes as the menu gets the keyboard, for a move of the focus.
void TPlayMenu::PopupFromKeys()
{
    Popup(window_.mapToGlobal(window_.rect().center() / 2));
    if (QGuiApplication::focusWindow() == menu_->windowHandle()) {
        TellFirstEntry();
        return;
    }
    // Dropped if the menu closes first: a later window's focus is not its.
    const auto told = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        if (focused && focused == menu_->windowHandle())
            TellFirstEntry();
    }, Qt::SingleShotConnection);
    connect(menu_.get(), &QMenu::aboutToHide, this, [told] { disconnect(told); }, Qt::SingleShotConnection);
}

void TPlayMenu::TellFirstEntry()
{
    QAccessibleEvent opened(menu_.get(), QAccessible::Focus);
    opened.setChild(0);
    QAccessible::updateAccessibility(&opened);
}
