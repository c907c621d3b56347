/*
 * Registers one factory with Qt, which calls MakeInterface with a class name and an object
 * whenever it needs an accessible interface. A map gets a plain graphic interface and a combo box
 * that can't be edited gets a ListAccessible; a null answer lets Qt look further. ListAccessible
 * keeps no state of its own and asks the combo box each time.
 */
#include "shell/AccessibleControls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

#include "shell/MapWidget.h"

namespace maputil {
namespace {

class ListAccessible : public QAccessibleWidget {
  public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? List()->currentText() : QAccessibleWidget::text(kind);
    }
    // The dropped list, as Qt's own list interface has it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == List()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        // Both actions do the same thing: whether the popup is visible decides if it closes or
        // opens.
        if (List()->view()->isVisible()) {
            List()->hidePopup();
        } else {
            List()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    // Qt asks with the object's own class name first and then with those of its base classes, so
    // the cast alone would also answer for a derived class's name.
    if (auto* map = qobject_cast<MapWidget*>(object);
        map != nullptr && className == QLatin1String(MapWidget::staticMetaObject.className())) {
        return new QAccessibleWidget(map, QAccessible::Graphic);
    }
    auto* list = qobject_cast<QComboBox*>(object);
    if (list != nullptr && className == QLatin1String("QComboBox") && !list->isEditable()) {
        return new ListAccessible(list);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    // The static's initializer runs once per process, so a repeated call can't install the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace maputil
