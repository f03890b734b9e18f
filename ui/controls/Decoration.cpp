#include "ui/controls/Decoration.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QWidget>

namespace {

const char* const DecorationProperty = "morvaneDecoration";

QWidgetList OfferedChildren(const QWidget& window)
{
    QWidgetList offered;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !IsDecoration(*child))
            offered << child;
    return offered;
}

// A window whose decorating children are left out of its accessible children.
class TWindowAccessible : public QAccessibleWidget {
public:
    TWindowAccessible(QWidget* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    int childCount() const override { return static_cast<int>(OfferedChildren(*widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList offered = OfferedChildren(*widget());
        return index >= 0 && index < offered.size() ? QAccessible::queryAccessibleInterface(offered[index])
                                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(OfferedChildren(*widget()).indexOf(static_cast<QWidget*>(child->object())));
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

bool IsDecoration(const QWidget& widget)
{
    return widget.property(DecorationProperty).toBool();
}
