#include "ui/dialogs/SpinEdit.h"

#include "ui/controls/FieldAccessible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

namespace {

// Refuses any text with a character other than a digit, a sign or the
// decimal separator, typed or pasted alike.
class TNumberCharsValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const QString separator = locale().decimalPoint();
        const bool allowed = std::all_of(input.cbegin(), input.cend(), [&](QChar c) {
            return c.isDigit() || c == u'+' || c == u'-' || separator.contains(c);
        });
        return allowed ? Acceptable : Invalid;
    }
};

} // namespace

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget* parent)
    : TDialogEdit(parent), minimum_(minimum), maximum_(maximum)
{
    MarkNumberField(*this, minimum, maximum);
    setMaxLength(3);
    setValidator(new TNumberCharsValidator(this));
    connect(this, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    SetValue(minimum);
}

int TSpinEdit::Value() const
{
    bool isNumber = false;
    const int value = text().toInt(&isNumber, 10);
    return isNumber ? value : minimum_;
}

void TSpinEdit::SetValue(int value)
{
    setText(QString::number(std::clamp(value, minimum_, maximum_)));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        SetValue(Value() + 1);
        break;
    case Qt::Key_Down:
        SetValue(Value() - 1);
        break;
    default:
        TDialogEdit::keyPressEvent(event);
    }
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // Only leaving for another control counts; the window losing its
    // activation (or being destroyed) leaves the field as it is.
    const int value = Value();
    const bool leaving = event->reason() != Qt::ActiveWindowFocusReason
        && event->reason() != Qt::PopupFocusReason;
    if (leaving && value != std::clamp(value, minimum_, maximum_))
        SetValue(value);
    TDialogEdit::focusOutEvent(event);
}
