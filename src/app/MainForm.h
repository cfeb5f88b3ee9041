// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: picture area, bottom panel with the listing and the
// commentary, the run and view controls, and the menu.
//
// Its handlers are defined in the folder of the subsystem they belong to:
//   src/app/            construction, layout, menu, start-up, paint, help,
//                       parameter panel and listing, the picture's drawing
//   src/files/ui/       Open, Save, Save As, the commentary memo
//   src/dynamics/ui/    Go/Stop, the velocity reset, the step counter, closing
//   src/view/ui/        speed buttons, track bar, View menu, Manager
//                       shortcuts, mouse, timer, resize
//   src/figures/ui/     the Taons and Spiral commands
//   src/editor/ui/      File > New (the gravon editor)

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QMainWindow>
#include <QString>

#include "app/WindowFace.h"
#include "model/Extended.h"
#include "platform/Platform.h"

class QAction;
class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QSlider;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;

namespace quendrel {

class CircleShape;
class FrameThrottle;
class PictureView;
class EnergyWindow;
class GoKeyRoles;
class HistoryWindow;
class ModelUndo;
class ModesWindow;
class MovieExport;
class PointPicker;
class TrajectoryRecording;
struct PictureArea;

class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window and runs the start-up sequence (FormCreate).
    TMainForm();
    ~TMainForm() override;

    // --- Components --------------------------------------------------------------
    PictureView* Picture = nullptr;  // the picture area above Pan
    QWidget* Pan = nullptr;          // bottom panel, height 192
    QWidget* Panel1 = nullptr;       // right part of Pan, width 270
    QTabWidget* PageControl = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Listing"
    QWidget* TabSheet2 = nullptr;  // "Commentary"
    QTableWidget* DaonsTable = nullptr;
    QPlainTextEdit* Comment = nullptr;
    QLineEdit* FName = nullptr;
    QRadioButton* Gravoscope = nullptr;
    QRadioButton* Taoscope = nullptr;
    QTimer* Timer = nullptr;
    platform::FileDialogMemory OpenDialog;
    platform::FileDialogMemory SaveDialog;

    // Run controls.
    QPushButton* Go = nullptr;  // OK kind "Go" or Cancel kind "Stop"
    CircleShape* ShapeRed = nullptr;
    CircleShape* ShapeLime = nullptr;
    QToolButton* Null00 = nullptr;
    QLabel* LTime = nullptr;
    QCheckBox* Cool = nullptr;
    QCheckBox* Warm = nullptr;
    QCheckBox* Construction = nullptr;
    QCheckBox* ShowList = nullptr;
    QCheckBox* Diagonal = nullptr;

    // View controls.
    QToolButton* DaoBack = nullptr;
    QToolButton* DaoTeta = nullptr;
    QToolButton* DaoPsi = nullptr;
    QToolButton* DaoPhi = nullptr;
    QToolButton* DaoStop = nullptr;
    QToolButton* DaoPhi1 = nullptr;
    QToolButton* DaoForvard = nullptr;
    QToolButton* DaoTeta1 = nullptr;
    QToolButton* DaoPsi1 = nullptr;
    QSlider* TrackBar = nullptr;

    // Parameter fields; A1..D2 are filled but never shown.
    QLineEdit* EditDT = nullptr;
    QLineEdit *EditA1 = nullptr, *EditB1 = nullptr;
    QLineEdit *EditA2 = nullptr, *EditB2 = nullptr, *EditC2 = nullptr, *EditD2 = nullptr;
    QLineEdit *EditA3 = nullptr, *EditB3 = nullptr, *EditC3 = nullptr, *EditD3 = nullptr;

    // Menu.
    QMenu *File1 = nullptr, *View1 = nullptr, *Images = nullptr, *Manager1 = nullptr,
          *Help0 = nullptr, *Structure1 = nullptr, *OpenRecent1 = nullptr;
    QAction *Relax1 = nullptr, *StabilityModes1 = nullptr, *RelaxSettings1 = nullptr;
    ModesWindow* ModesForm = nullptr;  // made by the first Structure > Stability and Modes
    QAction *New1 = nullptr, *Open1 = nullptr, *OpenExample1 = nullptr, *Save1 = nullptr,
            *Saveas1 = nullptr, *Exit1 = nullptr;
    QAction *Daons1 = nullptr, *Spiral1 = nullptr, *ShowSpin = nullptr,
            *ShowNumbersOfPoints = nullptr, *MoveToCenter = nullptr;
    QAction *Left1 = nullptr, *Right1 = nullptr, *Up1 = nullptr, *Down1 = nullptr;
    QAction *Help1 = nullptr, *RusHelp = nullptr, *PolHelp = nullptr, *About1 = nullptr;
    QAction *ExportPicture1 = nullptr, *ExportListing1 = nullptr, *RecordTrajectory1 = nullptr,
            *Energy1 = nullptr;
    EnergyWindow* EnergyForm = nullptr;      // made by the first View > Energy
    PointPicker* Picker = nullptr;           // tooltips and measurements of the picture
    WindowFace* Face = nullptr;              // the one writer of what the window shows
    ModelUndo* Undo = nullptr;               // the Edit menu's undo and the runs' history
    GoKeyRoles* GoKeys = nullptr;            // Enter and Esc for Go
    MovieExport* Movie = nullptr;            // the movie export under way
    FrameThrottle* RunFrames = nullptr;      // a run's presentations, once per frame
    FrameThrottle* ListingFrames = nullptr;  // the listing's, every other frame

