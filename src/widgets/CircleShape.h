// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A round lamp: a circle filled with a brush colour and outlined in black,
// centred in the widget with the diameter of its shorter side.

#include <QColor>
#include <QWidget>

namespace quendrel {

class CircleShape : public QWidget {
    Q_OBJECT

  public:
    explicit CircleShape(const QColor& brush, QWidget* parent = nullptr);

    void SetBrushColor(const QColor& brush);
    QColor BrushColor() const { return brush_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brush_;
};

}  // namespace quendrel
