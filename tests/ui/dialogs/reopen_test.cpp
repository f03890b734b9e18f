/*
 * Runs each dialog's `exec()` 300 times under a parent window that outlives the loop, with a zero
 * timer started beforehand to press a button once the modal loop is running.
 */
#include "DialogTesting.h"
#include "recording_effects.h"

#include "core/game.h"
#include "ui/dialogs/Modul2.h"
#include "ui/dialogs/Modul3.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

// Both dialogs opened and closed as the main window does it, modally and
// hundreds of times; the sanitizer build checks that nothing leaks.
class TReopenTest : public QObject {
    Q_OBJECT

private:
    static constexpr int Openings = 300;

private slots:
    void newGameDialogAgainAndAgain()
    {
        RecordingEffects effects;
        TGame game(effects, [] { return 0; });
        game.InstallDefaultPlayers();
        QWidget parent;
        parent.show();

        for (int i = 0; i < Openings; ++i) {
            const bool start = i % 2 == 0;
            const QString name = QString::number(i);
            TNewG dialog(game, &parent);
            // Queued before `exec()`, which blocks until the dialog closes; the captured
            // references stay valid because the click happens inside that call.
            QTimer::singleShot(0, &dialog, [&] {
                Child<QLineEdit>(dialog, "Gr1Name").setText(name);
                Child<QAbstractButton>(dialog, start ? "Rozpocznij" : "Anuluj").click();
            });
            QCOMPARE(dialog.exec(), start ? QDialog::Accepted : QDialog::Rejected);
            // A cancelled round must leave the name of the accepted one before it: round 4 stores
            // "4", and round 5, cancelled, still finds "4".
            QCOMPARE(game.Gracz1.Name, QString::number(i - (start ? 0 : 1)).toStdString());
        }
    }

    void infoBoxAgainAndAgain()
    {
        QWidget parent;
        parent.show();
        for (int i = 0; i < Openings; ++i) {
            TInfoFrm box(&parent);
            QTimer::singleShot(0, &box, [&] { Child<QAbstractButton>(box, "Button1").click(); });
            QCOMPARE(box.exec(), QDialog::Accepted);
        }
    }
};

QTEST_MAIN(TReopenTest)
#include "reopen_test.moc"
