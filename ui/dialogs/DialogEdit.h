#pragma once

#include <QLineEdit>

// A line edit of the dialogs: it keeps the caret where it is instead of
// selecting its text on receiving the focus, it types nothing for
// Alt+letter, whose keys belong to the buttons even while a button is
// disabled, and Ctrl+Home and Ctrl+End take the caret to its ends.
class TDialogEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDialogEdit(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
