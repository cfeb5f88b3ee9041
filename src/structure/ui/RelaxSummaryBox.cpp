// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/ui/RelaxSummaryBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "platform/ConnectGuarded.h"

namespace quendrel {

// Shows the outcome of a Relax in one modeless box for each main window. Of finds the box among
// the form's direct children or makes it, and Show rewrites its text and buttons. "Relax again"
// hides the box and triggers the form's own action. Close hides it too, so the object and its
// place on the screen are kept for the next Show.
RelaxSummaryBox::RelaxSummaryBox(TMainForm& form) : QDialog(&form) {
    setObjectName(QStringLiteral("RelaxSummaryBox"));
    setWindowTitle(QStringLiteral("Relax Summary"));
    setModal(false);
    Summary = new QLabel(this);
    Summary->setWordWrap(true);
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Summary->setMinimumWidth(420);
    RelaxAgain = new QPushButton(QStringLiteral("Relax again"), this);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(RelaxAgain);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary, 1);
    layout->addLayout(buttons);

    // Relax goes on from the positions the last one left in the model.
    platform::ConnectGuarded(RelaxAgain, &QPushButton::clicked, this, [this, &form] {
        hide();
        form.Relax1->trigger();
    });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
}

void RelaxSummaryBox::Show(const QString& text, bool relaxAgain) {
    Summary->setText(text);
    RelaxAgain->setVisible(relaxAgain);
    // Enter then presses the button that fits: "Relax again" when it is offered, otherwise Close.
    RelaxAgain->setDefault(relaxAgain);
    CloseButton->setDefault(!relaxAgain);
    // Comes after the text and the button's visibility, since the fitting size depends on both.
    adjustSize();
    // The first time beside the main window, so that the picture stays in view.
    if (!placed_) {
        placed_ = true;
        // Puts the box 8 pixels right of the main window's frame, level with its top. Later calls
        // leave it where the user has moved it.
        move(parentWidget()->frameGeometry().topRight() + QPoint(8, 0));
    }
    show();
    raise();
}

RelaxSummaryBox& RelaxSummaryBox::Of(TMainForm& form) {
    if (auto* box = form.findChild<RelaxSummaryBox*>(QString(), Qt::FindDirectChildrenOnly))
        return *box;
    // The constructor makes the form its parent, so the form deletes the box and the search above
    // finds it next time.
    return *new RelaxSummaryBox(form);
}

}  // namespace quendrel
