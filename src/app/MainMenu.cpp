// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: File, View with its "Show Images" submenu, and Help (the
// Edit menu joins them from the undo). The "Manager" menu is never put into
// the menu bar; its commands belong to the window as well, so their
// shortcuts work while the menu stays unseen. Each title and item carries
// its letter for the keyboard (Alt+F opens File, then N is New). Open and
// Exit also take the desktop's standard keys (Ctrl+O, Ctrl+Q); File > Open
// Recent lists the recent models.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/MainForm.h"
#include "platform/ConnectGuarded.h"

namespace quendrel {

namespace {

struct MenuItemRow {
    QMenu* TMainForm::*menu;
    QAction* TMainForm::*action;
    const char* caption;
    QKeySequence shortcut;
    void (TMainForm::*handler)();
    bool checkable = false;
    bool separatorBefore = false;
    // The command reads, writes or replaces the model, so a value typed into
    // a field and not yet taken over is taken over first.
    bool takesTypedValues = false;
};

const QKeySequence kNone;

const MenuItemRow kMenuItems[] = {
    {&TMainForm::File1, &TMainForm::New1, "&New", Qt::Key_F2, &TMainForm::New1Click, false, false,
     true},
    {&TMainForm::File1, &TMainForm::Open1, "&Open", Qt::Key_F3, &TMainForm::Open1Click, false,
     false, true},
    {&TMainForm::File1, &TMainForm::OpenExample1, "Open &Example ...", kNone,
     &TMainForm::OpenExample1Click, false, false, true},
    {&TMainForm::File1, &TMainForm::Save1, "&Save", Qt::CTRL | Qt::Key_S, &TMainForm::Save1Click,
     false, false, true},
    {&TMainForm::File1, &TMainForm::Saveas1, "Save &As ...", Qt::CTRL | Qt::SHIFT | Qt::Key_S,
     &TMainForm::Saveas1Click, false, false, true},
    {&TMainForm::File1, &TMainForm::ExportPicture1, "Export &Picture ...", kNone,
     &TMainForm::ExportPicture1Click, false, true, true},
    {&TMainForm::File1, &TMainForm::ExportListing1, "Export &Listing ...", kNone,
     &TMainForm::ExportListing1Click, false, false, true},
    {&TMainForm::File1, &TMainForm::RecordTrajectory1, "Record &Trajectory", kNone,
     &TMainForm::RecordTrajectory1Click, true, false, true},
    {&TMainForm::File1, &TMainForm::Exit1, "E&xit", Qt::ALT | Qt::Key_X, &TMainForm::Exit1Click,
     false, true},
    {&TMainForm::Images, &TMainForm::Daons1, "&Taons", Qt::Key_F5, &TMainForm::Daons1Click, false,
     false, true},
    {&TMainForm::Images, &TMainForm::Spiral1, "&Spiral", kNone, &TMainForm::Spiral1Click, false,
     false, true},
    {&TMainForm::View1, &TMainForm::ShowSpin, "&ShowSpin", Qt::Key_F6, &TMainForm::ShowSpinClick,
     true},
    {&TMainForm::View1, &TMainForm::ShowNumbersOfPoints, "Show &Numbers of Points", Qt::Key_F7,
     &TMainForm::ShowNumbersOfPointsClick, true},
    {&TMainForm::View1, &TMainForm::MoveToCenter, "&Move to center", Qt::Key_F8,
     &TMainForm::MoveToCenterClick},
    {&TMainForm::View1, &TMainForm::Energy1, "&Energy", Qt::Key_F9, &TMainForm::Energy1Click, false,
     true, true},
    {&TMainForm::Structure1, &TMainForm::Relax1, "&Relax", Qt::Key_F11, &TMainForm::Relax1Click,
     false, false, true},
    {&TMainForm::Structure1, &TMainForm::StabilityModes1, "Stability and &Modes ...", Qt::Key_F12,
     &TMainForm::StabilityModes1Click, false, false, true},
    {&TMainForm::Structure1, &TMainForm::RelaxSettings1, "Relax &Settings ...", kNone,
     &TMainForm::RelaxSettings1Click, false, true},
    {&TMainForm::Manager1, &TMainForm::Left1, "Left", Qt::CTRL | Qt::Key_Left,
     &TMainForm::Left1Click},
    {&TMainForm::Manager1, &TMainForm::Right1, "Right", Qt::CTRL | Qt::Key_Right,
     &TMainForm::Right1Click},
    {&TMainForm::Manager1, &TMainForm::Up1, "Up", Qt::CTRL | Qt::Key_Up, &TMainForm::Up1Click},
    {&TMainForm::Manager1, &TMainForm::Down1, "Down", Qt::CTRL | Qt::Key_Down,
     &TMainForm::Down1Click},
    {&TMainForm::Help0, &TMainForm::Help1, "&English Help", Qt::Key_F1, &TMainForm::Help1Click},
    {&TMainForm::Help0, &TMainForm::RusHelp, "&Russian Help", Qt::CTRL | Qt::Key_F1,
     &TMainForm::RusHelpClick},
    {&TMainForm::Help0, &TMainForm::PolHelp, "&Poland Help", Qt::SHIFT | Qt::Key_F1,
     &TMainForm::PolHelpClick},
    {&TMainForm::Help0, &TMainForm::About1, "&About", kNone, &TMainForm::About1Click},
};

// The desktop's standard keys, beside the program's own (which stay first).
struct SecondKeyRow {
    QAction* TMainForm::*action;
    QKeySequence shortcut;
};

const SecondKeyRow kSecondKeys[] = {
    {&TMainForm::Open1, Qt::CTRL | Qt::Key_O},
    {&TMainForm::Exit1, Qt::CTRL | Qt::Key_Q},
};

// The menus of the menu bar in their order, each with its letter.
struct MenuBarRow {
    QMenu* TMainForm::*menu;
    const char* title;
};

const MenuBarRow kMenuBar[] = {
    {&TMainForm::File1, "&File"},
    {&TMainForm::View1, "&View"},
    {&TMainForm::Structure1, "&Structure"},
    {&TMainForm::Help0, "&Help"},
};

}  // namespace

void TMainForm::BuildMenu() {
    QMenuBar* bar = menuBar();
    for (const MenuBarRow& row : kMenuBar)
        this->*row.menu = bar->addMenu(QString::fromLatin1(row.title));
    Images = View1->addMenu(QStringLiteral("Show &Images"));
    Manager1 = new QMenu(QStringLiteral("Manager"), this);

    for (const MenuItemRow& row : kMenuItems) {
        QMenu* menu = this->*row.menu;
        if (row.separatorBefore) {
            menu->addSeparator();
        }
        QAction* action = menu->addAction(QString::fromLatin1(row.caption));
        action->setShortcut(row.shortcut);
        action->setCheckable(row.checkable);
        if (menu == Manager1) {
            addAction(action);
        }
        // A check mark is the handler's to set: the click leaves it as it was
        // and the handler turns it over.
        platform::ConnectGuarded(
            action, &QAction::triggered, this,
            [this, action, handler = row.handler, takes = row.takesTypedValues] {
                if (takes && !TakeOverTypedValues()) {
                    return;
                }
                if (action->isCheckable()) {
                    action->setChecked(!action->isChecked());
                }
                (this->*handler)();
            });
        this->*row.action = action;
    }
    for (const SecondKeyRow& row : kSecondKeys) {
        QAction* action = this->*row.action;
        action->setShortcuts({action->shortcut(), row.shortcut});
    }
    OpenRecent1 = new QMenu(QStringLiteral("Open &Recent"), this);
    File1->insertMenu(Save1, OpenRecent1);
    platform::ConnectGuarded(OpenRecent1, &QMenu::aboutToShow, this, &TMainForm::FillOpenRecent);
}

}  // namespace quendrel
