// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The point under the mouse in the taon picture: a tooltip with its number,
// position, velocity, speed and whether the run holds it, kept up to date
// during a run; and Ctrl+click on two dots, which measures them in the energy
// window and never turns the picture.

#include <QObject>
#include <QPoint>

namespace quendrel {

class TMainForm;

class PointPicker : public QObject {
    Q_OBJECT

  public:
    // Watches the form's picture, which must exist already.
    explicit PointPicker(TMainForm& form);

    // The tooltip's text for point i.
    static QString TipText(int i);
    // Refreshes a visible tooltip with the point's values of now.
    void RefreshTip();
    // The text of the measurement of points a and b.
    static QString MeasurementText(int a, int b);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ShowTip(QPoint local, QPoint global);
    void CtrlClick(QPoint local);

    TMainForm& form_;
    // The picture watched, kept apart from the form: events still reach the
    // filter while the form is being destroyed, when its members are gone.
    const QObject* picture_;
    int tipPoint_ = 0;
    QPoint tipAt_;
    int firstPicked_ = 0;
};

}  // namespace quendrel
