#pragma once

// Every line edit of the program answers a screen reader through the
// program's own accessible interface. Qt 6.4's own one never returns when
// asked for the word or the sentence at the end of the text, which a reader
// asks for on Ctrl+Left at the end of a field.

// Called before a line edit is first offered to a screen reader; more
// calls change nothing.
void UseFieldAccessibility();

class QLineEdit;

// A field that holds a whole number from `minimum` to `maximum`, stepped
// with Up and Down: a reader meets it as a spin button and hears each new
// value, which it does not for a text changed by a key other than a letter.
void MarkNumberField(QLineEdit& edit, int minimum, int maximum);
