// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The gravon editor: a modal dialog on the shared model that edits single
// points, dt and the parameters, saves the model under a chosen name, and
// measures distances between the points of its table with four calculators.
// It keeps no copy of the model: its fields are filled from it when it opens,
// when the current row changes, and after Submit, OK and Save As have stored
// their values; never by an expose, so typed text stays until it is stored.

#include <array>
#include <string>

#include <QDialog>

#include "platform/Platform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quendrel {

class TEditDlg : public QDialog {
    Q_OBJECT

  public:
    explicit TEditDlg(QWidget* parent = nullptr);

    // --- Components ---------------------------------------------------------------
    QLabel* Image1 = nullptr;  // the illustration: the law's potential and radial factor
    QLabel* Label12 = nullptr;
    QLabel* NumberOfTaon = nullptr;  // number of the current point, bold
    QLineEdit* EditDT = nullptr;
    QLineEdit *EditA1 = nullptr, *EditB1 = nullptr;                                        // hidden
    QLineEdit *EditA2 = nullptr, *EditB2 = nullptr, *EditC2 = nullptr, *EditD2 = nullptr;  // hidden
    QLineEdit *EditA3 = nullptr, *EditB3 = nullptr, *EditC3 = nullptr, *EditD3 = nullptr;
    QLineEdit *Edit4 = nullptr, *Edit5 = nullptr;  // empty, never read
    QLineEdit *EditX = nullptr, *EditY = nullptr, *EditZ = nullptr;
    QLineEdit* EditV = nullptr;  // u(x)
    QLineEdit* EditU = nullptr;  // u(y)
    QLineEdit* EditW = nullptr;  // u(z)
    QCheckBox* DaoTrue = nullptr;
    QPushButton* Submit = nullptr;  // the default button: Enter stores the point
    QPushButton* Saveas = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLineEdit* EditFileName = nullptr;  // display only
    QTableWidget* DaonsTable = nullptr;
    platform::FileDialogMemory SaveDialog;

    // The distance calculators.
    QLabel* SerialNumberHeading = nullptr;
    QLineEdit *EditCal1Part1 = nullptr, *EditCal1Part2 = nullptr, *EditResult1 = nullptr;
    QLineEdit *EditCal2Part1 = nullptr, *EditCal2Part2 = nullptr, *EditResult2 = nullptr;
    QLineEdit *EditCal3Part1 = nullptr, *EditCal3Part2 = nullptr, *EditResult3 = nullptr;
    QLineEdit *EditCal4Part1 = nullptr, *EditCal4Part2 = nullptr, *EditResult4 = nullptr;
    QPushButton *Calculate1 = nullptr, *Calculate2 = nullptr, *Calculate3 = nullptr,
                *Calculate4 = nullptr;
    QPushButton *Reset1 = nullptr, *Reset2 = nullptr, *Reset3 = nullptr, *Reset4 = nullptr;

    // --- The dialog's own state ------------------------------------------------
    bool EditorListVelocities = false;  // the table shows u(x), u(y), u(z)

    // --- Handlers -----------------------------------------------------------------
    // Fills every field and the table from the model; runs when the dialog
    // opens.
    void FormShow();
    void ShowPoint();
    void FillEditorTable();
    void DaonsTableClick();
    void DaonsTableDblClick();
    void SubmitClick();
    void OKBtnClick();
    void SaveasClick();
    void Calculate1Click() { CalculateClick(0); }
    void Calculate2Click() { CalculateClick(1); }
    void Calculate3Click() { CalculateClick(2); }
    void Calculate4Click() { CalculateClick(3); }
    void Reset1Click() { ResetClick(0); }
    void Reset2Click() { ResetClick(1); }
    void Reset3Click() { ResetClick(2); }
    void Reset4Click() { ResetClick(3); }

    // The point of the table's current row (1..60).
    int CurrentPoint() const;
    // Makes point n (1..60) the table's current row.
    void SelectPoint(int n);
    // The text of a table cell, column 0..3 and row 0..60.
    std::string CellTextAt(int column, int row) const;

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The boxes of one calculator.
    struct Calculator {
        QLineEdit* firstNumber;
        QLineEdit* secondNumber;
        QLineEdit* result;
        QPushButton* calculate;
        QPushButton* reset;
    };

    void BuildComponents();
    void BuildPointFields();
    void BuildParameterFields();
    void BuildButtons();
    void BuildCalculators();
    void ConnectHandlers();
    void ConnectCalculators();
    // The fields with the numeric key filter; the others take any character.
    std::array<QLineEdit*, 9> FilteredFields() const;
    void CalculateClick(int index);
    void ResetClick(int index);
    void WriteParameterFields();
    // Takes dt and the parameters over; a text that is no number is left in
    // its field, selected and with the focus.
    void TakeOverParameterFields();
    void WriteModelAs(const std::string& name);

    std::array<Calculator, 4> Calculators() const;
};

// The one editor dialog, created second at start-up.
extern TEditDlg* EditDlg;

}  // namespace quendrel
