// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/PotentialCurves.h"

#include <functional>
#include <vector>

#include <QPainter>
#include <QPainterPath>

#include "dynamics/PairPotential.h"

namespace quendrel {

namespace {

// Paints two plots, one above the other, into one pixmap: the pair potential and its radial factor
// over the same range of r. A Panel holds the pixel rectangle and value range of one plot, and the
// frame, ticks, shell lines, names and curves get their positions from its X and Y, which keeps
// them aligned. The formulas reach the curve code as functions of r and a scope sign, -1 for the
// gravoscope and +1 for the taoscope. Each frame is drawn before its curves, so the curves lie on
// top of the grid.
constexpr double kRMin = 0.0;
constexpr double kRMax = 1.5;
// Samples lie a quarter of a pixel apart, so steep stretches of a curve still look smooth.
constexpr int kSamplesPerPixel = 4;

// The curves and the legend share these colours, so a change here keeps both in step.
const QColor kGravoscopeColour(0, 70, 200);
const QColor kTaoscopeColour(220, 40, 40);
const QColor kShellColour(150, 150, 150);

// One panel of the picture: a value range over r in a rectangle.
struct Panel {
    QRectF plot;  // where the curves go
    // The values at the bottom and top edge of plot. They must differ, because Y divides by high -
    // low.
    double low, high;
    std::vector<double> ticks;

