#pragma once

#include <QValidator>

#include <functional>

// A player's name: at most ten characters as the user sees them (an emoji or
// a letter with its accents is one) of at most 16 code points each, without
// control characters or controls of the writing direction. Longer input is
// cut rather than refused, so a pasted name keeps its start.
class TNameValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& caret) const override;

    // Called when input was cut to the length: the field shows nothing of it.
    std::function<void()> WhenCut;
};

// Letters are turned into capitals as they are typed.
class TCapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& caret) const override;
};

// True when the name shows nothing: it holds only spaces and characters that
// are never drawn (zero-width spaces, joiners, direction marks and the like).
bool ShowsNothing(const QString& name);
