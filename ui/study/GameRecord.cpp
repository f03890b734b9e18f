#include "ui/study/GameRecord.h"

#include "core/record.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

void CopyRecord(const TGame& game)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(RecordText(game.Moves())));
}

namespace {

const std::string PlayFromHereInTournamentText = "W czasie turnieju nie można zacząć gry od tego miejsca.";

bool StartFrom(TGame& game, std::string_view record, const QString& title, const std::string& inTournament,
               QWidget& parent)
{
    const auto refusal = game.StartFromRecord(record);
    if (!refusal)
        return true;
    const std::string why = *refusal == TRecordRefusal::Tournament ? inTournament : RefusalText(*refusal);
    QMessageBox box(QMessageBox::Warning, title, QString::fromStdString(why), QMessageBox::Ok, &parent);
    box.setObjectName("RecordRefused");
    box.exec();
    return false;
}

} // namespace

bool PasteRecord(TGame& game, QWidget& parent)
{
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    return StartFrom(game, std::string_view(text.constData(), static_cast<std::size_t>(text.size())), "Wklej zapis",
                     RefusalText(TRecordRefusal::Tournament), parent);
}

bool PlayFromHere(TGame& game, const std::string& record, QWidget& parent)
{
    return StartFrom(game, record, "Graj od tego miejsca", PlayFromHereInTournamentText, parent);
}
