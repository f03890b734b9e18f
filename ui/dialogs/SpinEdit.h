#pragma once

#include "ui/dialogs/DialogEdit.h"

// A number field without arrow buttons: at most three characters, of which
// only digits, signs and the decimal separator can be typed; Up and Down step
// the value within the range, and leaving the field brings a number back into
// the range. Its value is its text read as a whole number; text that is not a
// number reads as the minimum.
class TSpinEdit : public TDialogEdit {
    Q_OBJECT
public:
    TSpinEdit(int minimum, int maximum, QWidget* parent);

    int Value() const;
    void SetValue(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int minimum_;
    int maximum_;
};
