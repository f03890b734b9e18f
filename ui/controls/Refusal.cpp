#include "ui/controls/Refusal.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace {

class TRefusalAccessible : public QAccessibleObject {
public:
    explicit TRefusalAccessible(TRefusal& refusal) : QAccessibleObject(&refusal), refusal_(refusal) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&Control()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return Control().window()->windowHandle(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text which) const override { return which == QAccessible::Name ? refusal_.Why : QString(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !Control().isVisible();
        return state;
    }
    QRect rect() const override { return {Control().mapToGlobal(QPoint(0, 0)), Control().size()}; }

private:
    QWidget& Control() const { return refusal_.Control(); }

    TRefusal& refusal_;
};

QAccessibleInterface* RefusalAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TRefusal::staticMetaObject.className()))
        return nullptr;
    return new TRefusalAccessible(*static_cast<TRefusal*>(object));
}

} // namespace

TRefusal::TRefusal(QWidget& control) : QObject(&control), control_(control) {}

void TellRefusal(QWidget& control, const QString& why)
{
    auto* refusal = control.findChild<TRefusal*>(QString(), Qt::FindDirectChildrenOnly);
    if (!refusal) {
        QAccessible::installFactory(RefusalAccessible);
        refusal = new TRefusal(control);
    }
    refusal->Why = why;
    // A reader speaks a notification each time it shows.
    QAccessibleEvent shown(refusal, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
