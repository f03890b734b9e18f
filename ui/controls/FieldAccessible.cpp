#include "ui/controls/FieldAccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace {

const char* const MinimumProperty = "morvaneMinimum";
const char* const MaximumProperty = "morvaneMaximum";

bool IsNumberField(const QLineEdit& edit)
{
    return edit.property(MinimumProperty).isValid();
}

// A number field's value: its text read as a whole number, or the minimum.
int NumberValue(const QLineEdit& edit)
{
    bool isNumber = false;
    const int value = edit.text().toInt(&isNumber, 10);
    return isNumber ? value : edit.property(MinimumProperty).toInt();
}

class TFieldAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface,
                         public QAccessibleValueInterface {
public:
    explicit TFieldAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, IsNumberField(*edit) ? QAccessible::SpinBox : QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        if (type == QAccessible::ValueInterface && IsNumberField(Edit()))
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return Edit().text();
        return QAccessibleWidget::text(which);
    }

    void setText(QAccessible::Text which, const QString& text) override
    {
        if (which == QAccessible::Value)
            Replace(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit().isReadOnly();
        state.readOnly = Edit().isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && Edit().hasSelectedText()) {
            *start = static_cast<int>(Edit().selectionStart());
            *end = *start + static_cast<int>(Edit().selectionLength());
        }
    }
    int selectionCount() const override { return Edit().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Edit().deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        start = Clamped(start);
        end = Clamped(end);
        Edit().setSelection(start, end - start);
    }

    int cursorPosition() const override { return Edit().cursorPosition(); }
    void setCursorPosition(int position) override { Edit().setCursorPosition(Clamped(position)); }

    QString text(int start, int end) const override
    {
        start = Clamped(start);
        end = end < 0 ? characterCount() : Clamped(end);
        return start < end ? Edit().text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Edit().text().size()); }

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        const QString shown = Edit().text();
        const QFontMetrics metrics(Edit().font());
        const QRect area = TextArea();
        const QRect line = QStyle::alignedRect(Edit().layoutDirection(), Edit().alignment(),
                                               {metrics.horizontalAdvance(shown), metrics.height()}, area);
        const QRect cell(line.left() + metrics.horizontalAdvance(shown.left(offset)), line.top(),
                         metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
        return {Edit().mapToGlobal(cell.topLeft()), cell.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Edit().mapFromGlobal(point);
        return Edit().rect().contains(local) ? Edit().cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        setCursorPosition(end);
        setCursorPosition(start);
    }

    // One run of no attributes covers the whole text.
    QString attributes(int offset, int* start, int* end) const override
    {
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }

    // Qt's own answers to these never return for some offsets (the end of
    // the text, a leading space) and are inconsistent for others, so the
    // pieces of the text are found here.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const std::vector<int> starts = Starts(type);
        return Piece(starts, PieceAt(starts, offset) - 1, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const std::vector<int> starts = Starts(type);
        const int at = PieceAt(starts, offset);
        return Piece(starts, at < 0 ? -1 : at + 1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const std::vector<int> starts = Starts(type);
        const int at = PieceAt(starts, offset);
        // At the end lies the last word, sentence or line; an empty field
        // holds one empty line.
        if (offset == characterCount() && type != QAccessible::CharBoundary) {
            if (starts.empty()) {
                *start = *end = 0;
                return {};
            }
            return Piece(starts, at - 1, start, end);
        }
        return Piece(starts, at, start, end);
    }

    // The editable text interface: the field's own rules decide, as for typing.
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        start = Clamped(start);
        end = std::max(start, Clamped(end));
        Replace(Edit().text().replace(start, end - start, text));
    }

    // The value interface of a number field.
    QVariant currentValue() const override { return NumberValue(Edit()); }
    void setCurrentValue(const QVariant& value) override { Replace(QString::number(value.toInt())); }
    QVariant maximumValue() const override { return Edit().property(MaximumProperty); }
    QVariant minimumValue() const override { return Edit().property(MinimumProperty); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit& Edit() const { return *static_cast<QLineEdit*>(widget()); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // Where each piece of the text begins: a character as the user sees
    // it, a word with the spaces after it, a sentence, or the whole line.
    std::vector<int> Starts(QAccessible::TextBoundaryType type) const
    {
        const QString text = Edit().text();
        if (text.isEmpty())
            return {};
        if (type != QAccessible::CharBoundary && type != QAccessible::WordBoundary
            && type != QAccessible::SentenceBoundary)
            return {0};
        const auto kind = type == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                        : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                             : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(kind, text);
        std::vector<int> starts{0};
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
            if (type != QAccessible::WordBoundary || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
                starts.push_back(static_cast<int>(at));
        return starts;
    }

    // The piece that holds the offset; the end of the text is one past the last piece.
    int PieceAt(const std::vector<int>& starts, int offset) const
    {
        if (offset < 0 || offset > characterCount())
            return -1;
        if (offset == characterCount())
            return static_cast<int>(starts.size());
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    }

    QString Piece(const std::vector<int>& starts, int index, int* start, int* end) const
    {
        if (index < 0 || index >= static_cast<int>(starts.size())) {
            *start = *end = -1;
            return {};
        }
        const auto next = static_cast<std::size_t>(index) + 1;
        *start = starts[static_cast<std::size_t>(index)];
        *end = next < starts.size() ? starts[next] : characterCount();
        return Edit().text().mid(*start, *end - *start);
    }

    QRect TextArea() const
    {
        QStyleOptionFrame option;
        option.initFrom(&Edit());
        option.lineWidth = Edit().hasFrame() ? Edit().style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &Edit()) : 0;
        const QRect contents = Edit().style()->subElementRect(QStyle::SE_LineEditContents, &option, &Edit());
        return contents.marginsRemoved(Edit().textMargins());
    }

    void Replace(QString text)
    {
        if (Edit().isReadOnly() || !Edit().isEnabled())
            return;
        int caret = static_cast<int>(text.size());
        if (const QValidator* validator = Edit().validator();
            validator && validator->validate(text, caret) == QValidator::Invalid)
            return;
        if (Edit().maxLength() < text.size())
            return;
        Edit().setText(text);
    }
};

QAccessibleInterface* FieldAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(QLineEdit::staticMetaObject.className()) || !object || !object->isWidgetType())
        return nullptr;
    return new TFieldAccessible(static_cast<QLineEdit*>(object));
}

} // namespace

void UseFieldAccessibility()
{
    QAccessible::installFactory(FieldAccessible);
}

void MarkNumberField(QLineEdit& edit, int minimum, int maximum)
{
    UseFieldAccessibility();
    edit.setProperty(MinimumProperty, minimum);
    edit.setProperty(MaximumProperty, maximum);
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit] {
        QAccessibleValueChangeEvent changed(&edit, NumberValue(edit));
        QAccessible::updateAccessibility(&changed);
    });
}