    // --- The main window's own state ------------------------------------------
    bool ShowTime = false;        // the run loop writes the step number into LTime
    bool CommentChanged = false;  // the memo changed since last saved or asked about
    bool ShowNumbers = false;     // point numbers are drawn
    bool ListVelocities = false;  // the listing shows velocities
    bool Spinning = false;        // the timer redraws the picture
    Integer LeftDownX = 0, LeftDownY = 0;
    Integer RightDownX = 0, RightDownY = 0;
    Extended MoveStep = 0;
    Extended ZoomStep = 0;
    Extended AngleStep = 0;

    // --- src/app ---------------------------------------------------------------
    void FormCreate();
    // The paint handler: runs when the window system exposes the window and
    // after a resize (RequestFormPaint), never for a presentation of a drawing.
    void FormPaint();
    // Runs FormPaint once from the event loop, however often asked before.
    void RequestFormPaint();
    void Exit1Click();
    void About1Click();
    void Help1Click();
    void RusHelpClick();
    void PolHelpClick();
    void FillListing();
    // A run's frame refills only the rows of the listing in view: a scroll
    // during the run refills the rows it brings into view, and the run's end
    // refills them all.
    void FillVisibleListing();
    void DaonsTableDblClick();
    void ShowParameters();
    void EditDTExit();
    // Draw into the picture image and present it.
    void DrawTaons();
    void DrawSpiral();
    void RedrawPicture();
    // Outer width of the window and top edge of Pan, for the centre rule.
    int OuterWidth() const;
    int PanTop() const;
    // Keeps controls:: flags in step with the check boxes and radio buttons.
    void SyncControlFlags();
    // The scope radios' one handler: the switch as an undoable command.
    void ScopeClick();
    // The image the picture area shows (what the last drawing left).
    const QImage& PictureImage() const { return pictureImage_; }
    // Takes the typed number of EditDT or EditA3..EditD3 over into the value
    // of the same name when the focus leaves the field.
    void ParameterFieldExit(QLineEdit* field);
    // Takes over what the user typed into the field (nothing when the field
    // was not edited since the program filled it); false when the text is no
    // number, after the error box, with the text selected in its field.
    bool TakeOverField(QLineEdit* field);
    // Every command that reads, writes or replaces the model first takes over
    // a typed value still pending in a field; false stops the command.
    bool TakeOverTypedValues();
    // The application's help file, as the Help commands last set it.
    const std::string& HelpFile() const { return helpFile_; }

    // --- src/files/ui ----------------------------------------------------------
    void Open1Click();
    // Open in the folder of the example models shipped with the program.
    void OpenExample1Click();
    // File > Open Recent: opens the named model as Open does.
    void OpenRecentModel(const std::string& name);
    // Offers the memo for saving, then opens the name choose gives (none
    // when cancelled), as one step of the undo.
    void OpenAfterOffer(const std::function<std::optional<std::string>()>& choose);
    // Fills File > Open Recent from the list of recent models.
    void FillOpenRecent();
    // Open's steps for a chosen name.
    void OpenModel(const std::string& chosen);
    // quendrel FILE.var: opens the model as Open does; a name Open could not
    // read raises Open's error before anything changes.
    void OpenFromCommandLine(const std::string& name);
    void Save1Click();
    void Saveas1Click();
    // Loads the commentary of the named model into the memo, if it can be
    // opened; true when it was.
    bool LoadCommentaryOf(const std::string& modelName);
    // Open's refill of the memo: the model's commentary, or an empty memo.
    void RefillCommentary(const std::string& modelName);
    void CommentChange();
    void CommentExit();
    // Before the memo is refilled or the program ends: a memo that differs
    // from the text last loaded or saved is offered for saving, with Yes, No
    // and Cancel. False when the user cancels or the text was not saved.
    bool OfferCommentarySave();
    // The memo's text as last loaded or saved (undo puts it back with the memo).
    const QString& SavedComment() const { return savedComment_; }
    void SetSavedComment(const QString& text) { savedComment_ = text; }

