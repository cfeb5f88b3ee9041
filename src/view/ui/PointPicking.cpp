// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ui/PointPicking.h"

#include <cmath>

#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

#include "app/MainForm.h"
#include "dynamics/Energy.h"
#include "dynamics/Integration.h"
#include "dynamics/ui/EnergyWindow.h"
#include "model/NumberText.h"
#include "session/EngineView.h"
#include "view/Picking.h"
#include "widgets/PictureView.h"

namespace quendrel {

namespace {

QString Shown(Extended value) {
    return QString::fromStdString(FormatGeneral(value));
}

QString Triple(Extended x, Extended y, Extended z) {
    return QStringLiteral("(%1, %2, %3)").arg(Shown(x), Shown(y), Shown(z));
}

}  // namespace

// The form is the QObject parent and so deletes the picker. The picture's address is copied here,
// which is why form.Picture must be set before.
PointPicker::PointPicker(TMainForm& form) : QObject(&form), form_(form), picture_(form.Picture) {}

QString PointPicker::TipText(int i) {
    const Extended speed =
        std::sqrt(engine::VelX[i] * engine::VelX[i] + engine::VelY[i] * engine::VelY[i] +
                  engine::VelZ[i] * engine::VelZ[i]);
    // Slots past the end of the moving range for the current Construction count as held; the last
    // slot inside the range does not.
    const bool held = i > MovingRangeEnd(engine::Construction);
    // The last arg call fills %3 to %5 in a single pass, so text put in for one of them is not
    // searched for further place markers.
    return QStringLiteral("Point %1%2\nposition %3\nvelocity %4\nspeed %5")
        .arg(i)
        .arg(held ? QStringLiteral(" (held)") : QString())
        .arg(Triple(engine::PosX[i], engine::PosY[i], engine::PosZ[i]),
             Triple(engine::VelX[i], engine::VelY[i], engine::VelZ[i]), Shown(speed));
}

QString PointPicker::MeasurementText(int a, int b) {
    const PairMeasurement m = MeasurePair(a, b);
    return QStringLiteral("Points %1 and %2: distance %3, q A3 U(r) = %4, q A3 F(r) = %5")
        .arg(a)
        .arg(b)
        .arg(Shown(m.distance), Shown(m.potential), Shown(m.force));
}

void PointPicker::RefreshTip() {
    // A tipPoint_ of 0 means that the last tooltip request found no dot, so there is nothing to
    // refresh.
    if (tipPoint_ == 0 || !QToolTip::isVisible())
        return;
    form_.Face->WithShownState(
        [this] { QToolTip::showText(tipAt_, TipText(tipPoint_), form_.Picture); });
}

bool PointPicker::ShowTip(QPoint local, QPoint global) {
    bool shown = false;
    // Pick and text are made inside one callback, so the number and the values shown under it come
    // from the same state.
    form_.Face->WithShownState([&] {
        // Stored even when it is 0, which stops RefreshTip from bringing back the tooltip of an
        // earlier point.
        tipPoint_ = PointAtPixel(local.x(), local.y());
        tipAt_ = global;
        if (tipPoint_ == 0) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(global, TipText(tipPoint_), form_.Picture);
        shown = true;
    });
    return shown;
}

void PointPicker::CtrlClick(QPoint local) {
    // Stays empty unless a second, different dot was hit; the returns inside the callback leave
    // only the callback, so this text tells the code after it whether to go on.
    QString text;
    form_.Face->WithShownState([&] {
        const int picked = PointAtPixel(local.x(), local.y());
        if (picked == 0)
            return;
        // A click on the same dot again keeps it as the first point: clicks on 5, 5 and 9 measure
        // 5 and 9. A click beside the dots changes nothing.
        if (firstPicked_ == 0 || firstPicked_ == picked) {
            firstPicked_ = picked;
            return;
        }
        text = MeasurementText(firstPicked_, picked);
    });
    if (text.isEmpty())
        return;
    // The pair is used up, so the next Ctrl+click starts a new one instead of measuring from the
    // old first point.
    firstPicked_ = 0;
    // Must come before the next line, which writes into a label of the energy window through
    // EnergyForm.
    form_.Energy1Click();
    form_.EnergyForm->Measurement->setText(text);
}

bool PointPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_)
        return false;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // An ignored tooltip event is offered by Qt to the parent widget, even though the filter
        // returns true and keeps it from the picture itself.
        if (!ShowTip(help->pos(), help->globalPos()))
            event->ignore();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->modifiers() & Qt::ControlModifier))
            return false;
        // Ctrl with another button measures nothing, but the press is still swallowed below.
        if (mouse->button() == Qt::LeftButton)
            platform::Guarded([this, mouse] { CtrlClick(mouse->position().toPoint()); });
        return true;  // a Ctrl+click never turns the picture
    }
    // A release while Ctrl is held is kept from the picture as well; without Ctrl it passes
    // through.
    if (event->type() == QEvent::MouseButtonRelease)
        return (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier) != 0;
    return false;
}

}  // namespace quendrel
