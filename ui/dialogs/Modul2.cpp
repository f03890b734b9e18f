#include "ui/dialogs/Modul2.h"

#include "core/game.h"
#include "ui/controls/Refusal.h"
#include "ui/dialogs/DialogEdit.h"
#include "ui/dialogs/Scale.h"
#include "ui/dialogs/SpinEdit.h"
#include "ui/dialogs/Validators.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>

namespace {

bool IsGender(const QString& text)
{
    return text == u"M" || text == u"K";
}

void SetColour(QWidget& widget, QPalette::ColorRole role, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// A control is read by the words it shows or by its label; its hint, shown
// only in the status bar, is also its description.
void Describe(QWidget& widget, const char* objectName, const QString& hint = {})
{
    widget.setObjectName(QString::fromLatin1(objectName));
    widget.setStatusTip(hint);
    widget.setAccessibleDescription(hint);
}

// Labels and radio buttons grow to their text where the font is wider
// than the one the layout was made for.
void PlaceFitting(QWidget& widget, const QRect& rect)
{
    widget.setGeometry(rect.x(), rect.y(), std::max(rect.width(), widget.sizeHint().width()),
                       rect.height());
}

QFrame* Panel(QWidget* parent, const QRect& rect)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(rect);
    panel->setAutoFillBackground(true);
    SetColour(*panel, QPalette::Window, QColor(145, 193, 145));
    return panel;
}

QToolButton* FlatButton(QWidget* parent, const QString& text, const QRect& rect)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(rect);
    return button;
}

TDialogEdit* WhiteEdit(QWidget* parent, const QRect& rect, QValidator* validator)
{
    auto* edit = new TDialogEdit(parent);
    edit->setFrame(false);
    edit->setGeometry(rect);
    edit->setValidator(validator);
    SetColour(*edit, QPalette::Base, Qt::white);
    return edit;
}

} // namespace

