// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's components at their places: the picture area, the bottom
// panel Pan with the listing, the commentary, the file name and the scope
// radio buttons, and the right-hand panel Panel1 with the run and view
// controls and the parameter fields.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "app/MainForm.h"
#include "platform/Placement.h"
#include "widgets/CircleShape.h"
#include "widgets/FieldColours.h"
#include "widgets/GridCells.h"
#include "widgets/PictureView.h"

namespace quendrel {

namespace {

constexpr int kPanHeight = 192;
constexpr int kPanel1Width = 270;
constexpr int kBevel = 1;  // the raised edge of a panel

using platform::Place;
using platform::PlaceNew;

QWidget* NewRaisedPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(kBevel);
    panel->setAutoFillBackground(true);
    return panel;
}

QFont Bolder(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// --- Panel1 tables ----------------------------------------------------------

struct CheckBoxRow {
    QCheckBox* TMainForm::*box;
    const char* caption;
    Place place;
    QColor ground;  // invalid for the panel's own
    QColor text;    // invalid for the window's own
};

const QColor kNoColour;
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);

const CheckBoxRow kCheckBoxes[] = {
    {&TMainForm::Cool, "Cool", {2, 2, 54, 18}, kBlue, kWhite},
    {&TMainForm::Warm, "Warm", {60, 2, 58, 18}, kRed, kWhite},
    {&TMainForm::Construction, "Construction", {122, 2, 104, 18}, kLime, kBlack},
    {&TMainForm::ShowList, "Show Listing", {2, 54, 108, 18}, kNoColour, kNoColour},
    {&TMainForm::Diagonal, "Diagonal", {2, 78, 84, 18}, kLime, kBlack},
};

struct LabelRow {
    const char* caption;
    int left, top;
};

const LabelRow kFieldCaptions[] = {
    {"dt =", 0, 28}, {"A=", 144, 32}, {"B=", 208, 32}, {"C=", 144, 56}, {"D=", 208, 56},
};

struct FieldRow {
    QLineEdit* TMainForm::*field;
    const char* formText;  // replaced by ShowParameters at start-up
    Place place;
    bool shown;
};

const FieldRow kFields[] = {
    {&TMainForm::EditDT, "0", {24, 24, 105, 22}, true},
    {&TMainForm::EditA3, "1", {160, 24, 49, 22}, true},
    {&TMainForm::EditB3, "0.3", {224, 24, 49, 22}, true},
    {&TMainForm::EditC3, "0.671", {160, 48, 49, 22}, true},
    {&TMainForm::EditD3, "1.2", {224, 48, 49, 22}, true},
    {&TMainForm::EditA1, "0", {0, 0, 49, 22}, false},
    {&TMainForm::EditB1, "0", {0, 0, 49, 22}, false},
    {&TMainForm::EditA2, "0", {0, 0, 49, 22}, false},
    {&TMainForm::EditB2, "0", {0, 0, 49, 22}, false},
    {&TMainForm::EditC2, "0", {0, 0, 49, 22}, false},
    {&TMainForm::EditD2, "0", {0, 0, 49, 22}, false},
};

// The rotation and zoom buttons carry arrows in a symbol face.
struct SpeedButtonRow {
    QToolButton* TMainForm::*button;
    const char16_t* arrow;
    Place place;
    int glyphPixels;
};

const SpeedButtonRow kSpeedButtons[] = {
    {&TMainForm::DaoBack, u"\u2B08", {-4, 115, 37, 22}, 19},     // heavy arrow up and right
    {&TMainForm::DaoTeta, u"\u21E7", {36, 115, 23, 22}, 19},     // arrow up
    {&TMainForm::DaoPsi, u"\u2B00", {60, 115, 23, 22}, 19},      // arrow up and right
    {&TMainForm::DaoPhi, u"\u21E6", {12, 139, 23, 22}, 16},      // arrow left
    {&TMainForm::DaoStop, u"", {36, 139, 23, 22}, 19},           // blank
    {&TMainForm::DaoPhi1, u"\u21E8", {60, 139, 23, 22}, 16},     // arrow right
    {&TMainForm::DaoForvard, u"\u2B0B", {-4, 163, 37, 22}, 19},  // heavy arrow down and left
    {&TMainForm::DaoTeta1, u"\u21E9", {36, 163, 23, 22}, 19},    // arrow down
    {&TMainForm::DaoPsi1, u"\u2B03", {60, 163, 23, 22}, 19},     // arrow down and left
};

QFont ArrowFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

void TMainForm::BuildClientArea() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    Picture = new PictureView(pictureImage_, client);
    Pan = NewRaisedPanel(client);
    Pan->setGeometry(0, 0, 703, kPanHeight);
    BuildBottomPanel();
    BuildPanel1();
    Timer = new QTimer(this);
    Timer->setInterval(300);
    Timer->start();
}

