#pragma once

#include <QCoreApplication>
#include <QObject>

#include "shell/RunCommand.h"

class QLineEdit;
class QPoint;

namespace maputil {

class SceneRenderer;
class ToolController;

// The cities offered in a point's fields: completed as a name is typed into its longitude
// field, and listed by initial in the fields' context menu.
class CityCompletion : public QObject {
    Q_DECLARE_TR_FUNCTIONS(maputil::ToolDialog)

  public:
    CityCompletion(QObject* parent, ToolController& controller, SceneRenderer& renderer,
                   RunCommand run);

    // The field's first letter makes its completer: the first frame needs no city.
    void Offer(std::size_t point, QLineEdit& longitude, const QString& typed);
    void ShowMenu(std::size_t point, QLineEdit& field, const QPoint& at);

  private:
    void Choose(std::size_t point, const QString& name);

    ToolController& controller_;
    SceneRenderer& renderer_;
    RunCommand run_;
};

}  // namespace maputil
