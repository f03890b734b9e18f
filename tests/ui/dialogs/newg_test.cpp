#include "DialogTesting.h"
#include "recording_effects.h"

#include "core/game.h"
#include "ui/controls/Refusal.h"
#include "ui/dialogs/Modul2.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <utility>

namespace {

using Edits = QList<std::pair<QByteArray, QString>>;

// fromStdString decodes the bytes as UTF-8, so committed names with Polish letters compare equal
// to the QString typed into the field.
QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

class TNewGTest : public QObject {
    Q_OBJECT

private:
    // The game reports to this recorder and the tests read it back. It is declared before game, so
    // it is destroyed after it.
    RecordingEffects effects;
    std::unique_ptr<TGame> game;
    std::unique_ptr<QWidget> parent;
    // Declared last so that it is destroyed first, ahead of the parent window and the game it was
    // built with. References handed out by Open, Edit and Button are valid until this pointer is
    // reset or reassigned.
    std::unique_ptr<TNewG> dialog;

    // The dialog shown and active over a main window stand-in, as the main
    // window opens it.
    TNewG& Open()
    {
        // When a dialog from an earlier Open still exists, the new one is built first and the
        // assignment then deletes the old one. References to the old dialog or its fields dangle
        // from here on.
        dialog = std::make_unique<TNewG>(*game, parent.get());
        dialog->show();
        dialog->activateWindow();
        // The checks on focusWidget need the dialog to be the active window, and activation
        // arrives asynchronously. QVERIFY cannot be used here because it returns without a value,
        // so a timeout passes silently and shows in a later focus check.
        [[maybe_unused]] const bool active =
            QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog.get(); });
        return *dialog;
    }
    // Looks the field up anew on each call, so after a second Open it yields the field of the new
    // dialog.
    QLineEdit& Edit(const char* name) { return Child<QLineEdit>(*dialog, name); }
    QToolButton& Button(const char* name) { return Child<QToolButton>(*dialog, name); }
    bool StartEnabled() { return Button("Rozpocznij").isEnabled(); }
    // Erases the old text and types the new one key by key, so the field's rules run at each step
    // and the field is empty in between. An empty text just leaves the field erased.
    void Replace(const char* field, const QString& text)
    {
        QLineEdit& edit = Edit(field);
        edit.setFocus();
        Erase(edit);
        Type(edit, text);
    }
    // The games field is disabled in single-game mode, so tests that type into it call this first.
    void ChooseTournament() { QTest::mouseClick(&Child<QRadioButton>(*dialog, "turn"), Qt::LeftButton); }
    void Start() { QTest::mouseClick(&Button("Rozpocznij"), Qt::LeftButton); }

