#pragma once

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
// tournament. Made afresh at each opening; the fields are the working copies,
// which only the start button hands over to the game.
class TNewG : public QDialog {
    Q_OBJECT
public:
    TNewG(TGame& game, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void PlecRules(QLineEdit& own);
    bool Complete() const;
    QString Missing() const;
    void UpdateStart();
    void pojedClick();
    void turnClick();
    void RozpocznijClick();
    void AnulujClick();

    TGame& game_;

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
