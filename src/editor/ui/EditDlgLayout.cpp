// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's components at their places in the 763 x 449 client area.

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "editor/EditorTable.h"
#include "editor/ui/EditDlg.h"
#include "editor/ui/PotentialCurves.h"
#include "platform/Placement.h"
#include "widgets/FieldColours.h"
#include "widgets/GridCells.h"

namespace quendrel {

using platform::NewCaption;
using platform::Place;
using platform::PlaceNew;

namespace {

constexpr int kTableColumnWidth = 77;
constexpr int kTableRowHeight = 18;

// The text given here lasts only until the dialog opens, when FormShow writes the model's values
// over it.
QLineEdit* NewField(QWidget* parent, Place place, const QString& layoutText) {
    auto* field = PlaceNew<QLineEdit>(parent, place);
    field->setText(layoutText);
    return field;
}

void MakeAqua(QLineEdit* field) {
    SetFieldColours(*field, QColor(0, 255, 255));
}

QFont Bold(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// The glyph of "&Yes": a green tick.
QIcon TickGlyph() {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents until it is filled; a transparent ground leaves the
    // button visible around the tick.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {{3, 8.5}, {6.5, 12}, {13, 4}};
    painter.drawPolyline(tick, 3);
    return QIcon(pixmap);
}

}  // namespace

// Has to run before SelectPoint and the Connect methods, which use the widgets made here. The
// order of creation is also Qt's default tab order, so moving a call changes the way Tab takes
// through the dialog.
void TEditDlg::BuildComponents() {
    Image1 = PlaceNew<QLabel>(this, {-8, 8, 217, 385});
    Image1->setPixmap(PotentialCurvesPixmap(Image1->size()));

    Label12 = NewCaption(this, QStringLiteral("Gravon "), 344, 0);
    // SubmitClick parses this label's text to learn which point to store, so it must hold the bare
    // number.
    NumberOfTaon = NewCaption(this, QStringLiteral("1"), 400, -3);
    NumberOfTaon->setFont(Bold(font(), 16));
    NumberOfTaon->setMinimumWidth(24);
    // NewCaption measured the digit in the dialog's smaller font, so the size is taken again.
    NumberOfTaon->adjustSize();

    BuildParameterFields();
    BuildPointFields();
    BuildButtons();

    NewCaption(this, QStringLiteral("FileName"), 8, 403);
    EditFileName = PlaceNew<QLineEdit>(this, {8, 419, 593, 24});
    EditFileName->setFont(Bold(font(), 13));
    // Blue on white, whatever the desktop's ground of fields.
    SetFieldColours(*EditFileName, QColor(255, 255, 255), QColor(0, 0, 255));

    DaonsTable = PlaceNew<QTableWidget>(this, {430, 2, 333, 235});
    SetupStringGrid(*DaonsTable, kEditorTableColumns, kEditorTableRows, kTableColumnWidth,
                    kTableRowHeight);
    // Four columns of 77 take 308 of the 333 pixels and leave room for the vertical bar, which the
    // 61 rows of 18 need in a height of 235.
    DaonsTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DaonsTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    BuildCalculators();
}

void TEditDlg::BuildParameterFields() {
    NewCaption(this, QStringLiteral("dt="), 246, 3);
    EditDT = NewField(this, {264, 0, 65, 21}, QStringLiteral("0,01"));

    // Where the fields of A1 to D2 would be; they stay empty and are never read.
    Edit4 = PlaceNew<QLineEdit>(this, {264, 24, 161, 21});
    Edit5 = PlaceNew<QLineEdit>(this, {264, 48, 161, 21});

    // Hidden but in use: WriteParameterFields fills these six and TakeOverParameterFields reads
    // them back with the visible ones, so A1 to D2 pass through them at each save. The key filter
    // is also attached to EditA1 and EditB1, so they must exist by then.
    for (QLineEdit** hidden : {&EditA1, &EditB1, &EditA2, &EditB2, &EditC2, &EditD2}) {
        *hidden = new QLineEdit(QStringLiteral("0"), this);
        (*hidden)->hide();
    }

    // A pointer to member lets the loop below store each new widget in its named field.
    struct ShellField {
        QLineEdit* TEditDlg::*field;
        const char* caption;
        int left, top;
    };
    const ShellField shellFields[] = {{&TEditDlg::EditA3, "A=", 280, 72},
                                      {&TEditDlg::EditB3, "B=", 360, 72},
                                      {&TEditDlg::EditC3, "C=", 280, 96},
                                      {&TEditDlg::EditD3, "D=", 360, 96}};
    for (const ShellField& row : shellFields) {
        NewCaption(this, QString::fromLatin1(row.caption), row.left - 15, row.top + 3);
        this->*row.field = NewField(this, {row.left, row.top, 65, 21}, QStringLiteral("1.2"));
        MakeAqua(this->*row.field);
    }
}

void TEditDlg::BuildPointFields() {
    struct PointField {
        QLineEdit* TEditDlg::*field;
        const char* caption;
        int top;
    };
    // V comes before U: ShowPoint puts VelX in EditV, VelY in EditU and VelZ in EditW, and these
    // captions must agree with that.
    const PointField pointFields[] = {
        {&TEditDlg::EditX, "X=", 136},    {&TEditDlg::EditY, "Y=", 160},
        {&TEditDlg::EditZ, "Z=", 184},    {&TEditDlg::EditV, "u(x)=", 224},
        {&TEditDlg::EditU, "u(y)=", 248}, {&TEditDlg::EditW, "u(z)=", 272}};

    NewCaption(this, QStringLiteral("Coordinats"), 280, 120);
    NewCaption(this, QStringLiteral("VeloCity"), 280, 208);
    for (const PointField& row : pointFields) {
        QLabel* caption = NewCaption(this, QString::fromLatin1(row.caption), 0, row.top + 3);
        // The width is known only once the caption exists; a caption 30 pixels wide moves to 248
        // and ends at 278, two pixels before its field.
        caption->move(278 - caption->width(), row.top + 3);
        this->*row.field = NewField(this, {280, row.top, 137, 21}, QStringLiteral("0"));
    }

    DaoTrue = PlaceNew<QCheckBox>(this, {248, 304, 169, 17});
    DaoTrue->setText(QStringLiteral("There is Gravon "));
}

void TEditDlg::BuildButtons() {
    Submit = PlaceNew<QPushButton>(this, {248, 331, 81, 25});
    Submit->setText(QStringLiteral("&Yes"));
    Submit->setIcon(TickGlyph());
    Saveas = PlaceNew<QPushButton>(this, {336, 331, 83, 25});
    Saveas->setText(QStringLiteral("Save As"));
    OKBtn = PlaceNew<QPushButton>(this, {247, 362, 82, 26});
    OKBtn->setText(QStringLiteral("OK"));
    CancelBtn = PlaceNew<QPushButton>(this, {336, 362, 82, 26});
    CancelBtn->setText(QStringLiteral("Cancel"));

    // Enter stores the current point, so points can be edited one after the
    // other without the dialog closing and asking for a file name.
    OKBtn->setDefault(false);
    // A push button in a dialog is auto-default in Qt, so while Cancel, say, has the focus, Enter
    // presses that one instead.
    Submit->setDefault(true);
}

}  // namespace quendrel