    // Linear from the left edge: with left 38 and width 254, r = 0.3 gives 38 + 0.2 * 254 = 88.8.
    double X(double r) const { return plot.left() + (r - kRMin) / (kRMax - kRMin) * plot.width(); }
    // Pixel rows count downwards, so the height is subtracted from the bottom: for the range -1.4
    // to 1.6 between rows 24 and 140, value 0 lands at 140 - 1.4 / 3 * 116, about 85.9. A value
    // outside the range gives a row outside the plot.
    double Y(double value) const {
        return plot.bottom() - (value - low) / (high - low) * plot.height();
    }
};

// The size is in pixels, not points, so that the text fits the fixed label boxes whatever the
// screen resolution. The style hint steers Qt to another sans serif font where the named family is
// not installed.
QFont SmallFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

void DrawFrame(QPainter& painter, const Panel& panel, const QString& title) {
    painter.setPen(Qt::black);
    painter.setFont(SmallFont(11));
    painter.drawText(
        QRectF(panel.plot.left() - 26, panel.plot.top() - 17, panel.plot.width() + 30, 14),
        Qt::AlignHCenter | Qt::AlignVCenter, title);

    // Grid and shell lines come before the border, which then covers their ends.
    painter.setFont(SmallFont(9));
    painter.setPen(QColor(225, 225, 225));
    for (double tick : panel.ticks) {
        painter.drawLine(QPointF(panel.plot.left(), panel.Y(tick)),
                         QPointF(panel.plot.right(), panel.Y(tick)));
    }
    painter.setPen(QPen(kShellColour, 1, Qt::DotLine));
    for (Extended length : kIllustrationShells) {
        const double x = panel.X(static_cast<double>(length));
        painter.drawLine(QPointF(x, panel.plot.top()), QPointF(x, panel.plot.bottom()));
    }

    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(panel.plot);
    for (double tick : panel.ticks) {
        const double y = panel.Y(tick);
        painter.drawLine(QPointF(panel.plot.left() - 3, y), QPointF(panel.plot.left(), y));
        // The label box reaches from the picture's left edge to 4 pixels before the plot, so the
        // left margin limits how long a label can be.
        painter.drawText(QRectF(0, y - 6, panel.plot.left() - 4, 12),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(tick));
    }
    for (double r : {0.0, 0.5, 1.0, 1.5}) {
        const double x = panel.X(r);
        painter.drawLine(QPointF(x, panel.plot.bottom()), QPointF(x, panel.plot.bottom() + 3));
        // The last label ends at the frame so that it stays inside the picture.
        const QRectF box = r < kRMax ? QRectF(x - 12, panel.plot.bottom() + 3, 24, 11)
                                     : QRectF(x - 16, panel.plot.bottom() + 3, 18, 11);
        painter.drawText(box, r < kRMax ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter),
                         QString::number(r));
    }
    painter.drawText(QRectF(panel.plot.left(), panel.plot.bottom() + 13, panel.plot.width(), 11),
                     Qt::AlignCenter, QStringLiteral("r"));
}

void DrawCurve(QPainter& painter, const Panel& panel, const std::function<double(double)>& f,
               const QPen& pen) {
    // The fraction of a pixel is dropped: a width of 254 gives 1016 samples. A width below one
    // pixel gives none, and the path stays empty.
    const int samples = static_cast<int>(panel.plot.width()) * kSamplesPerPixel;
    QPainterPath path;
    // Counting from 1 means f is never called at r = 0; with 1016 samples the first r is about
    // 0.0015 and the last is 1.5.
    for (int k = 1; k <= samples; ++k) {
        const double r = kRMin + (kRMax - kRMin) * k / samples;
        const QPointF point(panel.X(r), panel.Y(f(r)));
        if (k == 1) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    // The clip must not outlast the curve, or later labels outside the plot would be cut off.
    painter.save();
    // Points beyond the value range are cut here instead of running into titles or the other
    // panel. The half pixel inset spares the border.
    painter.setClipRect(panel.plot.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// Fixes the scope sign to turn f into the one-argument function DrawCurve takes. The dashed
// taoscope curve is drawn second, so the solid one shows through its gaps where the two coincide.
void DrawBothScopes(QPainter& painter, const Panel& panel,
                    const std::function<double(double, int)>& f) {
    DrawCurve(
        painter, panel, [&f](double r) { return f(r, -1); }, QPen(kGravoscopeColour, 1.4));
    DrawCurve(
        painter, panel, [&f](double r) { return f(r, +1); },
        QPen(kTaoscopeColour, 1.2, Qt::DashLine));
}

void DrawShellNames(QPainter& painter, const Panel& panel) {
    // In the order of kIllustrationShells, since the loop below pairs both by index.
    static const char* const kNames[] = {"B3", "C3", "D3"};
    painter.setFont(SmallFont(9));
    painter.setPen(kShellColour.darker(130));
    for (int k = 0; k < 3; ++k) {
        const double x = panel.X(static_cast<double>(kIllustrationShells[k]));
        painter.drawText(QRectF(x - 12, panel.plot.top() + 1, 24, 11), Qt::AlignCenter,
                         QString::fromLatin1(kNames[k]));
    }
}

void DrawLegend(QPainter& painter, QRectF area) {
    painter.setFont(SmallFont(9));
    // Each pen repeats the one in DrawBothScopes; change them together.
    const struct {
        QPen pen;
        const char* name;
    } entries[] = {{QPen(kGravoscopeColour, 1.4), "Gravoscope"},
                   {QPen(kTaoscopeColour, 1.2, Qt::DashLine), "Taoscope"}};
    double left = area.left();
    for (const auto& entry : entries) {
        const double y = area.center().y();
        painter.setPen(entry.pen);
        painter.drawLine(QPointF(left, y), QPointF(left + 16, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left + 19, area.top(), 60, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(entry.name));
        // One entry takes 16 pixels of line, a gap of 3, 60 of text and a gap of 3.
        left += 82;
    }
    painter.setPen(Qt::black);
    // These lengths are fixed text, so they must be edited along with kIllustrationShells. The
    // line sits just below area and needs 12 more pixels of height.
    painter.drawText(QRectF(area.left(), area.bottom(), area.width(), 12),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("B3 = 0.3, C3 = 0.671, D3 = 1.2"));
}

}  // namespace

// Only the width of the plots follows size. The rows are fixed, and the last legend line ends at
// row 364, so a lower picture loses its lower part.
QPixmap PotentialCurvesPixmap(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const double left = 38;
    const double width = size.width() - left - 8;
    // The picture sits 8 pixels left of the dialog's edge: keep clear of them.
    const double right = left + width;
    // The 50 rows between the plots hold the upper one's tick labels and "r", down to row 164, and
    // the lower one's title, from row 173.
    const Panel potential{QRectF(QPointF(left, 24), QPointF(right, 140)), -1.4, 1.6, {-1, 0, 1}};
    const Panel factor{
        QRectF(QPointF(left, 190), QPointF(right, 306)), -60, 100, {-50, 0, 50, 100}};

    DrawFrame(painter, potential, QStringLiteral("Pair potential U(r)"));
    DrawFrame(painter, factor, QStringLiteral("Radial factor F(r) = -dU/dr"));
    DrawShellNames(painter, potential);
    DrawBothScopes(painter, potential, [](double r, int s) {
        return static_cast<double>(PairPotential(r, s, kIllustrationShells));
    });
    DrawBothScopes(painter, factor, [](double r, int s) {
        return static_cast<double>(PotentialSlope(r, s, kIllustrationShells));
    });
    // Starts at column 12 and ends 8 pixels before the picture's right edge, level with the plots.
    DrawLegend(painter, QRectF(left - 26, 340, size.width() - left + 18, 12));
    return pixmap;
}

}  // namespace quendrel
