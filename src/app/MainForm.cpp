// Construction of the main window: components, menu, the wiring of the
// window's own handlers, and the start-up sequence last.

#include "app/MainForm.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableWidget>

#include "app/NumericKeyFilter.h"
#include "app/PictureView.h"
#include "history/ui/ModelUndo.h"
#include "platform/Fonts.h"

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
    resize(kDesignWidth, kDesignHeight);
    layout()->activate();  // places the client area now, before the window is shown
    AlignPanels();
    ConnectAppControls();
    ConnectRunControls();
    ConnectViewControls();
    InstallModelUndo(*this);
    platform::Guarded([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
    if (MainForm == this) {
        MainForm = nullptr;
    }
}

void TMainForm::ConnectAppControls() {
    centralWidget()->installEventFilter(this);

    Picture->onPaint = [this] { FormPaint(); };
    Picture->onMouseDown = [this](Qt::MouseButton button, int x, int y) {
        FormMouseDown(button, x, y);
    };
    Picture->onMouseUp = [this](Qt::MouseButton button, int x, int y) {
        FormMouseUp(button, x, y);
    };

    for (QLineEdit* field : {EditDT, EditA3, EditB3, EditC3, EditD3}) {
        field->installEventFilter(this);
    }
    Comment->installEventFilter(this);
    connect(Comment, &QPlainTextEdit::textChanged, this,
            [this] { platform::Guarded([this] { CommentChange(); }); });
    DaonsTable->viewport()->installEventFilter(this);
    DaonsTable->horizontalHeader()->viewport()->installEventFilter(this);

    for (QCheckBox* box : {Cool, Warm, Construction, ShowList, Diagonal}) {
        connect(box, &QCheckBox::toggled, this, &TMainForm::SyncControlFlags);
    }
    for (QRadioButton* button : {Taoscope, Gravoscope}) {
        connect(button, &QRadioButton::toggled, this, &TMainForm::SyncControlFlags);
    }
    SyncControlFlags();
}

bool TMainForm::IsNumericField(const QObject* object) const {
    return object == EditDT || object == EditA3 || object == EditB3 || object == EditC3 ||
           object == EditD3;
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    AlignPanels();
    platform::Guarded([this] { FormResize(); });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            if (watched == centralWidget()) {
                AlignPanels();
            }
            break;
        case QEvent::KeyPress:
            if (IsNumericField(watched)) {
                return !NumericFieldAcceptsKey(static_cast<const QKeyEvent&>(*event));
            }
            break;
        case QEvent::FocusOut:
            if (!LeavesForAnotherControl(static_cast<const QFocusEvent&>(*event))) {
                break;
            }
            if (watched == Comment) {
                platform::Guarded([this] { CommentExit(); });
            } else if (IsNumericField(watched)) {
                auto* field = static_cast<QLineEdit*>(watched);
                platform::Guarded([this, field] { ParameterFieldExit(field); });
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == DaonsTable->viewport() ||
                watched == DaonsTable->horizontalHeader()->viewport()) {
                platform::Guarded([this] { DaonsTableDblClick(); });
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace quendrel
