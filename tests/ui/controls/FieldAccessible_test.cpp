#include "core/game.h"
#include "ui/dialogs/Modul2.h"
#include "ui/main/Modul1.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

namespace {

constexpr QAccessible::TextBoundaryType Boundaries[] = {
    QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

enum class TAsk { Before, At, After };

struct TAnswer {
    QString text;
    int start = -9;
    int end = -9;
};

TAnswer Ask(QAccessibleTextInterface& text, TAsk ask, int offset, QAccessible::TextBoundaryType type)
{
    TAnswer answer;
    switch (ask) {
    case TAsk::Before: answer.text = text.textBeforeOffset(offset, type, &answer.start, &answer.end); break;
    case TAsk::At: answer.text = text.textAtOffset(offset, type, &answer.start, &answer.end); break;
    case TAsk::After: answer.text = text.textAfterOffset(offset, type, &answer.start, &answer.end); break;
    }
    return answer;
}

QString Where(const QString& value, TAsk ask, int offset, QAccessible::TextBoundaryType type)
{
    return QString("'%1' ask %2 offset %3 boundary %4").arg(value).arg(int(ask)).arg(offset).arg(int(type));
}

} // namespace

// Each line edit of the program, in the dialog and in the main window,
// answers whatever a screen reader asks of its text, at once and consistently.
class FieldAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::setActive(true);
    }

    void everyQuestionAnswered_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        const QStringList names{"", "Łucja", "Jan Maria.", " a  b ", "Ola. Ela."};
        for (const char* field : {"Gr1Name", "Gr2Name"})
            for (const QString& name : names)
                QTest::addRow("%s '%s'", field, qPrintable(name)) << field << name;
        for (const char* field : {"Gr1Plec", "Gr2Plec"})
            for (const char* gender : {"", "M", "K"})
                QTest::addRow("%s '%s'", field, gender) << field << gender;
        for (const char* games : {"", "7", "100", "-5"})
            QTest::addRow("Turnieje '%s'", games) << "Turnieje" << games;
        for (const char* left : {"0", "12"})
            QTest::addRow("ToEnd '%s'", left) << "ToEnd" << left;
    }

    void everyQuestionAnswered()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QLineEdit& edit = Field(field);
        edit.setText(value);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(accessible);
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text);
        const int length = static_cast<int>(value.size());
        QCOMPARE(text->characterCount(), length);
        QCOMPARE(text->text(0, -1), value);
        QCOMPARE(text->text(0, length), value);
        QCOMPARE(accessible->text(QAccessible::Value), value);
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());

        for (const auto type : Boundaries)
            for (int offset = -1; offset <= length + 1; ++offset) {
                const QString problem = Problem(value, offset, type, *text);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }

        for (int offset = 0; offset <= length; ++offset) {
            int start = -9, end = -9;
            text->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset <= end && start >= 0 && end <= length, qPrintable(QString::number(offset)));
        }
        const QRect field_(edit.mapToGlobal(QPoint(0, 0)), edit.size());
        for (int offset = 0; offset < length; ++offset)
            QVERIFY2(field_.contains(text->characterRect(offset).center()), qPrintable(QString::number(offset)));
        QVERIFY(text->characterRect(length).isNull());
    }

    // What a reader hears for a word, a sentence or a character.
    void pieces_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ask");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("start");
        QTest::newRow("last word at the end") << "Ola ma kot" << int(QAccessible::WordBoundary) << int(TAsk::At) << 10 << "kot" << 7;
        QTest::newRow("word with its space") << "Ola ma kot" << int(QAccessible::WordBoundary) << int(TAsk::At) << 5 << "ma " << 4;
        QTest::newRow("word before the end") << "Ola ma kot" << int(QAccessible::WordBoundary) << int(TAsk::Before) << 10 << "kot" << 7;
        QTest::newRow("word before the last") << "Ola ma kot" << int(QAccessible::WordBoundary) << int(TAsk::Before) << 8 << "ma " << 4;
        QTest::newRow("leading space") << " a  b " << int(QAccessible::WordBoundary) << int(TAsk::At) << 0 << " " << 0;
        QTest::newRow("last sentence") << "Ola. Ela." << int(QAccessible::SentenceBoundary) << int(TAsk::At) << 9 << "Ela." << 5;
        QTest::newRow("last letter") << "Łucja" << int(QAccessible::CharBoundary) << int(TAsk::Before) << 5 << "a" << 4;
        QTest::newRow("whole line") << "Łucja" << int(QAccessible::LineBoundary) << int(TAsk::At) << 5 << "Łucja" << 0;
    }

    void pieces()
    {
        QFETCH(QString, value);
        QFETCH(int, type);
        QFETCH(int, ask);
        QFETCH(int, offset);
        QFETCH(QString, piece);
        QFETCH(int, start);
        QLineEdit& edit = Field("Gr1Name");
        edit.setText(value);
        const TAnswer answer = Ask(*QAccessible::queryAccessibleInterface(&edit)->textInterface(), TAsk(ask), offset,
                                   QAccessible::TextBoundaryType(type));
        QCOMPARE(answer.text, piece);
        QCOMPARE(answer.start, start);
        QCOMPARE(answer.end, start + piece.size());
    }

    // The number of games is a spin button; that each new value is heard
    // takes a screen reader really listening (the end-to-end test).
    void numberFieldIsASpinButton()
    {
        QLineEdit& games = Field("Turnieje");
        games.setText("3");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&games);
        QCOMPARE(accessible->role(), QAccessible::SpinBox);
        QAccessibleValueInterface* value = accessible->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 3);
        QCOMPARE(value->minimumValue().toInt(), MinGames);
        QCOMPARE(value->maximumValue().toInt(), MaxGames);
        value->setCurrentValue(12);
        QCOMPARE(games.text(), QString("12"));
        games.clear();
        QCOMPARE(value->currentValue().toInt(), MinGames);
        QLineEdit& name = Field("Gr1Name");
        QCOMPARE(QAccessible::queryAccessibleInterface(&name)->role(), QAccessible::EditableText);
        QVERIFY(!QAccessible::queryAccessibleInterface(&name)->valueInterface());
    }

    // Text set through the screen reader obeys the field's own rules.
    void editedByTheReader_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("gender in capitals") << "Gr1Plec" << "" << 0 << "k" << "K";
        QTest::newRow("name cut to ten") << "Gr1Name" << "Ola" << 3 << "ńskakowalska" << "Olańskakow";
        QTest::newRow("name without controls") << "Gr2Name" << "Ola" << 1 << "\t" << "Ola";
        QTest::newRow("games refuse letters") << "Turnieje" << "5" << 1 << "x" << "5";
        QTest::newRow("games at most three") << "Turnieje" << "5" << 1 << "123" << "5";
        QTest::newRow("the countdown only shows") << "ToEnd" << "3" << 0 << "1" << "3";
    }

    void editedByTheReader()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QLineEdit& edit = Field(field);
        edit.setText(before);
        auto* editable = QAccessible::queryAccessibleInterface(&edit)->editableTextInterface();
        QVERIFY(editable);
        editable->insertText(at, typed);
        QCOMPARE(edit.text(), after);
    }

