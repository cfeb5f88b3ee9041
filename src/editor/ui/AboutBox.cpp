// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/AboutBox.h"

#include <array>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "model/Version.h"
#include "widgets/WindowPlacement.h"

// The icon's pictures are resources of a static library, which the program
// has to register itself.
static void InitProgramIconResource() {
    // Qt's macro declares a function and so cannot stand inside a namespace, which is why this
    // wrapper is at global scope.
    Q_INIT_RESOURCE(ProgramIcon);
}

namespace quendrel {

TAboutBox* AboutBox = nullptr;

namespace {

// The sizes the icon is drawn in, rendered from its SVG (packaging/icons/).
constexpr std::array<int, 8> kProgramIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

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

// Takes the smallest stored picture of at least the size asked for and shrinks it if needed: 32
// loads 32.png unscaled, 40 loads 48.png and scales it to 40. Above 256 the largest picture is
// enlarged.
QPixmap ProgramIconPixmap(int size) {
    // Must come before the first ":/icons" path is opened, or the pixmap would be null.
    InitProgramIconResource();
    for (int drawn : kProgramIconSizes) {
        if (drawn >= size || drawn == kProgramIconSizes.back()) {
            const QPixmap pixmap(QStringLiteral(":/icons/%1.png").arg(drawn));
            return drawn == size
                       ? pixmap
                       : pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    return {};
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : kProgramIconSizes) {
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
    // The labels get their places relative to the panel, so the icon at (12, 12) is at (20, 20) in
    // the dialog.
    Panel1 = panel;

    // Inside the class this name is the label, which hides the free function ProgramIcon().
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
    // Measured again because NewTextLabel sized the label for the default font; the larger text
    // would be cut off.
    ProductName->adjustSize();

    // The box keeps the version line it has always shown, whatever the
    // package's version.
    Version = NewTextLabel(Panel1, QStringLiteral("Version 1.1"), 92, 72);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(134, 187, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setVisible(bool visible) {
    // Only the change from hidden to shown centres the box, so a repeated call leaves it where the
    // user has moved it.
    if (visible && !isVisible())
        CentreOnScreen(*this);
    QDialog::setVisible(visible);
}

}  // namespace quendrel
