#include "shell/CityCompletion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <memory>

#include "controller/ToolController.h"
#include "resources/CityTable.h"
#include "shell/QtText.h"
#include "shell/SceneRenderer.h"

namespace maputil {
namespace {

// As many as a popup shows without scrolling far.
constexpr std::size_t kOffered = 12;

bool MayBeAName(const QString& typed) {
    return !typed.isEmpty() && !typed.front().isDigit() && typed.front() != u'-' &&
           typed.front() != u'+' && typed.front() != u'.';
}

}  // namespace

CityCompletion::CityCompletion(QObject* parent, ToolController& controller, SceneRenderer& renderer,
                               RunCommand run)
    : QObject(parent), controller_(controller), renderer_(renderer), run_(std::move(run)) {}

void CityCompletion::Choose(std::size_t point, const QString& name) {
    run_([&] { controller_.ChooseCity(point, Utf8(name)); });
}

void CityCompletion::Offer(std::size_t point, QLineEdit& longitude, const QString& typed) {
    auto* completer = longitude.completer();
    if (completer == nullptr) {
        completer = new QCompleter(new QStringListModel(&longitude), &longitude);
        // The gazetteer has chosen and ordered the places: the popup shows them as they come.
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        longitude.setCompleter(completer);
        // The line edit itself writes the name picked into the field. Enter in the list reaches
        // the field first, and its confirmation of a whole name has chosen the city before
        // that: the choice then changes the scene no more, and the renderer, told nothing,
        // would leave the name there. Noted, the place's text goes over it.
        connect(
            completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this, point](const QString& name) { renderer_.NoteTyped(point, true, Utf8(name)); });
        connect(
            completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this, point](const QString& name) { Choose(point, name); }, Qt::QueuedConnection);
    }
    QStringList offered;
    if (MayBeAName(typed)) {
        for (const std::string& place : controller_.CityCompletions(Utf8(typed), kOffered)) {
            offered << Text(place);
        }
    }
    static_cast<QStringListModel*>(completer->model())->setStringList(offered);
    completer->setCompletionPrefix(typed);
    if (offered.isEmpty()) {
        completer->popup()->hide();
    } else {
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