private slots:
    void init()
    {
        // Log counts are compared with absolute values in some tests, so each row starts from an
        // empty log. Those tests also rely on InstallDefaultPlayers and Open recording nothing.
        effects = {};
        // The callback answers with a constant, so the game gets the same number whenever it asks
        // and a run cannot vary with it.
        game = std::make_unique<TGame>(effects, [] { return 0; });
        game->InstallDefaultPlayers();
        parent = std::make_unique<QWidget>();
        parent->setGeometry(100, 80, 540, 390);
        parent->show();
        // A failed check in init makes Qt Test skip the test function for that row, so no test
        // runs over a parent that did not become active.
        QVERIFY(QTest::qWaitForWindowActive(parent.get()));
    }

    void cleanup()
    {
        // The dialog goes before the window it was opened over. A Qt parent deletes its children,
        // and with the order reversed the unique_ptr would delete the dialog a second time.
        dialog.reset();
        parent.reset();
    }

    void opensWithThePlayersAndSingleGames()
    {
        // Set before Open, since the dialog fills its fields from the game as it opens. The
        // genders are the reverse of the installed players, who are M and K, so fields showing the
        // defaults would fail.
        game->Gracz1 = {"Ola", 0, "K"};
        game->Gracz2 = {"Jan", 0, "M"};
        TNewG& dlg = Open();

        QCOMPARE(Edit("Gr1Name").text(), "Ola");
        QCOMPARE(Edit("Gr2Name").text(), "Jan");
        QCOMPARE(Edit("Gr1Plec").text(), "K");
        QCOMPARE(Edit("Gr2Plec").text(), "M");
        QVERIFY(Child<QRadioButton>(dlg, "pojed").isChecked());
        QCOMPARE(Edit("Turnieje").text(), "1");
        QVERIFY(!Edit("Turnieje").isEnabled());
        QVERIFY(!Child<QLabel>(dlg, "Label1").isEnabled());
        QVERIFY(StartEnabled());
        QCOMPARE(QApplication::focusWidget(), &Edit("Gr1Name"));
        // With nothing selected, the first key typed adds to the name instead of replacing it.
        QVERIFY(!Edit("Gr1Name").hasSelectedText());
        QCOMPARE(dlg.windowTitle(), "Nowa gra");
        QVERIFY(IsCentredOn(dlg, *parent));
    }

    // Over a window without a frame the dialog's own frame is not known
    // before it is shown; it is centred by that frame all the same.
    void centredByItsFrameOverAFramelessWindow()
    {
        // Replaces the framed parent from init. This has to happen before Open, while no dialog
        // refers to the old window.
        parent = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        parent->setGeometry(0, 0, 1024, 768);
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
        TNewG& dlg = Open();
        // Makes sure the platform really gave the dialog a frame. Without one, centring by the
        // frame and centring by the client area would be the same and the next check would prove
        // nothing.
        QVERIFY(dlg.frameGeometry().height() > dlg.height());
        // Polled, because the final position may be set after the dialog is shown, once its frame
        // is known.
        QVERIFY(QTest::qWaitFor([&] { return IsCentredOn(dlg, *parent); }));
        // Then it stays where the user puts it.
        dlg.move(10, 20);
        // Lets pending events run, so that a late second centring would move the dialog away from
        // (10, 20) and fail the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(dlg.frameGeometry().topLeft(), QPoint(10, 20));
    }

    // Filling the fields at opening runs their rules as typing would.
    void openingRunsTheFieldRules_data()
    {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("shown");

        QTest::newRow("small letter") << "k" << "K";
        QTest::newRow("not a gender") << "X" << "";
    }

    void openingRunsTheFieldRules()
    {
        QFETCH(QString, gender);
        QFETCH(QString, shown);
        // Written straight into the game, so the small k can become K only through the rule that
        // runs when the field is filled at opening. With X the field is emptied, the start button
        // is disabled and nothing is committed.
        game->Gracz1.Plec = gender.toStdString();
        Open();
        QCOMPARE(Edit("Gr1Plec").text(), shown);
        QCOMPARE(StartEnabled(), !shown.isEmpty());
        if (StartEnabled()) {
            Start();
            QCOMPARE(Utf8(game->Gracz1.Plec), shown);
        }
    }

    void reopeningShowsTheLastCommittedPlayers()
    {
        Open();
        Replace("Gr1Name", "Ola");
        Replace("Gr1Plec", "k");
        Replace("Gr2Name", "Jan");
        ChooseTournament();
        Replace("Turnieje", "5");
        Start();

        // A new dialog over the same game, so the names and gender 1 can come only from what Start
        // committed, while gender 2 is still the installed K. The mode and the count are not
        // carried over: after a tournament of 5 it opens with single games and 1.
        TNewG& again = Open();
        QCOMPARE(Edit("Gr1Name").text(), "Ola");
        QCOMPARE(Edit("Gr1Plec").text(), "K");
        QCOMPARE(Edit("Gr2Name").text(), "Jan");
        QCOMPARE(Edit("Gr2Plec").text(), "K");
        QVERIFY(Child<QRadioButton>(again, "pojed").isChecked());
        QCOMPARE(Edit("Turnieje").text(), "1");
        QVERIFY(!Edit("Turnieje").isEnabled());
    }

    void genderField_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("after");

        // The rule looks at the field's whole text after each change: a single k or m, small or
        // capital, becomes the capital letter, and anything else empties the field.
        QTest::newRow("k gives K") << "" << "k" << false << "K";
        QTest::newRow("m gives M") << "" << "m" << false << "M";
        QTest::newRow("capital K stays") << "" << "K" << false << "K";
        QTest::newRow("other letter empties") << "" << "x" << false << "";
        QTest::newRow("digit empties") << "" << "1" << false << "";
        QTest::newRow("Polish letter empties") << "" << "ż" << false << "";
        // The k is added after the M, so the text is two letters long for a moment and is emptied.
        // A gender is not overwritten by typing the other letter once.
        QTest::newRow("second letter empties") << "M" << "k" << false << "";
        QTest::newRow("same letter twice empties") << "K" << "k" << false << "";
        QTest::newRow("typed MK empties") << "" << "mk" << false << "";
        // Traced key by key: k gives K, the first m makes two letters and empties the field, and
        // the second m meets an empty field and gives M.
        QTest::newRow("typed KM ends with M") << "" << "kmm" << false << "M";
        QTest::newRow("pasted k gives K") << "" << "k" << true << "K";
        QTest::newRow("pasted MK empties") << "" << "MK" << true << "";
        QTest::newRow("pasted word empties") << "" << "Kobieta" << true << "";
        QTest::newRow("pasted space and k empties") << "" << " k" << true << "";
    }

    void genderField()
    {
        QFETCH(QString, before);
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, after);
        Open();
        Replace("Gr1Plec", before);
        QLineEdit& field = Edit("Gr1Plec");
        // Puts the caret at the end without selecting, so the input is added to the text already
        // there rather than replacing it.
        field.end(false);
        pasted ? Paste(field, input) : Type(field, input);

        QCOMPARE(field.text(), after);
        // The other three fields keep valid defaults, so the button's state depends on this gender
        // alone.
        QCOMPARE(StartEnabled(), !after.isEmpty());
        if (StartEnabled()) {
            Start();
            QCOMPARE(Utf8(game->Gracz1.Plec), after);
        }
    }

    // Ctrl+Home and Ctrl+End take the caret to the ends of every field,
    // with Shift selecting on the way; a screen reader hears where it went.
    void ctrlHomeAndEndMoveTheCaret_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");

        QTest::newRow("name, start") << QByteArray("Gr1Name") << int(Qt::Key_Home) << false << 5 << 0 << "";
        QTest::newRow("name, end") << QByteArray("Gr2Name") << int(Qt::Key_End) << false << 0 << 10 << "";
        QTest::newRow("name, select to start") << QByteArray("Gr1Name") << int(Qt::Key_Home) << true << 4 << 0 << "Chło";
        QTest::newRow("name, select to end") << QByteArray("Gr1Name") << int(Qt::Key_End) << true << 4 << 7 << "pak";
        QTest::newRow("gender, start") << QByteArray("Gr1Plec") << int(Qt::Key_Home) << false << 1 << 0 << "";
        QTest::newRow("games, end") << QByteArray("Turnieje") << int(Qt::Key_End) << false << 0 << 1 << "";
    }

    void ctrlHomeAndEndMoveTheCaret()
    {
        QFETCH(QByteArray, field);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, from);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        Open();
        ChooseTournament();
        QLineEdit& edit = Edit(field.constData());
        edit.setFocus();
        edit.setCursorPosition(from);
        const QString text = edit.text();
        QTest::keyClick(&edit, Qt::Key(key), Qt::ControlModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier));
        QCOMPARE(edit.cursorPosition(), caret);
        QCOMPARE(edit.selectedText(), selected);
        QCOMPARE(edit.text(), text);
        QCOMPARE(QApplication::focusWidget(), &edit);
    }

    // A gender field that empties itself, and a name field that cuts what
    // was typed, say why to a screen reader, as a notification of their
    // own, and keep the focus; what they keep says nothing.
    void refusalIsTold_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("told");

        const QString gender("Tylko M albo K.");
        const QString name("Imię może mieć najwyżej 10 znaków.");
        QTest::newRow("k kept") << QByteArray("Gr1Plec") << "" << "k" << false << "";
        QTest::newRow("other letter") << QByteArray("Gr1Plec") << "" << "x" << false << gender;
        QTest::newRow("second letter") << QByteArray("Gr1Plec") << "M" << "k" << false << gender;
        QTest::newRow("pasted word") << QByteArray("Gr1Plec") << "" << "Kobieta" << true << gender;
        QTest::newRow("tenth letter kept") << QByteArray("Gr1Name") << "Łucja Maj" << "a" << false << "";
        QTest::newRow("eleventh letter") << QByteArray("Gr2Name") << "Łucja Maja" << "x" << false << name;
        QTest::newRow("pasted long name") << QByteArray("Gr1Name") << "" << "Aleksandra Maria" << true << name;
    }

    void refusalIsTold()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, before);
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, told);
        Open();
        Replace(field.constData(), before);
        QLineEdit& edit = Edit(field.constData());
        edit.end(false);
        pasted ? Paste(edit, input) : Type(edit, input);

        QCOMPARE(QApplication::focusWidget(), &edit);
        const QList<TRefusal*> notices = edit.findChildren<TRefusal*>();
        QCOMPARE(notices.size(), told.isEmpty() ? 0 : 1);
        if (told.isEmpty())
            return;
        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(notices.front());
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->text(QAccessible::Name), told);
        QCOMPARE(notice->parent()->object(), &edit);
        QVERIFY(!notice->state().invisible);
        QCOMPARE(notice->rect(), QRect(edit.mapToGlobal(QPoint(0, 0)), edit.size()));
    }

    // Editing another field leaves the button disabled while a gender field
    // is empty.
    void emptiedGenderKeepsTheStartDisabled()
    {
        Open();
        Replace("Gr1Plec", "k");
        // The x follows the K already there, and the two-letter text is emptied.
        Type(Edit("Gr1Plec"), "x");
        QVERIFY(!StartEnabled());
        Edit("Gr1Name").setFocus();
        // The a is added to the default name Chłopak and gives Chłopaka, a valid name. The button
        // must stay disabled all the same, because it depends on all the fields and not just on
        // the one edited last.
        Type(Edit("Gr1Name"), "a");
        QVERIFY(!StartEnabled());
        Type(Edit("Gr1Plec"), "k");
        Start();
        QCOMPARE(Utf8(game->Gracz1.Plec), "K");
        QCOMPARE(Utf8(game->Gracz1.Name), "Chłopaka");
    }

    void nameDecidesTheStartButton_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("player 1 emptied") << QByteArray("Gr1Name") << "" << false;
        QTest::newRow("player 2 emptied") << QByteArray("Gr2Name") << "" << false;
        QTest::newRow("spaces only count as empty") << QByteArray("Gr1Name") << "   " << false;
        QTest::newRow("zero-width spaces count as empty")
            << QByteArray("Gr2Name") << QString::fromUtf8(" \u200B\u200B") << false;
        QTest::newRow("joiners count as empty")
            << QByteArray("Gr1Name") << QString::fromUtf8("\u200D\u200C\u2060") << false;
        // White space alone does not cover this row: the soft hyphen is a format character and the
        // Hangul filler U+3164 counts as a letter in Unicode, yet neither shows anything. A name
        // needs at least one visible character.
        QTest::newRow("other invisible characters count as empty")
            << QByteArray("Gr1Name") << QString::fromUtf8("\u00A0\u3000\uFEFF\u00AD\u3164") << false;
        // One visible letter is enough, and the joiners around it are committed with it. The same
        // holds for the spaces in the next row, so names are not trimmed.
        QTest::newRow("a letter among joiners")
            << QByteArray("Gr2Name") << QString::fromUtf8("\u200DA\u200D") << true;
        QTest::newRow("spaces around a name") << QByteArray("Gr2Name") << " Ola " << true;
        // This is the default name of player 2, so both players end up with the same name. With
        // ten letters it also just fills the field.
        QTest::newRow("equal names") << QByteArray("Gr1Name") << "Dziewczyna" << true;
    }

    void nameDecidesTheStartButton()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        Open();
        Replace(field.constData(), name);
        // A name that counts as empty is left as typed. The rule acts on the button and does not
        // change the text.
        QCOMPARE(Edit(field.constData()).text(), name);
        QCOMPARE(StartEnabled(), enabled);
        if (enabled) {
            Start();
            const TGracz& edited = field == "Gr1Name" ? game->Gracz1 : game->Gracz2;
            QCOMPARE(Utf8(edited.Name), name);
        }
    }

    void nameTypedWhileTheOtherIsEmptyIsCommitted_data()
    {
        QTest::addColumn<QString>("changedAgain");
        QTest::addColumn<QString>("committed");

        QTest::newRow("not changed again") << "" << "Ola";
        QTest::newRow("changed again") << "a" << "Olaa";
    }

    void nameTypedWhileTheOtherIsEmptyIsCommitted()
    {
        QFETCH(QString, changedAgain);
        QFETCH(QString, committed);
        Open();
        Replace("Gr2Name", "");
        // Typed while name 2 is empty and the button is disabled. Ola must still be committed
        // later, although the edit that enables the button is made in the other field.
        Replace("Gr1Name", "Ola");
        QVERIFY(!StartEnabled());
        Replace("Gr2Name", "Ewa");
        QVERIFY(StartEnabled());
        Edit("Gr1Name").setFocus();
        // In the first row this types nothing, so name 1 goes unchanged from the disabled state to
        // Start. In the second row the a is added to Ola and gives Olaa.
        Type(Edit("Gr1Name"), changedAgain);
        Start();
        QCOMPARE(Utf8(game->Gracz1.Name), committed);
        QCOMPARE(Utf8(game->Gracz2.Name), "Ewa");
    }

    // Orders of edits that once lost a field's last text: the start button
    // commits what the fields show when it is pressed.
    void startCommitsWhatTheFieldsShow_data()
    {
        QTest::addColumn<Edits>("edits");
        // Name 1, gender 1, name 2, gender 2.
        QTest::addColumn<QStringList>("shown");

        // Each row makes one field invalid, edits a second field meanwhile, then repairs the
        // first. Here name 2 becomes Ala while name 1 is empty, and both Ala and the later Jan
        // must be committed. The genders stay at their defaults M and K.
        QTest::newRow("name 2 typed while name 1 is empty")
            << Edits{{"Gr1Name", ""}, {"Gr2Name", "Ala"}, {"Gr1Name", "Jan"}}
            << QStringList{"Jan", "M", "Ala", "K"};
        QTest::newRow("name 1 typed while name 2 is empty")
            << Edits{{"Gr2Name", ""}, {"Gr1Name", "Jan"}, {"Gr2Name", "Ala"}}
            << QStringList{"Jan", "M", "Ala", "K"};
        QTest::newRow("gender 2 typed while gender 1 is empty")
            << Edits{{"Gr1Plec", ""}, {"Gr2Plec", "m"}, {"Gr1Plec", "k"}}
            << QStringList{"Chłopak", "K", "Dziewczyna", "M"};
        QTest::newRow("gender 1 typed while gender 2 is empty")
            << Edits{{"Gr2Plec", ""}, {"Gr1Plec", "k"}, {"Gr2Plec", "m"}}
            << QStringList{"Chłopak", "K", "Dziewczyna", "M"};
        // The x empties gender 2, k then sets gender 1 to K, and the last k sets gender 2 to K as
        // well, so both players end with the same gender.
        QTest::newRow("gender typed while a wrong letter emptied the other")
            << Edits{{"Gr2Plec", "x"}, {"Gr1Plec", "k"}, {"Gr2Plec", "k"}}
            << QStringList{"Chłopak", "K", "Dziewczyna", "K"};
    }

    void startCommitsWhatTheFieldsShow()
    {
        // The alias is needed: QFETCH is a macro, and the comma inside the pair type would split
        // its arguments.
        QFETCH(Edits, edits);
        QFETCH(QStringList, shown);
        Open();
        for (const auto& [field, text] : edits)
            Replace(field.constData(), text);
        // The same order as the values in each row's shown list, which is read by index here and
        // after Start.
        const QStringList fields{"Gr1Name", "Gr1Plec", "Gr2Name", "Gr2Plec"};
        // The fields are checked before Start, so a wrong text in a field is told apart from a
        // wrong commit.
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(Edit(fields[i].toLatin1().constData()).text(), shown[i]);

        QVERIFY(StartEnabled());
        Start();
        QCOMPARE(Utf8(game->Gracz1.Name), shown[0]);
        QCOMPARE(Utf8(game->Gracz1.Plec), shown[1]);
        QCOMPARE(Utf8(game->Gracz2.Name), shown[2]);
        QCOMPARE(Utf8(game->Gracz2.Plec), shown[3]);
    }

    // An edit elsewhere once enabled the button while a field was invalid,
    // and the series then started with that field's old value.
    void startStaysDisabledWhileAFieldIsInvalid_data()
    {
        QTest::addColumn<QByteArray>("invalid");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("repaired");
        QTest::addColumn<QString>("committed");

        // Streams its arguments in the order the columns were added, which is how Qt Test matches
        // values to columns.
        const auto row = [](const char* name, const QByteArray& invalid, const QString& value,
                            const QByteArray& edit, const QString& repaired, const QString& committed) {
            QTest::newRow(name) << invalid << value << edit << repaired << committed;
        };
        row("name 1 empty, Up in the games field", "Gr1Name", "", "Up", "Jan", "Jan");
        row("name 2 of spaces, Up in the games field", "Gr2Name", "  ", "Up", "Ala", "Ala");
        row("gender 1 empty, Up in the games field", "Gr1Plec", "", "Up", "k", "K");
        row("name 1 empty, games typed", "Gr1Name", "", "games", "Jan", "Jan");
        row("gender 2 empty, zero games corrected on leaving", "Gr2Plec", "", "leave games", "m", "M");
        row("gender 1 empty, a name typed", "Gr1Plec", "", "name", "k", "K");
    }

    void startStaysDisabledWhileAFieldIsInvalid()
    {
        QFETCH(QByteArray, invalid);
        QFETCH(QString, value);
        QFETCH(QByteArray, edit);
        QFETCH(QString, repaired);
        QFETCH(QString, committed);
        Open();
        // Needed before the edits below, because in single-game mode the games field is disabled
        // and would take neither keys nor focus.
        ChooseTournament();
        Replace(invalid.constData(), value);
        QVERIFY(!StartEnabled());

        // The edit column is a keyword that picks one of these branches; a value not listed falls
        // through to the last one, which types into name 2.
        if (edit == "Up") {
            Edit("Turnieje").setFocus();
            QTest::keyClick(&Edit("Turnieje"), Qt::Key_Up);
            QCOMPARE(Edit("Turnieje").text(), "2");
        } else if (edit == "games") {
            Replace("Turnieje", "7");
        } else if (edit == "leave games") {
            Replace("Turnieje", "0");
            // Zero is corrected when the field loses the focus, so the field now shows 1 and is
            // valid by itself. The button must still be disabled because of the empty gender.
            QTest::keyClick(&Edit("Turnieje"), Qt::Key_Tab);
            QCOMPARE(Edit("Turnieje").text(), "1");
        } else {
            Edit("Gr2Name").setFocus();
            Type(Edit("Gr2Name"), "a");
        }
        QVERIFY(!StartEnabled());

        Replace(invalid.constData(), repaired);
        QVERIFY(StartEnabled());
        Start();
        // Built after Start, so it holds the committed values. It maps the field named in the row
        // to the player value it should have reached.
        const std::map<QByteArray, QString> commits{
            {"Gr1Name", Utf8(game->Gracz1.Name)},
            {"Gr2Name", Utf8(game->Gracz2.Name)},
            {"Gr1Plec", Utf8(game->Gracz1.Plec)},
            {"Gr2Plec", Utf8(game->Gracz2.Plec)},
        };
        QCOMPARE(commits.at(invalid), committed);
    }

    void nameInput_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("after");

        const QString emoji = QString::fromUtf8("\U0001F600");
        const QString accented = QString::fromUtf8("e\u0301");
        QTest::newRow("ten Polish letters typed") << "" << 0 << "Zażółćgęśl" << false << "Zażółćgęśl";
        QTest::newRow("eleventh letter refused") << "" << 0 << "abcdefghijk" << false << "abcdefghij";
        QTest::newRow("typing inside a full name refused")
            << "abcdefghij" << 2 << "X" << false << "abcdefghij";
        QTest::newRow("long paste cut to ten") << "" << 0 << "Zażółćgęśląjaźń" << true << "Zażółćgęśl";
        QTest::newRow("paste keeps its start where it fits")
            << "abcdefgh" << 2 << "XYZ" << true << "abXYcdefgh";
        QTest::newRow("emoji count as one each") << "" << 0 << emoji.repeated(12) << true << emoji.repeated(10);
        QTest::newRow("emoji beyond ten not split")
            << "" << 0 << "123456789" + emoji + emoji << true << "123456789" + emoji;
        QTest::newRow("typed emoji beyond ten refused")
            << "abcdefghij" << 10 << emoji << false << "abcdefghij";
        QTest::newRow("letters with combining accents")
            << "" << 0 << accented.repeated(11) << true << accented.repeated(10);
        QTest::newRow("control characters stripped")
            << "" << 0 << QString::fromUtf8("A\tB\nC\u0001D\u2028E") << true << "ABCDE";
        QTest::newRow("control characters do not count")
            << "" << 0 << "a\tb\tc\td\te\tf\tg\th\ti\tj" << true << "abcdefghij";
        // Each would turn the text around the name: "Ruch 2: ynowrezc rolok ,alO".
        QTest::newRow("direction controls stripped")
            << "" << 0 << QString::fromUtf8("\u202EOla\u202A\u202B\u202C\u202D \u2066J\u2067\u2068\u2069an\u200E\u200F\u061C")
            << true << "Ola Jan";
        QTest::newRow("typed override refused") << "Ola" << 3 << QString::fromUtf8("\u202E") << false << "Ola";
        const QString marked = "a" + QString(15, QChar(0x0301));
        QTest::newRow("a letter keeps sixteen code points")
            << "" << 0 << "a" + QString(300, QChar(0x0301)) << true << marked;
        QTest::newRow("a mark beyond sixteen refused")
            << marked << 16 << QString(QChar(0x0301)) << false << marked;
        QTest::newRow("each character bounded") << "" << 0 << ("b" + QString(40, QChar(0x0308))).repeated(12)
                                                << true << ("b" + QString(15, QChar(0x0308))).repeated(10);
        const QString family = QString::fromUtf8("\U0001F468\U0001F3FB\u200D\U0001F469\U0001F3FB\u200D"
                                                 "\U0001F467\U0001F3FB\u200D\U0001F466\U0001F3FB");
        QTest::newRow("long emoji sequences kept whole") << "" << 0 << family.repeated(10) << true
                                                         << family.repeated(10);
    }

    void nameInput()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, after);
        Open();
        Replace("Gr1Name", before);
        QLineEdit& field = Edit("Gr1Name");
        // The caret column has no meaning for an empty field, where the position is 0.
        field.setCursorPosition(before.isEmpty() ? 0 : caret);
        pasted ? Paste(field, input) : Type(field, input);

        QCOMPARE(field.text(), after);
        Start();
        QCOMPARE(Utf8(game->Gracz1.Name), after);
    }

    void gamesField_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("after");
        // The count the series starts with; 0 where the start button is disabled.
        QTest::addColumn<int>("games");

        // Taken from the default locale so that the decimal row types the sign that locale uses.
        const QString separator = QLocale().decimalPoint();
        // A text that reads as zero, with or without a sign, disables the button.
        QTest::newRow("zero") << "0" << false << "0" << 0;
        QTest::newRow("zeros") << "00" << false << "00" << 0;
        QTest::newRow("minus zero") << "-0" << false << "-0" << 0;
        QTest::newRow("five") << "5" << false << "5" << 5;
        QTest::newRow("maximum") << "999" << false << "999" << 999;
        QTest::newRow("fourth digit refused") << "1234" << false << "123" << 123;
        QTest::newRow("letters refused") << "a5b" << false << "5" << 5;
        QTest::newRow("plus sign") << "+7" << false << "+7" << 7;
        // The field goes on showing -5 while it has the focus; it is the committed count that is
        // raised to 1.
        QTest::newRow("negative brought to one") << "-5" << false << "-5" << 1;
        QTest::newRow("lone sign reads one") << "-" << false << "-" << 1;
        QTest::newRow("decimal reads one") << "2" + separator + "5" << false << "2" + separator + "5" << 1;
        QTest::newRow("pasted digits") << "42" << true << "42" << 42;
        // A paste with a letter in it is refused as a whole, so the field stays empty and an empty
        // field reads as one. Typed letters are refused singly, as in a5b, which leaves 5.
        QTest::newRow("pasted text refused") << "12a" << true << "" << 1;
        QTest::newRow("pasted long number cut") << "12345" << true << "123" << 123;
    }

    // The start button commits while the field still has the focus, so no
    // correction on leaving the field has run.
    void gamesField()
    {
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, after);
        QFETCH(int, games);
        Open();
        ChooseTournament();
        Replace("Turnieje", "");
        QLineEdit& field = Edit("Turnieje");
        pasted ? Paste(field, input) : Type(field, input);

        QCOMPARE(field.text(), after);
        QCOMPARE(StartEnabled(), games != 0);
        if (games != 0) {
            // Sent to the field itself, because clicking elsewhere or pressing Tab could move the
            // focus and run the correction this test has to avoid.
            QTest::keyClick(&field, Qt::Key_R, Qt::AltModifier);
            QTRY_VERIFY(!dialog->isVisible());
            QVERIFY(game->Tournament);
            QCOMPARE(game->TournamentGames, games);
            // The text counts the games left after the one just started, so a series of 5 shows 4
            // and a series of 1 shows 0.
            QCOMPARE(Utf8(effects.Text(TText::ToEnd)), QString::number(games - 1));
        }
    }

    void leavingTheGamesField_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");

        QTest::newRow("zero brought to one") << "0" << "1";
        QTest::newRow("negative brought to one") << "-5" << "1";
        QTest::newRow("in range kept") << "999" << "999";
        // A lone sign is not corrected on leaving, yet the button is enabled, because such a text
        // reads as one game.
        QTest::newRow("not a number kept") << "-" << "-";
    }

    void leavingTheGamesField()
    {
        QFETCH(QString, input);
        QFETCH(QString, after);
        Open();
        ChooseTournament();
        Replace("Turnieje", input);
        QTest::keyClick(&Edit("Turnieje"), Qt::Key_Tab);

        // The games field is the last stop in the tab order, so Tab goes round to the first name.
        QCOMPARE(QApplication::focusWidget(), &Edit("Gr1Name"));
        QCOMPARE(Edit("Turnieje").text(), after);
        QVERIFY(StartEnabled());
    }

    void singleGamesKeepTheTournamentCount()
    {
        // Differs from both the 1 the dialog opens with and the 5 typed below, so a write from
        // either would show.
        game->TournamentGames = 7;
        Open();
        ChooseTournament();
        Replace("Turnieje", "5");
        QTest::mouseClick(&Child<QRadioButton>(*dialog, "pojed"), Qt::LeftButton);
        QVERIFY(!Edit("Turnieje").isEnabled());
        Start();
        QVERIFY(!game->Tournament);
        QCOMPARE(game->TournamentGames, 7);
        QCOMPARE(Utf8(effects.Text(TText::ToEnd)), "0");
    }

    void startCommitsAndStartsTheSeries()
    {
        game->StartSeries();
        // Leaves a disc in column 4, so the height of 0 checked after Start proves that the board
        // was cleared for the new series.
        game->Drop(4);
        TNewG& dlg = Open();
        Replace("Gr1Name", "Ola");
        Replace("Gr1Plec", "k");
        Replace("Gr2Name", "Łukasz");
        Replace("Gr2Plec", "m");
        ChooseTournament();
        Replace("Turnieje", "5");
        // The spy records signals from its creation on, so it has to exist before Start.
        QSignalSpy accepted(&dlg, &QDialog::accepted);
        Start();

        QCOMPARE(accepted.size(), 1);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(game->Gracz1, (TGracz{"Ola", 0, "K"}));
        QCOMPARE(game->Gracz2, (TGracz{"Łukasz", 0, "M"}));
        QCOMPARE(effects.Text(TText::Player1), "Ola");
        QCOMPARE(effects.Text(TText::Player2), "Łukasz");
        QCOMPARE(effects.Text(TText::ToEnd), "4");
        QCOMPARE(effects.Text(TText::Mes), "Rozpoczyna: Ola");
        QCOMPARE(game->Board().ColHeight(4), 0);

        // Player 1 begins; a vertical four in column 1 wins the game.
        for (const int column : {1, 2, 1, 2, 1, 2, 1})
            game->Drop(column);
        QCOMPARE(effects.Text(TText::Mes), "Rozgrywkę wygrała: \rOla!");
        // The count was 4 during the first of the five games and falls to 3 when that game is won.
        QCOMPARE(effects.Text(TText::ToEnd), "3");
    }

    void cancelKeepsPlayersAndTheRunningGame_data()
    {
        QTest::addColumn<QByteArray>("how");

        QTest::newRow("click") << QByteArray("click");
        QTest::newRow("Alt+A") << QByteArray("Alt+A");
        QTest::newRow("close icon") << QByteArray("close");
    }

    void cancelKeepsPlayersAndTheRunningGame()
    {
        QFETCH(QByteArray, how);
        // A game with one disc in each of two columns is running, so a restart on cancel would
        // show in the column heights.
        game->StartSeries();
        game->Drop(4);
        game->Drop(3);
        const TGracz before1 = game->Gracz1;
        const TGracz before2 = game->Gracz2;
        // Taken after the moves, so the comparison at the end covers just what opening, editing
        // and cancelling the dialog might record.
        const std::size_t effectsBefore = effects.Log.size();
        TNewG& dlg = Open();
        Replace("Gr1Name", "Ola");
        Replace("Gr1Plec", "k");
        Replace("Gr2Name", "Jan");
        ChooseTournament();
        Replace("Turnieje", "9");
        QSignalSpy rejected(&dlg, &QDialog::rejected);

        if (how == "click")
            QTest::mouseClick(&Button("Anuluj"), Qt::LeftButton);
        else if (how == "Alt+A")
            QTest::keyClick(&Edit("Turnieje"), Qt::Key_A, Qt::AltModifier);
        else
            dlg.close();

        // Polled because the shortcut presses the button with an animated click, which closes the
        // dialog a moment later. A mouse click or close has already hidden it.
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(game->Gracz1, before1);
        QCOMPARE(game->Gracz2, before2);
        QVERIFY(!game->Tournament);
        QVERIFY(game->Playing());
        QCOMPARE(game->Board().ColHeight(4), 1);
        QCOMPARE(game->Board().ColHeight(3), 1);
        QCOMPARE(effects.Log.size(), effectsBefore);
    }

    void altRStarts_data()
    {
        QTest::addColumn<QByteArray>("focus");

        QTest::newRow("from a name") << QByteArray("Gr1Name");
        // Were the r typed here, it would follow the K and empty the gender, which disables the
        // button.
        QTest::newRow("from a gender") << QByteArray("Gr2Plec");
        QTest::newRow("from the games field") << QByteArray("Turnieje");
    }

    void altRStarts()
    {
        QFETCH(QByteArray, focus);
        Open();
        ChooseTournament();
        Edit(focus.constData()).setFocus();
        QTest::keyClick(&Edit(focus.constData()), Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(!dialog->isVisible());
        // The hidden dialog is still owned by the fixture, so its result can be read after it has
        // closed.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(effects.Text(TText::Player1), "Chłopak");
    }

    // The key of a disabled button neither presses it nor types its letter.
    // Alt+A afterwards closes the dialog; had Alt+R been taken, its animated
    // click would have come first.
    void altROnADisabledButtonDoesNothing_data()
    {
        QTest::addColumn<QByteArray>("emptied");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("focus");

        QTest::newRow("name empty, focus in the other name")
            << QByteArray("Gr2Name") << "" << QByteArray("Gr1Name");
        QTest::newRow("name empty, focus in it") << QByteArray("Gr2Name") << "" << QByteArray("Gr2Name");
        QTest::newRow("gender empty, focus in a name") << QByteArray("Gr1Plec") << "" << QByteArray("Gr2Name");
        QTest::newRow("zero games, focus in the field")
            << QByteArray("Turnieje") << "0" << QByteArray("Turnieje");
    }

    void altROnADisabledButtonDoesNothing()
    {
        QFETCH(QByteArray, emptied);
        QFETCH(QString, value);
        QFETCH(QByteArray, focus);
        Open();
        ChooseTournament();
        Replace(emptied.constData(), value);
        QLineEdit& field = Edit(focus.constData());
        field.setFocus();
        // Read after the field has been emptied or changed, so the comparison below shows whether
        // Alt+R typed an r.
        const QString before = field.text();
        QVERIFY(!StartEnabled());

        QTest::keyClick(&field, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(field.text(), before);
        QTest::keyClick(&field, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // An empty log shows that neither the ignored Alt+R nor the cancel started a series.
        QCOMPARE(effects.Log.size(), std::size_t{0});
    }

    void enterAndEscapeDoNothing_data()
    {
        QTest::addColumn<QByteArray>("focus");

        QTest::newRow("name") << QByteArray("Gr1Name");
        QTest::newRow("gender") << QByteArray("Gr2Plec");
        QTest::newRow("mode") << QByteArray("turn");
        QTest::newRow("games") << QByteArray("Turnieje");
    }

    void enterAndEscapeDoNothing()
    {
        QFETCH(QByteArray, focus);
        Open();
        ChooseTournament();
        // Looked up as a plain QWidget because one row names a radio button and the others line
        // edits.
        QWidget& widget = Child<QWidget>(*dialog, focus.constData());
        widget.setFocus();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        // Return and Enter are separate Qt keys, for the main block and the keypad. A plain
        // QDialog rejects on Escape and clicks its default button on Return or Enter, so the
        // dialog has to suppress each of them.
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(&widget, key);

        QVERIFY(dialog->isVisible());
        QCOMPARE(finished.size(), 0);
        QCOMPARE(effects.Log.size(), std::size_t{0});
        QCOMPARE(QApplication::focusWidget(), &widget);
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<QStringList>("order");

        // The stops after the first name, ending with the return to it. Of the two radio buttons
        // only the checked one is a stop, and the games field is one only when the tournament mode
        // enables it.
        QTest::newRow("single games")
            << false << QStringList{"Gr1Plec", "Gr2Name", "Gr2Plec", "pojed", "Gr1Name"};
        QTest::newRow("tournament")
            << true << QStringList{"Gr1Plec", "Gr2Name", "Gr2Plec", "turn", "Turnieje", "Gr1Name"};
    }

    void tabOrder()
    {
        QFETCH(bool, tournament);
        QFETCH(QStringList, order);
        Open();
        if (tournament)
            ChooseTournament();
        Edit("Gr1Name").setFocus();

        QStringList forward;
        for (qsizetype i = 0; i < order.size(); ++i) {
            // Each key goes to the widget that has the focus at that moment, so the loop follows
            // the real chain instead of assuming it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << QApplication::focusWidget()->objectName();
            const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // QLineEdit by default selects its text when reached by Tab, and the next key would
            // then replace the whole text. The dialog must leave it unselected.
            QVERIFY(!field || !field->hasSelectedText());
        }
        QCOMPARE(forward, order);

        QStringList backward;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward.prepend(QApplication::focusWidget()->objectName());
        }
        // Going back from the first name visits the stops in reverse and ends at the first name.
        // Prepending restores the forward order: for single games it is Gr1Name, Gr1Plec, Gr2Name,
        // Gr2Plec, pojed, which is Gr1Name followed by order without its last entry.
        QCOMPARE(backward, QStringList{"Gr1Name"} + order.first(order.size() - 1));
    }

    void buttonsNeverTakeTheFocus()
    {
        Open();
        Edit("Gr2Name").setFocus();
        QTest::mouseClick(&Child<QRadioButton>(*dialog, "turn"), Qt::LeftButton);
        // Press and release are split because a widget that takes the focus on a click takes it at
        // the press, while the release completes the click and cancels the dialog.
        QTest::mousePress(&Button("Anuluj"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget()->objectName(), "turn");
        QTest::mouseRelease(&Button("Anuluj"), Qt::LeftButton);
    }

    void statusBarShowsTheHintUnderThePointer_data()
    {
        QTest::addColumn<QByteArray>("under");
        QTest::addColumn<bool>("startDisabled");
        QTest::addColumn<QString>("hint");

        const auto row = [](const char* name, const QByteArray& under, bool disabled, const QString& hint) {
            QTest::newRow(name) << under << disabled << hint;
        };
        row("start", "Rozpocznij", false, "Rozpoczyna nową grę i zapisuje ustawienia.");
        // A disabled control shows its hint as well, both here and in the games field row, where
        // the dialog is still in single-game mode.
        row("disabled start", "Rozpocznij", true, "Rozpoczyna nową grę i zapisuje ustawienia.");
        row("cancel", "Anuluj", false, "Ustawienia nie zostają zapisane.");
        row("name 1", "Gr1Name", false, "Podaj imię gracza nr1.");
        row("gender 1", "Gr1Plec", false, "Podaj płeć gracza nr1.");
        row("name 2", "Gr2Name", false, "Podaj imię gracza nr2.");
        row("gender 2", "Gr2Plec", false, "Podaj płeć gracza nr2.");
        row("single", "pojed", false, "Tryb gry pojedyńczej.");
        row("tournament", "turn", false, "Tryb gry turniejowej.");
        row("disabled games field", "Turnieje", false, "Wybierz ile chcesz grać rozgrywek w turnieju.");
        row("panel", "Panel1", false, "");
        row("label", "Label1", false, "");
        row("status bar", "StatusBar1", false, "");
    }

    void statusBarShowsTheHintUnderThePointer()
    {
        QFETCH(QByteArray, under);
        QFETCH(bool, startDisabled);
        QFETCH(QString, hint);
        Open();
        if (startDisabled)
            Replace("Gr1Name", "");
        const QStatusBar& status = Child<QStatusBar>(*dialog, "StatusBar1");
        // The first move into a window only enters the window.
        QTest::mouseMove(dialog.get(), QPoint(1, 1));
        // From a control with another hint, so that a hint left behind shows.
        QWidget& other = Child<QWidget>(*dialog, under == "Anuluj" ? "Gr2Name" : "Anuluj");
        QTest::mouseMove(&other, Centre(other));
        // Waits until the other control's hint is really shown. Otherwise the rows that expect an
        // empty message would pass at once, before the pointer had any effect.
        QTRY_VERIFY(!status.currentMessage().isEmpty());

        QWidget& target = Child<QWidget>(*dialog, under.constData());
        // A panel's own area, clear of the fields on it.
        const QPoint point = under == "Panel1" ? QPoint(target.width() - 4, target.height() - 4)
                                               : Centre(target);
        // Makes sure no child lies at the point, so the move reaches the target itself and not a
        // control on top of it.
        QCOMPARE(target.childAt(point), nullptr);
        QTest::mouseMove(&target, point);
        QTRY_COMPARE(status.currentMessage(), hint);
    }

    // A screen reader reads a control by the words it shows or by its label;
    // only the gender fields, which have neither, are named. The hint is the
    // description.
    void controlsAreReadByWhatTheyShow_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("name");

        const auto row = [](const char* control, const QString& name) {
            QTest::newRow(control) << QByteArray(control) << name;
        };
        row("Rozpocznij", "Rozpocznij");
        row("Anuluj", "Anuluj");
        row("Gr1Name", "Imię gracza 1:");
        row("Gr1Plec", "Płeć gracza 1, M lub K");
        row("Gr2Name", "Imię gracz 2:");
        row("Gr2Plec", "Płeć gracza 2, M lub K");
        row("pojed", "Gra pojedyńcza.");
        row("turn", "Turniej");
        row("Label1", "Ile gier:");
        // The field shows a number and not words, so it takes its name from the label beside it,
        // and both rows expect the same text.
        row("Turnieje", "Ile gier:");
        row("Panel1", "");
    }

    void controlsAreReadByWhatTheyShow()
    {
        QFETCH(QByteArray, control);
        QFETCH(QString, name);
        Open();
        QWidget& widget = Child<QWidget>(*dialog, control.constData());
        // Qt owns and caches the interface, so it must not be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), widget.statusTip());
    }

    // Its buttons never take the focus: a screen reader hears their keys as
    // the dialog opens, meets them as buttons it can press, and hears why
    // the start button is disabled.
    void buttonsAreToldAndPressable()
    {
        Open();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog.get());
        QCOMPARE(window->text(QAccessible::Name), QString("Nowa gra"));
        QCOMPARE(window->text(QAccessible::Description), QString("Alt R rozpoczyna grę, Alt A anuluje."));
        for (const char* name : {"Rozpocznij", "Anuluj"}) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&Button(name));
            QCOMPARE(button->role(), QAccessible::Button);
            QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            QVERIFY(window->indexOfChild(button) >= 0);
        }
    }

    void disabledStartSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("name 1") << QByteArray("Gr1Name") << "" << "Brak imienia gracza 1.";
        QTest::newRow("name 2 of spaces") << QByteArray("Gr2Name") << "  " << "Brak imienia gracza 2.";
        QTest::newRow("gender 1") << QByteArray("Gr1Plec") << "" << "Brak płci gracza 1, M albo K.";
        QTest::newRow("gender 2") << QByteArray("Gr2Plec") << "" << "Brak płci gracza 2, M albo K.";
        QTest::newRow("no games") << QByteArray("Turnieje") << "0" << "Liczba gier nie może być zerem.";
    }

    void disabledStartSaysWhy()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QString, why);
        Open();
        ChooseTournament();
        QAccessibleInterface* start = QAccessible::queryAccessibleInterface(&Button("Rozpocznij"));
        const QString hint = Button("Rozpocznij").statusTip();
        QCOMPARE(start->text(QAccessible::Description), hint);
        Replace(field.constData(), text);
        QVERIFY(!StartEnabled());
        QCOMPARE(start->text(QAccessible::Description), why + " " + hint);
        QCOMPARE(Button("Rozpocznij").statusTip(), hint);
    }

    void statusBarIsReadAsTheHintItShows()
    {
        Open();
        const QStatusBar& status = Child<QStatusBar>(*dialog, "StatusBar1");
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(&Child<QStatusBar>(*dialog, "StatusBar1"));
        QTest::mouseMove(dialog.get(), QPoint(1, 1));
        QTest::mouseMove(&Button("Anuluj"), Centre(Button("Anuluj")));
        QTRY_COMPARE(status.currentMessage(), QString("Ustawienia nie zostają zapisane."));
        // The bar's accessible name follows the message it shows at the moment, so it is read
        // again after the message changes.
        QCOMPARE(accessible->text(QAccessible::Name), status.currentMessage());
        QWidget& panel = Child<QWidget>(*dialog, "Panel1");
        // Moves to the panel's lower right corner, which has no hint. The message is cleared, and
        // the accessible name must become empty with it rather than keep the last hint.
        QTest::mouseMove(&panel, QPoint(panel.width() - 4, panel.height() - 4));
        QTRY_COMPARE(status.currentMessage(), QString());
        QCOMPARE(accessible->text(QAccessible::Name), QString());
    }
};

// Supplies main with a QApplication and runs the class. The moc file included below is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TNewGTest)
#include "newg_test.moc"
