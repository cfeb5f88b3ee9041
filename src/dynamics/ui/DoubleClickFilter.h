#pragma once

// Runs an action on a double click of a widget that has no double-click
// signal of its own (a label).

#include <functional>

#include <QObject>

class QWidget;

namespace quendrel {

class DoubleClickFilter final : public QObject {
  public:
    // Installs itself as an event filter of the widget, which owns it.
    DoubleClickFilter(QWidget& widget, std::function<void()> onDoubleClick);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onDoubleClick_;
};

}  // namespace quendrel