TNewG::TNewG(TGame& game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      game_(game)
{
    CreateControls();
    FormCreate();
    CentreOnParent(*this);
}

void TNewG::CreateControls()
{
    const TScale scale(*this);
    setWindowTitle(QStringLiteral("Nowa gra"));
    // Its buttons never take the focus: a screen reader tells their keys.
    setAccessibleDescription(QStringLiteral("Alt R rozpoczyna grę, Alt A anuluje."));
    setFixedSize(scale(342), scale(186));
    setFont(scale.Font(11));
    SetColour(*this, QPalette::Window, QColor(192, 220, 192));

    Rozpocznij = FlatButton(this, QStringLiteral("&Rozpocznij"), scale.Rect(176, 136, 161, 22));
    Describe(*Rozpocznij, "Rozpocznij", QStringLiteral("Rozpoczyna nową grę i zapisuje ustawienia."));
    Anuluj = FlatButton(this, QStringLiteral("&Anuluj"), scale.Rect(8, 136, 161, 22));
    Describe(*Anuluj, "Anuluj", QStringLiteral("Ustawienia nie zostają zapisane."));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(scale.Rect(0, 167, 342, 19));
    StatusBar1->setAutoFillBackground(true);
    SetColour(*StatusBar1, QPalette::Window, QColor(218, 235, 218));
    Describe(*StatusBar1, "StatusBar1");

    auto* panel1 = Panel(this, scale.Rect(8, 8, 329, 57));
    Describe(*panel1, "Panel1");
    const auto nameField = [&](const char* name, const QString& label, int labelWidth, int left,
                               const QString& hint) {
        auto* validator = new TNameValidator(this);
        auto* edit = WhiteEdit(panel1, scale.Rect(left, 24, 121, 21), validator);
        // The field shows nothing of what it cut; a reader hears it.
        validator->WhenCut = [edit] { TellRefusal(*edit, QStringLiteral("Imię może mieć najwyżej 10 znaków.")); };
        Describe(*edit, name, hint);
        auto* caption = new QLabel(label, panel1);
        PlaceFitting(*caption, scale.Rect(left, 8, labelWidth, 13));
        caption->setBuddy(edit);
        return edit;
    };
    const auto genderField = [&](const char* name, int left, const QString& accessible,
                                 const QString& hint) {
        auto* edit = WhiteEdit(panel1, scale.Rect(left, 24, 17, 21), new TCapitalsValidator(this));
        edit->setText(QStringLiteral("M"));
        edit->setAlignment(Qt::AlignCenter);
        Describe(*edit, name, hint);
        // No label shows what the field is for.
        edit->setAccessibleName(accessible);
        return edit;
    };
    Gr1Name = nameField("Gr1Name", QStringLiteral("Imię gracza 1:"), 66, 8,
                        QStringLiteral("Podaj imię gracza nr1."));
    Gr1Plec = genderField("Gr1Plec", 136, QStringLiteral("Płeć gracza 1, M lub K"),
                          QStringLiteral("Podaj płeć gracza nr1."));
    Gr2Name = nameField("Gr2Name", QStringLiteral("Imię gracz 2:"), 60, 168,
                        QStringLiteral("Podaj imię gracza nr2."));
    Gr2Plec = genderField("Gr2Plec", 296, QStringLiteral("Płeć gracza 2, M lub K"),
                          QStringLiteral("Podaj płeć gracza nr2."));

    auto* panel3 = Panel(this, scale.Rect(8, 72, 225, 57));
    Describe(*panel3, "Panel3");
    pojed = new QRadioButton(QStringLiteral("Gra pojedyńcza."), panel3);
    Describe(*pojed, "pojed", QStringLiteral("Tryb gry pojedyńczej."));
    PlaceFitting(*pojed, scale.Rect(16, 8, 97, 17));
    pojed->setChecked(true);
    turn = new QRadioButton(QStringLiteral("Turniej"), panel3);
    Describe(*turn, "turn", QStringLiteral("Tryb gry turniejowej."));
    PlaceFitting(*turn, scale.Rect(16, 32, 57, 17));

    auto* panel4 = Panel(this, scale.Rect(248, 72, 89, 57));
    Describe(*panel4, "Panel4");
    Label1 = new QLabel(QStringLiteral("Ile gier:"), panel4);
    Label1->setObjectName(QStringLiteral("Label1"));
    PlaceFitting(*Label1, scale.Rect(16, 8, 34, 13));
    Turnieje = new TSpinEdit(MinGames, MaxGames, panel4);
    Turnieje->setGeometry(scale.Rect(16, 24, 49, 22));
    SetColour(*Turnieje, QPalette::Base, Qt::white);
    Describe(*Turnieje, "Turnieje", QStringLiteral("Wybierz ile chcesz grać rozgrywek w turnieju."));
    Label1->setBuddy(Turnieje);

    connect(Rozpocznij, &QToolButton::clicked, this, &TNewG::RozpocznijClick);
    connect(Anuluj, &QToolButton::clicked, this, &TNewG::AnulujClick);
    for (TDialogEdit* gender : {Gr1Plec, Gr2Plec})
        connect(gender, &QLineEdit::textChanged, this, [this, gender] { PlecRules(*gender); });
    // After the gender rules, so that the button sees what the field kept.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{Gr1Name, Gr2Name, Gr1Plec, Gr2Plec, Turnieje})
        connect(field, &QLineEdit::textChanged, this, &TNewG::UpdateStart);
    connect(pojed, &QRadioButton::toggled, this, &TNewG::pojedClick);
    connect(turn, &QRadioButton::toggled, this, &TNewG::turnClick);

    Gr1Name->setFocus();
}

void TNewG::FormCreate()
{
    Gr1Name->setText(QString::fromStdString(game_.Gracz1.Name));
    Gr2Name->setText(QString::fromStdString(game_.Gracz2.Name));
    Gr1Plec->setText(QString::fromStdString(game_.Gracz1.Plec));
    Gr2Plec->setText(QString::fromStdString(game_.Gracz2.Plec));
    Label1->setEnabled(false);
    Turnieje->setEnabled(false);
    UpdateStart();
}

void TNewG::PlecRules(QLineEdit& own)
{
    if (!IsGender(own.text()) && !own.text().isEmpty()) {
        own.clear();
        // The field shows nothing of why it emptied; a reader hears it.
        TellRefusal(own, QStringLiteral("Tylko M albo K."));
    }
}

// Every field the start button commits holds what it may commit.
bool TNewG::Complete() const
{
    return !ShowsNothing(Gr1Name->text()) && !ShowsNothing(Gr2Name->text())
        && IsGender(Gr1Plec->text()) && IsGender(Gr2Plec->text())
        && (!turn->isChecked() || Turnieje->Value() != 0);
}

void TNewG::UpdateStart()
{
    Rozpocznij->setEnabled(Complete());
    // A screen reader hears why the button does nothing; the hint shown stays.
    const QString missing = Missing();
    Rozpocznij->setAccessibleDescription(missing.isEmpty() ? Rozpocznij->statusTip()
                                                           : missing + " " + Rozpocznij->statusTip());
}

// What keeps the start button disabled, in words; nothing when it is enabled.
QString TNewG::Missing() const
{
    if (ShowsNothing(Gr1Name->text()))
        return QStringLiteral("Brak imienia gracza 1.");
    if (ShowsNothing(Gr2Name->text()))
        return QStringLiteral("Brak imienia gracza 2.");
    if (!IsGender(Gr1Plec->text()))
        return QStringLiteral("Brak płci gracza 1, M albo K.");
    if (!IsGender(Gr2Plec->text()))
        return QStringLiteral("Brak płci gracza 2, M albo K.");
    if (turn->isChecked() && Turnieje->Value() == 0)
        return QStringLiteral("Liczba gier nie może być zerem.");
    return {};
}

void TNewG::pojedClick()
{
    if (!pojed->isChecked())
        return;
    Label1->setEnabled(false);
    Turnieje->setEnabled(false);
    UpdateStart();
}

void TNewG::turnClick()
{
    if (!turn->isChecked())
        return;
    Label1->setEnabled(true);
    Turnieje->setEnabled(true);
    UpdateStart();
}

void TNewG::RozpocznijClick()
{
    game_.Gracz1.Name = Gr1Name->text().toStdString();
    game_.Gracz2.Name = Gr2Name->text().toStdString();
    game_.Gracz1.Plec = Gr1Plec->text().toStdString();
    game_.Gracz2.Plec = Gr2Plec->text().toStdString();
    if (turn->isChecked()) {
        game_.Tournament = true;
        // The field may still hold a number out of range while it has the
        // focus; leaving it would have corrected it the same way.
        game_.TournamentGames = std::clamp(Turnieje->Value(), MinGames, MaxGames);
    } else {
        game_.Tournament = false;
    }
    accept();
    game_.StartSeries();
}

void TNewG::AnulujClick()
{
    reject();
}

bool TNewG::event(QEvent* event)
{
    // The hint of the control under the pointer, disabled ones included,
    // goes to the status bar and nowhere else.
    if (event->type() == QEvent::StatusTip) {
        StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TNewG::keyPressEvent(QKeyEvent* event)
{
    // Only the buttons' own keys press them. With no button taking the
    // focus there is no default button, so Enter presses nothing either.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
