// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the main window: components, menu, the wiring of the
// window's own handlers, and the start-up sequence last.

#include "app/MainForm.h"
#include "app/WindowFace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableWidget>

#include "files/StoredModelName.h"
#include "files/ui/TrajectoryRecording.h"
#include "history/ui/ModelUndo.h"
#include "platform/ConnectGuarded.h"
#include "platform/Fonts.h"
#include "session/EngineView.h"
#include "widgets/NumericKeyFilter.h"
#include "widgets/PictureView.h"

namespace quendrel {

TMainForm* MainForm = nullptr;

namespace {

constexpr int kDesignWidth = 703;
constexpr int kDesignHeight = 431;

// A field is left for another control of the window; a switch to another
// window, a popup or the menu bar leaves the focus where it is.
bool LeavesForAnotherControl(const QFocusEvent& event) {
    switch (event.reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return false;
        default:
            return true;
    }
}

}  // namespace

TMainForm::TMainForm() {
    MainForm = this;
    setWindowTitle(QStringLiteral("Quendrel"));
    setFont(platform::WindowFont());
    BuildClientArea();
    BuildMenu();
    Face = new WindowFace(*this);
    resize(kDesignWidth, kDesignHeight);
    layout()->activate();  // places the client area now, before the window is shown
    AlignPanels();
    ConnectAppControls();
    ConnectRunControls();
    ConnectViewControls();
    Undo = new ModelUndo(*this);
    KeepWindowShortcutsOverFields();
    ShareMenuShortcutsWithToolWindows();
    WatchWindowExposure();
    // Found before start-up, which may reopen an example.
    ExampleModelsFolder = platform::ToEightBit(
        platform::FindExampleModelsFolder(QCoreApplication::applicationDirPath()));
    platform::Guarded([this] { FormCreate(); });
    KeepEnergySeries();
}

TMainForm::~TMainForm() {
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::ConnectAppControls() {
    platform::ConnectGuardedEvent(centralWidget(), QEvent::Resize, [this] { AlignPanels(); });
    platform::ConnectGuardedEvent(Picture, QEvent::MouseButtonPress, [this](QEvent& event) {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const QPoint at = mouse.position().toPoint();
        FormMouseDown(mouse.button(), at.x(), at.y());
        return true;
    });
    platform::ConnectGuardedEvent(Picture, QEvent::MouseButtonRelease, [this](QEvent& event) {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const QPoint at = mouse.position().toPoint();
        FormMouseUp(mouse.button(), at.x(), at.y());
        return true;
    });

    for (QLineEdit* field : {EditDT, EditA3, EditB3, EditC3, EditD3}) {
        platform::ConnectGuardedEvent(field, QEvent::KeyPress, [](QEvent& event) {
            return !NumericFieldAcceptsKey(static_cast<const QKeyEvent&>(event));
        });
        platform::ConnectGuardedEvent(field, QEvent::FocusOut, [this, field](QEvent& event) {
            if (LeavesForAnotherControl(static_cast<const QFocusEvent&>(event)))
                ParameterFieldExit(field);
            return false;
        });
    }
    platform::ConnectGuarded(Comment, &QPlainTextEdit::textChanged, this,
                             &TMainForm::CommentChange);
    platform::ConnectGuardedEvent(Comment, QEvent::FocusOut, [this](QEvent& event) {
        if (LeavesForAnotherControl(static_cast<const QFocusEvent&>(event)))
            CommentExit();
        return false;
    });
    for (QWidget* surface : {DaonsTable->viewport(), DaonsTable->horizontalHeader()->viewport()}) {
        platform::ConnectGuardedEvent(surface, QEvent::MouseButtonDblClick,
                                      [this] { DaonsTableDblClick(); });
    }

    for (QCheckBox* box : {Cool, Warm, ShowList, Diagonal}) {
        platform::ConnectGuarded(box, &QCheckBox::toggled, this, &TMainForm::SyncControlFlags);
    }
    // Construction changes the moving range, as the scope changes the law: it
    // asks the table as the scope radios do (a click that came while it was
    // not free is taken back). K counts the points of the moving range: the
    // energy figures follow at once while stopped (a run's next step does it).
    platform::ConnectGuarded(Construction, &QCheckBox::toggled, this, [this] {
        if (!Face->Allows(Command::Scope)) {
            Face->Changed(shown::Scope);
            return;
        }
        SyncControlFlags();
        if (Face->Engine().Stopped())
            EnergyEvent(QStringLiteral("Construction"));
    });
    // The radios toggle together; Taoscope's signal comes once both are set.
    platform::ConnectGuarded(Taoscope, &QRadioButton::toggled, this, &TMainForm::ScopeClick);
    SyncControlFlags();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    AlignPanels();
    platform::Guarded([this] { FormResize(); });
    RequestFormPaint();
}

}  // namespace quendrel
