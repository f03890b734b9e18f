#include "ui/controls/Decoration.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace {

const char* const DecorationProperty = "morvaneDecoration";
const char* const FocusOnlyProperty = "morvaneFocusOnly";

QWidgetList OfferedChildren(const QWidget& window)
{
    QWidgetList offered;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !IsDecoration(*child))
            offered << child;
    return offered;
}

QObjectList FocusOnly(const QWidget& window)
{
    QObjectList found;
    for (QObject* child : window.children())
        if (child->property(FocusOnlyProperty).toBool())
            found << child;
    return found;
}

// A window whose decorating children are left out of its accessible
// children. Its objects met through the focus alone come after them.
class TWindowAccessible : public QAccessibleWidget {
public:
    TWindowAccessible(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    int childCount() const override { return static_cast<int>(OfferedChildren(*widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList offered = OfferedChildren(*widget());
        if (index >= 0 && index < offered.size())
            return QAccessible::queryAccessibleInterface(offered[index]);
        const QObjectList focusOnly = FocusOnly(*widget());
        index -= static_cast<int>(offered.size());
        return index >= 0 && index < focusOnly.size() ? QAccessible::queryAccessibleInterface(focusOnly[index])
                                                      : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QWidgetList offered = OfferedChildren(*widget());
        if (child->object()->isWidgetType())
            return static_cast<int>(offered.indexOf(static_cast<QWidget*>(child->object())));
        const qsizetype place = FocusOnly(*widget()).indexOf(child->object());
        return place < 0 ? -1 : static_cast<int>(offered.size() + place);
    }
};

// Asked for each class of an object, most derived first; answers for the
// window's own class alone, so Qt's interfaces serve everything else. A
// popup (a menu) keeps Qt's own, which reads its entries.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QMetaObject* own = object->metaObject();
    const QMetaObject* base = own->superClass();
    auto* window = static_cast<QWidget*>(object);
    if (className != QLatin1String(own->className()) || !window->isWindow() || window->windowType() == Qt::Popup
        || (base != &QWidget::staticMetaObject && base != &QDialog::staticMetaObject))
        return nullptr;
    return new TWindowAccessible(window, base == &QDialog::staticMetaObject ? QAccessible::Dialog
                                                                            : QAccessible::Window);
}

} // namespace

void LeaveOutDecorations()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(WindowAccessible);
}

void MarkDecoration(QWidget& widget)
{
    widget.setProperty(DecorationProperty, true);
}

void MarkFocusOnly(QObject& object)
{
    object.setProperty(FocusOnlyProperty, true);
}

bool IsDecoration(const QWidget& widget)
{
    return widget.property(DecorationProperty).toBool();
}
