// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The About box: the product name, its version and the program icon on a
// raised panel, and an OK button that closes it.

#include <QDialog>
#include <QIcon>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace quendrel {

// The program icon: a few coloured points joined by white and red lines on
// black, like the pictures of the main window; drawn from the PNG sizes of
// the icon's SVG, the same the desktop entry uses.
QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();

class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QWidget* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProgramIcon2 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QPushButton* OKButton = nullptr;

    // Centred on the screen by its outer frame each time it is shown.
    void setVisible(bool visible) override;
};

// The one About box, created third at start-up.
extern TAboutBox* AboutBox;

}  // namespace quendrel
