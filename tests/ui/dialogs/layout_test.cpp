/*
 * Measures the new game dialog and the info box without showing them. Each test compares the
 * dialog's size with its size at 96 dpi times the current scale, then hands it to CheckTextsFit;
 * the new game dialog's fields also go through CheckFieldHolds. A failed QVERIFY2 returns only
 * from the helper it is in, so the test goes on to its next check.
 */
#include "DialogTesting.h"
#include "recording_effects.h"

#include "core/game.h"
#include "ui/dialogs/Modul2.h"
#include "ui/dialogs/Modul3.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

// Every text fits its control with the fonts this machine has, at the
// system's text size the test runs with (registered at 96 and 144 dpi).
class TLayoutTest : public QObject {
    Q_OBJECT

private:
    static QString Describe(const QWidget& widget)
    {
        return QString::fromLatin1(widget.metaObject()->className()) + ' ' + widget.objectName() + ' '
            + widget.property("text").toString();
    }

    static void CheckTextsFit(const QWidget& dialog)
    {
        for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (!qobject_cast<const QLabel*>(widget) && !qobject_cast<const QAbstractButton*>(widget))
                continue;
            const QString text = widget->property("text").toString();
            // Measured as drawn: the ampersand marking a mnemonic takes no width, and line breaks
            // add height.
            const QRect needed = widget->fontMetrics().boundingRect(
                widget->rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text);
            // A button's size hint also counts the style's frame and padding; a label needs only
            // its text.
            const int width = qobject_cast<const QLabel*>(widget) ? needed.width() : widget->sizeHint().width();
            QVERIFY2(width <= widget->width(), qPrintable(Describe(*widget)));
            QVERIFY2(needed.height() <= widget->height(), qPrintable(Describe(*widget)));
            // Mapped to the dialog's coordinates, since findChildren also returns nested widgets.
            QVERIFY2(dialog.rect().contains(QRect(widget->mapTo(&dialog, QPoint()), widget->size())),
                     qPrintable(Describe(*widget)));
        }
    }

    static void CheckFieldHolds(const QLineEdit& field, const QString& widest)
    {
        // A line edit keeps 2 pixels either side of its text inside its frame.
        const int frame = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        // With a contents width of 100 and a frame of 2, the room is 100 - 4 - 4 = 92; a text 92
        // wide fails below, one of 91 passes.
        const int room = field.contentsRect().width() - 2 * frame - 2 * 2;
        const QFontMetrics metrics = field.fontMetrics();
        QVERIFY2(metrics.horizontalAdvance(widest) < room, qPrintable(field.objectName()));
        QVERIFY2(metrics.height() <= field.height(), qPrintable(field.objectName()));
    }

private slots:
    void newGameDialog()
    {
        RecordingEffects effects;
        TGame game(effects);
        game.InstallDefaultPlayers();
        TNewG dialog(game, nullptr);
        // At 144 dpi the factor is 1.5, giving 513 by 279.
        const double factor = dialog.logicalDpiY() / 96.0;
        QCOMPARE(dialog.size(), QSize(qRound(342 * factor), qRound(186 * factor)));

        CheckTextsFit(dialog);
        CheckFieldHolds(Child<QLineEdit>(dialog, "Gr1Name"), "WWWWWWWWWW");
        CheckFieldHolds(Child<QLineEdit>(dialog, "Gr2Name"), "ŻÓŁĆWWWWWW");
        CheckFieldHolds(Child<QLineEdit>(dialog, "Gr1Plec"), "M");
        CheckFieldHolds(Child<QLineEdit>(dialog, "Turnieje"), "999");
    }

    void infoBox()
    {
        TInfoFrm box(nullptr);
        const double factor = box.logicalDpiY() / 96.0;
        // At 144 dpi the height is 397.5, which qRound takes to 398.
        QCOMPARE(box.size(), QSize(qRound(254 * factor), qRound(265 * factor)));
        CheckTextsFit(box);
    }
};

QTEST_MAIN(TLayoutTest)
#include "layout_test.moc"
