#include "editor/ui/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/WindowPlacement.h"

namespace quendrel {

TAboutBox* AboutBox = nullptr;

namespace {

constexpr int kIconSize = 32;

QLabel* NewIconLabel(QWidget* parent, int left, int top) {
    auto* label = new QLabel(parent);
    label->setPixmap(ProgramIconPixmap(kIconSize));
    label->setGeometry(left, top, kIconSize, kIconSize);
    return label;
}

QLabel* NewTextLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

QPixmap ProgramIconPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    const QPointF points[] = {{6, 24}, {16, 5}, {26, 22}, {15, 15}};
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawLine(points[0], points[1]);
    painter.drawLine(points[1], points[2]);
    painter.setPen(QPen(Qt::red, 1.5));
    painter.drawLine(points[2], points[0]);
    painter.drawLine(points[1], points[3]);
    const QColor dots[] = {Qt::green, Qt::cyan, Qt::yellow, Qt::red};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(dots[i]);
        painter.drawEllipse(points[i], 3, 3);
    }
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        icon.addPixmap(ProgramIconPixmap(size));
    }
    return icon;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(343, 222);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(8, 8, 327, 169);
    Panel1 = panel;

    ProgramIcon = NewIconLabel(Panel1, 12, 12);
    ProgramIcon2 = NewIconLabel(Panel1, 283, 125);

    ProductName = NewTextLabel(Panel1, QStringLiteral("Quendrel"), 92, 28);
    QFont nameFont(QStringLiteral("Times New Roman"));
    nameFont.setStyleHint(QFont::Serif);
    nameFont.setPixelSize(24);
    ProductName->setFont(nameFont);
    QPalette red = ProductName->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ProductName->setPalette(red);
    ProductName->adjustSize();

    Version = NewTextLabel(Panel1, QStringLiteral("Version 1.1"), 92, 72);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(134, 187, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setVisible(bool visible) {
    if (visible && !isVisible())
        CentreOnScreen(*this);
    QDialog::setVisible(visible);
}

}  // namespace quendrel