    // --- src/dynamics/ui -------------------------------------------------------
    void GoClick();
    void Null00Click();
    void LTimeDblClick();
    // Wires the run controls' signals and the Enter/Esc keys; called once by
    // the constructor.
    void ConnectRunControls();
    // Go's two faces: the OK kind "Go" (Enter presses it) and the Cancel kind
    // "Stop" (Esc presses it).
    bool GoIsCancelKind = false;
    // The window's own loops under way (runs, where a run started inside a
    // run nests, and a relaxation; app/WindowLoop.h), and whether the window
    // is to close once the last of them has returned.
    int ActiveRunLoops = 0;
    bool CloseAfterRun = false;

    // --- src/view/ui -----------------------------------------------------------
    void DaoTetaClick();
    void DaoTeta1Click();
    void DaoPsiClick();
    void DaoPsi1Click();
    void DaoPhiClick();
    void DaoPhi1Click();
    void DaoStopClick();
    void DaoForvardClick();
    void DaoBackClick();
    void TrackBarChange();
    void ShowSpinClick();
    void ShowNumbersOfPointsClick();
    void MoveToCenterClick();
    void Left1Click();
    void Right1Click();
    void Up1Click();
    void Down1Click();
    void TimerTimer();
    void FormMouseDown(Qt::MouseButton button, int x, int y);
    void FormMouseUp(Qt::MouseButton button, int x, int y);
    void FormResize();
    // Wires the view controls' signals; called once by the constructor.
    void ConnectViewControls();

    // --- src/figures/ui --------------------------------------------------------
    void Spiral1Click();
    void Daons1Click();

    // --- src/editor/ui ---------------------------------------------------------
    void New1Click();

    // --- src/files/ui: exports ------------------------------------------------
    void ExportPicture1Click();
    void ExportListing1Click();
    void RecordTrajectory1Click();
    // Ends a trajectory recording: the file takes its name.
    void StopRecording();
    void EndRecording();
    // Leaving the program: a trajectory being recorded is finished and keeps
    // its name, as unticking does. A failed finish goes to the error box, or
    // with inBox false (the program ends asking nothing) to the output.
    void FinishRecording(bool inBox);

    // --- src/structure/ui: Relax, stability and modes -------------------------
    void Relax1Click();
    void StabilityModes1Click();
    void RelaxSettings1Click();

    // --- src/dynamics/ui: energy ----------------------------------------------
    void Energy1Click();
    // At the end of start-up: the energy series begins with the model shown,
    // and every command's change of the model is marked in it from now on.
    void KeepEnergySeries();
    // A command changed the model outside the steps of a run: the energy
    // series marks it with what changed it and starts its balance again.
    void EnergyEvent(const QString& what);
    // The energy window's Clear: the series starts again at the present state.
    void ClearEnergyClick();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // src/dynamics/ui

  private:
    QImage pictureImage_;
    std::unique_ptr<TrajectoryRecording> recording_;
    platform::FileDialogMemory pictureMemory_, listingMemory_, trajectoryMemory_;

  private:  // src/app
    void FillListingRows(int first, int last);
    void BuildClientArea();
    void BuildBottomPanel();
    void BuildPanel1();
    void BuildMenu();
    void ConnectAppControls();
    // Puts Pan at the bottom, Panel1 at its right and the picture area above.
    void AlignPanels();
    void DrawPicture(void (*draw)(PictureArea&));
    void ShowHelpFile(const char* file);
    void WatchWindowExposure();
    // The Manager shortcuts and the function keys of the menu win over the
    // focused control of the window (src/app/WindowShortcuts.cpp).
    void KeepWindowShortcutsOverFields();
    // The menu's shortcuts, the hidden Manager's aside, work from every
    // window of the program but a modal dialog's.
    void ShareMenuShortcutsWithToolWindows();
    QTimer* formPaintTimer_ = nullptr;
    bool watchingExposure_ = false;
    // The text of a field whose take-over failed, kept for the next exit.
    QLineEdit* failedField_ = nullptr;
    QString failedText_;
    std::string helpFile_;
    QString commentText_;  // the memo's text as CommentChange last saw it

  private:  // src/files/ui
    // Writes the memo beside the model's file; false when no name was chosen
    // or the notes there were kept.
    bool SaveMemo();
    // Writes the memo's text as the commentary of modelFile. When ask is set
    // and a different commentary is there, asks before replacing it; No keeps
    // it, leaves the memo's text unsaved and returns false.
    bool WriteMemoBeside(const std::string& modelFile, bool ask);
    // Save As: the notes shown go with the model to its new name (nothing is
    // written for an empty memo where no commentary is).
    void CarryMemoToSavedModel();
    QString savedComment_;  // the memo's text as last loaded or saved
};

// The one main window, created first at start-up.
extern TMainForm* MainForm;

}  // namespace quendrel
