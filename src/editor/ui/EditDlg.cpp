// Construction of the gravon editor and the wiring of its handlers.

#include "editor/ui/EditDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QWindow>

#include "app/NumericKeyFilter.h"

namespace quendrel {

TEditDlg* EditDlg = nullptr;

namespace {

constexpr int kClientWidth = 763;
constexpr int kClientHeight = 449;

QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace

TEditDlg::TEditDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral(" Editing of gravon's values"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(DialogFont());
    setFixedSize(kClientWidth, kClientHeight);
    BuildComponents();
    SelectPoint(1);
    ConnectHandlers();
    ConnectCalculators();
}

void TEditDlg::ConnectHandlers() {
    const auto guarded = [this](void (TEditDlg::*handler)()) {
        return [this, handler] { platform::Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(DaonsTable, &QTableWidget::currentCellChanged, this,
            guarded(&TEditDlg::DaonsTableClick));
    DaonsTable->viewport()->installEventFilter(this);
    DaonsTable->horizontalHeader()->viewport()->installEventFilter(this);

    connect(Submit, &QPushButton::clicked, this, guarded(&TEditDlg::SubmitClick));
    connect(Saveas, &QPushButton::clicked, this, guarded(&TEditDlg::SaveasClick));
    // OK and Cancel end the modal run with their result whatever the handler did.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        platform::Guarded([this] { OKBtnClick(); });
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    for (QLineEdit* field : FilteredFields())
        field->installEventFilter(this);
}

std::array<QLineEdit*, 9> TEditDlg::FilteredFields() const {
    return {EditX, EditY, EditZ, EditV, EditU, EditW, EditDT, EditA1, EditB1};
}

bool TEditDlg::HasNumericKeyFilter(const QObject* object) const {
    const std::array<QLineEdit*, 9> fields = FilteredFields();
    return std::find(fields.begin(), fields.end(), object) != fields.end();
}

void TEditDlg::setVisible(bool visible) {
    if (visible && !isVisible())
        CentreOnScreen();
    QDialog::setVisible(visible);
}

// On the screen, not over the main window: the frame is known from the second
// showing on; the first one centres the client area.
void TEditDlg::CentreOnScreen() {
    if (const QScreen* where = screen()) {
        const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                  frameGeometry().size(), where->geometry());
        move(centred.topLeft());
    }
}

void TEditDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    WatchWindowExposure();
    platform::Guarded([this] { FormPaint(); });
}

// Child widgets repaint themselves through the dialog's surface, so a paint
// event of the dialog is no sign that the window system wants it redrawn; an
// expose of its native window is. Refilling on the dialog's own paint events
// would also undo every character as it is typed.
void TEditDlg::WatchWindowExposure() {
    if (watchingExposure_ || windowHandle() == nullptr)
        return;
    windowHandle()->installEventFilter(this);
    watchingExposure_ = true;
}

bool TEditDlg::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Expose:
            if (watched == windowHandle() && windowHandle()->isExposed()) {
                platform::Guarded([this] { FormPaint(); });
            }
            break;
        case QEvent::KeyPress:
            if (HasNumericKeyFilter(watched)) {
                return !NumericFieldAcceptsKey(static_cast<const QKeyEvent&>(*event));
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
    return QDialog::eventFilter(watched, event);
}

}  // namespace quendrel
