// The program entry: the application title, the three windows in their order,
// and the message loop until the main window closes. Closing offers a changed
// commentary for saving; nothing else is saved at exit.

#include <clocale>
#include <csignal>
#include <memory>

#include <QApplication>
#include <QLocale>

#include "app/MainForm.h"
#include "app/WindowPlacement.h"
#include "editor/ui/AboutBox.h"
#include "editor/ui/EditDlg.h"
#include "model/NumberText.h"

namespace {

// The regional decimal separator, when it is a single 8-bit character.
char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80) {
        return static_cast<char>(point.front().unicode());
    }
    return '.';
}

}  // namespace

int main(int argc, char* argv[]) {
    // A file-size limit makes the write that exceeds it fail, reported like a
    // full disk, instead of ending the program with the unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    // Qt takes the whole system locale for the C library; numbers are read and
    // shown by the program's own rules, so the C library keeps its "C" numbers.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Quendrel"));
    QApplication::setWindowIcon(quendrel::ProgramIcon());
    quendrel::DecimalSeparator = SystemDecimalSeparator();

    auto mainForm = std::make_unique<quendrel::TMainForm>();
    // The editor is a dialog of the main window; it is deleted before it.
    auto editDlg = std::make_unique<quendrel::TEditDlg>(mainForm.get());
    quendrel::EditDlg = editDlg.get();
    auto aboutBox = std::make_unique<quendrel::TAboutBox>();
    quendrel::AboutBox = aboutBox.get();

    quendrel::ShowCentred(*mainForm, QSize(703, 431));
    const int result = QApplication::exec();

    quendrel::AboutBox = nullptr;
    quendrel::EditDlg = nullptr;
    return result;
}