void TMainForm::BuildBottomPanel() {
    PageControl = PlaceNew<QTabWidget>(Pan, {2, 8, 420, 161});
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl->addTab(TabSheet1, QStringLiteral("Listing"));
    PageControl->addTab(TabSheet2, QStringLiteral("Commentary"));
    PageControl->setCurrentWidget(TabSheet1);
    // Tabs as narrow as the caption allows, so both end left of the radio buttons.
    PageControl->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 1px 4px; margin-top: 2px; border: 1px solid #a0a0a0;"
        " border-bottom: none; background: palette(button); }"
        "QTabBar::tab:selected { margin-top: 0px; background: palette(window); }"));

    DaonsTable = PlaceNew<QTableWidget>(TabSheet1, {-1, 0, 410, 123});
    SetupStringGrid(*DaonsTable, 4, 61, 100, 18);

    Comment = PlaceNew<QPlainTextEdit>(TabSheet2, {0, 0, 417, 123});
    Comment->setPlainText(QStringLiteral("No Comment"));
    commentText_ = Comment->toPlainText();

    FName = PlaceNew<QLineEdit>(Pan, {0, 169, 425, 21});
    FName->setText(QStringLiteral("File Name"));
    SetFieldColours(*FName, QColor(192, 192, 192), kBlue);

    // The two scopes side by side over the page control's row of tabs.
    Gravoscope = PlaceNew<QRadioButton>(Pan, {136, 8, 129, 17});
    Gravoscope->setText(QStringLiteral("Gravoscope"));
    Taoscope = PlaceNew<QRadioButton>(Pan, {270, 8, 100, 17});
    Taoscope->setText(QStringLiteral("Taoscope"));
    for (QRadioButton* scope : {Gravoscope, Taoscope}) {
        scope->setAutoFillBackground(true);
        scope->raise();
    }
    Gravoscope->setChecked(true);
}

void TMainForm::BuildPanel1() {
    Panel1 = NewRaisedPanel(Pan);
    Panel1->setGeometry(Pan->width() - kBevel - kPanel1Width, kBevel, kPanel1Width,
                        kPanHeight - 2 * kBevel);

    for (const CheckBoxRow& row : kCheckBoxes) {
        QCheckBox* box = PlaceNew<QCheckBox>(Panel1, row.place);
        box->setText(QString::fromLatin1(row.caption));
        // The box keeps its square; only the ground behind it and the
        // caption take the colours.
        SetCaptionColours(*box, row.ground, row.text);
        this->*row.box = box;
    }

    for (const LabelRow& row : kFieldCaptions) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), Panel1);
        label->move(row.left, row.top);
    }
    for (const FieldRow& row : kFields) {
        QLineEdit* field = PlaceNew<QLineEdit>(Panel1, row.place);
        field->setText(QString::fromLatin1(row.formText));
        field->setVisible(row.shown);
        this->*row.field = field;
    }
    for (QLineEdit* field : {EditA3, EditB3, EditC3, EditD3})
        SetFieldColours(*field, QColor(0, 255, 255));

    for (const SpeedButtonRow& row : kSpeedButtons) {
        QToolButton* button = PlaceNew<QToolButton>(Panel1, row.place);
        button->setText(QString::fromUtf16(row.arrow));
        button->setFont(ArrowFont(row.glyphPixels));
        button->setAutoRaise(false);
        this->*row.button = button;
    }

    TrackBar = new QSlider(Qt::Horizontal, Panel1);
    TrackBar->setGeometry(152, 80, 121, 33);
    TrackBar->setRange(0, 10);
    TrackBar->setPageStep(2);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setTickInterval(1);
    TrackBar->setValue(5);
    TrackBar->setToolTip(QStringLiteral("Amplitude"));

    Go = PlaceNew<QPushButton>(Panel1, {92, 118, 78, 44});
    Go->setText(QStringLiteral("Go"));
    Go->setFont(Bolder(font(), 17));

    ShapeRed = new CircleShape(QColor(128, 0, 0), Panel1);
    ShapeRed->setGeometry(176, 118, 20, 20);
    ShapeLime = new CircleShape(QColor(0, 255, 0), Panel1);
    ShapeLime->setGeometry(176, 142, 20, 20);

    // Wide enough for its caption "Yes Null" after a reset, up to Panel1's edge.
    Null00 = PlaceNew<QToolButton>(Panel1, {204, 118, 66, 24});
    Null00->setText(QStringLiteral("0"));
    Null00->setFont(Bolder(font(), 15));
    Null00->setToolTip(QStringLiteral("Make null of velocity"));

    auto* timeCaption = new QLabel(QStringLiteral("Time:"), Panel1);
    timeCaption->move(92, 168);
    LTime = PlaceNew<QLabel>(Panel1, {130, 168, 100, 17});
    LTime->setText(QStringLiteral("0"));
}

void TMainForm::AlignPanels() {
    const QSize client = centralWidget()->size();
    Pan->setGeometry(0, client.height() - kPanHeight, client.width(), kPanHeight);
    Panel1->move(Pan->width() - kBevel - kPanel1Width, kBevel);
    Picture->setGeometry(0, 0, client.width(), std::max(0, Pan->y()));
}

}  // namespace quendrel
