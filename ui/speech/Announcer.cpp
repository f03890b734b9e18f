#include "ui/speech/Announcer.h"

#include "ui/controls/Decoration.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QTimer>
#include <QWidget>

namespace {

class TAnnouncementAccessible : public QAccessibleObject {
public:
    explicit TAnnouncementAccessible(TAnnouncement& said) : QAccessibleObject(&said), said_(said) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(Board().window());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return Board().window()->windowHandle(); }
    // A role a reader does not name.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QString text(QAccessible::Text which) const override { return which == QAccessible::Name ? said_.Text : QString(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = said_.Current && Board().hasFocus();
        state.invisible = !Board().isVisible();
        return state;
    }

    QRect rect() const override
    {
        return {Board().mapToGlobal(QPoint(0, 0)), Board().size() - QSize(said_.Place(), 0)};
    }

private:
    QWidget& Board() const { return said_.Board(); }

    TAnnouncement& said_;
};

QAccessibleInterface* AnnouncementAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TAnnouncement::staticMetaObject.className()))
        return nullptr;
    return new TAnnouncementAccessible(*static_cast<TAnnouncement*>(object));
}

} // namespace

QString ForTheEar(QString text)
{
    text.replace(" - ", ", ").replace("; ", ". ").replace(": ", " ").replace("(", "").replace(")", "");
    text.replace(';', ',').replace(':', ' ');
    return text.simplified();
}

TAnnouncement::TAnnouncement(QWidget& board, int place, QObject* parent)
    : QObject(parent), board_(board), place_(place)
{
    MarkFocusOnly(*this);
}

TAnnouncer::TAnnouncer(QWidget& board) : QObject(&board), board_(board)
{
    QAccessible::installFactory(AnnouncementAccessible);
    // The window's own objects, so that a reader finds them in it.
    for (std::size_t n = 0; n < voices_.size(); ++n) {
        voices_[n] = new TAnnouncement(board, static_cast<int>(n), board.window());
        voices_[n]->setObjectName(QString("Announcement%1").arg(n + 1));
    }
}

void TAnnouncer::Say(const QString& text)
{
    if (!Listening())
        return;
    voices_[current_]->Current = false;
    current_ = (current_ + 1) % voices_.size();
    voices_[current_]->Text = ForTheEar(text);
    voices_[current_]->Current = true;
    told_ = false;
    // A reader keeps the names it has read: the old words go first.
    QAccessibleEvent renamed(voices_[current_], QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    Tell();
}

void TAnnouncer::BoardFocused()
{
    if (!Listening())
        return;
    // After Qt has told of the board's focus, which follows the focus event.
    QTimer::singleShot(0, this, [this] {
        if (!told_ && !Said().isEmpty())
            Say(Said());
    });
}

void TAnnouncer::Tell()
{
    // A menu or a dialog keeps the reader's attention.
    if (!board_.hasFocus() || !board_.window()->isActiveWindow())
        return;
    QAccessibleEvent focus(voices_[current_], QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    told_ = true;
}
