#include "shell/CityCompletion.h"

#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "controller/ToolController.h"
#include "resources/CityTable.h"
#include "shell/QtText.h"

namespace maputil {
namespace {

QStringList CityNames() {
    QStringList names;
    for (const City& city : Cities()) {
        names << Text(city.name);
    }
    return names;
}

}  // namespace

CityCompletion::CityCompletion(QObject* parent, ToolController& controller, RunCommand run)
    : QObject(parent), controller_(controller), run_(std::move(run)) {}

void CityCompletion::Choose(std::size_t point, const QString& name) {
    run_([&] { controller_.ChooseCity(point, Utf8(name)); });
}

void CityCompletion::Offer(std::size_t point, QLineEdit& longitude, const QString& typed) {
    if (longitude.completer() != nullptr) {
        return;
    }
    auto* completer = new QCompleter(CityNames(), &longitude);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    longitude.setCompleter(completer);
    connect(
        completer, qOverload<const QString&>(&QCompleter::activated), this,
        [this, point](const QString& name) { Choose(point, name); }, Qt::QueuedConnection);
    // The letter that made it is completed like every one after it.
    completer->setCompletionPrefix(typed);
    if (!typed.isEmpty() && !typed.front().isDigit() && typed.front() != u'-') {
        completer->complete();
    }
}

void CityCompletion::ShowMenu(std::size_t point, QLineEdit& field, const QPoint& at) {
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    menu->addSeparator();
    QMenu* cities = menu->addMenu(tr("Cities"));
    QMenu* letter = nullptr;
    QChar initial;
    for (const City& city : Cities()) {
        const QString name = Text(city.name);
        if (letter == nullptr || name.front().toUpper() != initial) {
            initial = name.front().toUpper();
            letter = cities->addMenu(QString(initial));
        }
        letter->addAction(name, this, [this, point, name] { Choose(point, name); });
    }
    menu->exec(field.mapToGlobal(at));
}

}  // namespace maputil
