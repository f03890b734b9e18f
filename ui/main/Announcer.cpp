#include "ui/main/Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QTimer>
#include <QWidget>

namespace {

class TAnnouncerAccessible : public QAccessibleObject {
public:
    explicit TAnnouncerAccessible(TAnnouncer& announcer) : QAccessibleObject(&announcer), announcer_(announcer) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&Board()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return Board().window()->windowHandle(); }
    QAccessible::Role role() const override { return QAccessible::Client; }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name)
            return Board().accessibleName();
        return which == QAccessible::Description ? announcer_.Said() : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = Board().hasFocus();
        state.invisible = !Board().isVisible();
        return state;
    }

    QRect rect() const override { return {Board().mapToGlobal(QPoint(0, 0)), Board().size()}; }

private:
    QWidget& Board() const { return announcer_.Board(); }

    TAnnouncer& announcer_;
};

QAccessibleInterface* AnnouncerAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TAnnouncer::staticMetaObject.className()))
        return nullptr;
    return new TAnnouncerAccessible(*static_cast<TAnnouncer*>(object));
}

} // namespace

TAnnouncer::TAnnouncer(QWidget& board) : QObject(&board), board_(board)
{
    setObjectName("Announcer");
    QAccessible::installFactory(AnnouncerAccessible);
}

void TAnnouncer::Say(const QString& text)
{
    if (!QAccessible::isActive())
        return;
    // The same words again are news too: a reader speaks a change only.
    if (text == said_) {
        said_.clear();
        Notify(QAccessible::DescriptionChanged);
    }
    said_ = text;
    Notify(QAccessible::DescriptionChanged);
}

void TAnnouncer::BoardFocused()
{
    if (!QAccessible::isActive())
        return;
    // After Qt has told of the board's focus, which follows the focus event.
    QTimer::singleShot(0, this, [this] {
        if (board_.hasFocus())
            Notify(QAccessible::Focus);
    });
}

void TAnnouncer::Notify(int event)
{
    QAccessibleEvent change(this, static_cast<QAccessible::Event>(event));
    QAccessible::updateAccessibility(&change);
}