private:
    QLineEdit& Field(const QString& name)
    {
        QLineEdit* edit = dialog_.findChild<QLineEdit*>(name);
        if (!edit)
            edit = window_.findChild<QLineEdit*>(name);
        Q_ASSERT(edit);
        if (name == "Turnieje")
            edit->setEnabled(true);
        return *edit;
    }

    // What is wrong with the answers at one offset, if anything.
    static QString Problem(const QString& value, int offset, QAccessible::TextBoundaryType type,
                           QAccessibleTextInterface& text)
    {
        const int length = static_cast<int>(value.size());
        TAnswer answers[3];
        for (const TAsk ask : {TAsk::Before, TAsk::At, TAsk::After}) {
            const TAnswer answer = Ask(text, ask, offset, type);
            answers[int(ask)] = answer;
            const bool none = answer.start < 0 && answer.end < 0 && answer.text.isEmpty();
            const bool piece = answer.start >= 0 && answer.start <= answer.end && answer.end <= length
                               && answer.text == value.mid(answer.start, answer.end - answer.start);
            if (!none && !piece)
                return Where(value, ask, offset, type) + " is no piece of the text";
        }
        if (offset < 0 || offset > length)
            return {};
        const TAnswer& before = answers[int(TAsk::Before)];
        const TAnswer& at = answers[int(TAsk::At)];
        const TAnswer& after = answers[int(TAsk::After)];
        if (offset < length) {
            if (!(at.start <= offset && offset < at.end))
                return Where(value, TAsk::At, offset, type) + " misses the offset";
            if ((!before.text.isEmpty() && before.end != at.start) || (!after.text.isEmpty() && after.start != at.end))
                return Where(value, TAsk::Before, offset, type) + " is not next to the piece at the offset";
        } else if (type == QAccessible::CharBoundary ? !at.text.isEmpty() : at.end != length) {
            // At the end lies the last word, sentence or line.
            return Where(value, TAsk::At, offset, type) + " is not the end";
        }
        return {};
    }

    TForm1 window_{[] { return 1; }};
    TNewG dialog_{window_.Game(), &window_};
};

QTEST_MAIN(FieldAccessibleTest)
#include "FieldAccessible_test.moc"
