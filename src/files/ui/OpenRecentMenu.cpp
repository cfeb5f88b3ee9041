// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Recent: filled from the list of recent models each time it is
// shown, one item a model, newest first, numbered 1 to 8 for the keyboard.

#include <QAction>
#include <QMenu>

#include "app/MainForm.h"
#include "files/ui/RecentModels.h"
#include "platform/ConnectGuarded.h"

namespace quendrel {

void TMainForm::FillOpenRecent() {
    OpenRecent1->clear();
    int number = 0;
    for (const std::string& name : RecentModels()) {
        QString caption = platform::FromEightBit(name);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = OpenRecent1->addAction(QStringLiteral("&%1 %2").arg(++number).arg(caption));
        platform::ConnectGuarded(item, &QAction::triggered, this,
                                 [this, name] { OpenRecentModel(name); });
    }
}

}  // namespace quendrel
