#pragma once

#include "core/player.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QToolButton;
class TDialogEdit;
class TGame;
class TSpinEdit;

// The new-game dialog: players' names and genders, single games or a
// tournament. Made afresh at each opening; edits go into working copies that
// only the start button hands over to the game.
class TNewG : public QDialog {
    Q_OBJECT
public:
    TNewG(TGame& game, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void Gr1NameChange();
    void Gr2NameChange();
    void Gr1PlecChange();
    void Gr2PlecChange();
    void NameRules(const QLineEdit& own, TGracz& copy);
    void PlecRules(QLineEdit& own, TGracz& copy);
    void pojedClick();
    void turnClick();
    void TurniejeChange();
    void RozpocznijClick();
    void AnulujClick();

    TGame& game_;
    // The last acceptable entries: what the start button commits.
    TGracz Gr1;
    TGracz Gr2;

    QToolButton* Rozpocznij = nullptr;
    QToolButton* Anuluj = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TDialogEdit* Gr1Name = nullptr;
    TDialogEdit* Gr1Plec = nullptr;
    TDialogEdit* Gr2Name = nullptr;
    TDialogEdit* Gr2Plec = nullptr;
    QRadioButton* pojed = nullptr;
    QRadioButton* turn = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* Turnieje = nullptr;
};
