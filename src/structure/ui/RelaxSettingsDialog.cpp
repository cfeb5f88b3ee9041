// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/ui/RelaxSettingsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "model/Errors.h"
#include "model/NumberText.h"
#include "platform/ConnectGuarded.h"
#include "structure/Relax.h"
#include "structure/ui/RelaxSettings.h"

namespace quendrel {

namespace {

// A dialog with one text field for Relax's threshold. Load writes the setting in force into the
// field, and Keep reads the field back, checks it, stores it and closes the dialog. The setting
// changes only in Keep, so Cancel has nothing to undo.
QString Shown(Extended value) {
    return QString::fromStdString(FormatGeneral(value));
}

}  // namespace

RelaxSettingsDialog::RelaxSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RelaxSettingsDialog"));
    setWindowTitle(QStringLiteral("Relax Settings"));
    Fmax = new QLineEdit(this);
    auto* unit = new QLabel(
        QStringLiteral("model lengths / time² (default %1)").arg(Shown(kDefaultFmax)), this);
    auto* explanation = new QLabel(
        QStringLiteral("Relax stops when the largest force on a moving point (the norm of "
                       "its acceleration, unit masses) is at most fmax."),
        this);
    explanation->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    DefaultButton = buttons->addButton(QStringLiteral("Default"), QDialogButtonBox::ResetRole);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("fmax"), Fmax);
    form->addRow(QString(), unit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // OK runs Keep, and the box's accepted signal is left unconnected: the dialog closes only when
    // Keep reaches accept.
    platform::ConnectGuarded(OkButton, &QPushButton::clicked, this, [this] { Keep(); });
    // Changes only the text; the default is not stored until OK is pressed.
    platform::ConnectGuarded(DefaultButton, &QPushButton::clicked, this,
                             [this] { Fmax->setText(Shown(kDefaultFmax)); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Load();
}

void RelaxSettingsDialog::Load() {
    Fmax->setText(Shown(RelaxFmax()));
}

// The text shown for the setting in force keeps its every digit.
void RelaxSettingsDialog::Keep() {
    // The setting is read again here, so the text is compared with the value in force now, not
    // with the one at the time of Load.
    const Extended fmax = ReadUnlessShown(RelaxFmax(), Fmax->text().toStdString());
    // isfinite also turns down a NaN, for which fmax <= 0 is false. These are the conditions
    // RelaxFmax sets, so a value kept here is not replaced by the default when read. The throw
    // skips both the storing and accept.
    if (!std::isfinite(fmax) || fmax <= 0)
        throw QuendrelError("fmax must be a positive number");
    RememberRelaxFmax(fmax);
    accept();
}

}  // namespace quendrel
