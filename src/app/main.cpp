// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: the application title, the three windows in their order,
// and the message loop until the main window closes. Closing offers a changed
// commentary for saving and finishes a trajectory being recorded; SIGTERM and
// SIGHUP finish the recording and end the program asking nothing. --help,
// --version and a wrong command line are answered without a window; a model
// file named on the command line is opened once the window shows, as
// File > Open would.

#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include "app/CommandLine.h"
#include "app/EndSignals.h"
#include "app/MainForm.h"
#include "editor/ui/AboutBox.h"
#include "editor/ui/EditDlg.h"
#include "model/NumberText.h"
#include "model/Version.h"
#include "platform/Platform.h"
#include "widgets/WindowPlacement.h"

namespace {

// The regional decimal separator, when it is a single 8-bit character.
char SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80) {
        return static_cast<char>(point.front().unicode());
    }
    return '.';
}

// Answers --help and --version, or reports a command line that cannot be
// run; returns the exit status when the program ends here.
std::optional<int> AnswerWithoutWindow(const quendrel::WindowCommandLine& line) {
    using Action = quendrel::WindowCommandLine::Action;
    switch (line.action) {
        case Action::Help:
            std::fputs(quendrel::WindowHelpText().c_str(), stdout);
            return 0;
        case Action::Version:
            std::fputs(quendrel::WindowVersionText().c_str(), stdout);
            return 0;
        case Action::Fail:
            std::fprintf(stderr, "quendrel: %s\n%s", line.error.c_str(),
                         quendrel::WindowTryHelpText().c_str());
            return 2;
        case Action::Start:
            break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A file-size limit makes the write that exceeds it fail, reported like a
    // full disk, instead of ending the program with the unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    // --help, --version and a wrong command line are answered before Qt, which
    // needs a display; Qt's own options are passed over here, and
    // QApplication takes them out of argv before the rest is read again.
    const quendrel::WindowCommandLine early = quendrel::ParseWindowCommandLine(
        quendrel::WithoutQtOptions(std::vector<std::string>(argv + 1, argv + argc)));
    if (const std::optional<int> status = AnswerWithoutWindow(early))
        return *status;
    QApplication application(argc, argv);
    const quendrel::WindowCommandLine line =
        quendrel::ParseWindowCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> status = AnswerWithoutWindow(line))
        return *status;
    // Qt takes the whole system locale for the C library; numbers are read and
    // shown by the program's own rules, so the C library keeps its "C" numbers.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Quendrel"));
    QApplication::setApplicationVersion(QString::fromLatin1(quendrel::kVersion));
    QApplication::setWindowIcon(quendrel::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quendrel.Quendrel"));
    quendrel::DecimalSeparator = SystemDecimalSeparator();

    auto mainForm = std::make_unique<quendrel::TMainForm>();
    // The editor is a dialog of the main window; it is deleted before it.
    auto editDlg = std::make_unique<quendrel::TEditDlg>(mainForm.get());
    quendrel::EditDlg = editDlg.get();
    auto aboutBox = std::make_unique<quendrel::TAboutBox>();
    quendrel::AboutBox = aboutBox.get();

    quendrel::EndOnSignals(*mainForm);
    quendrel::ShowCentred(*mainForm, QSize(703, 431));
    if (!line.modelFile.empty()) {
        QTimer::singleShot(0, mainForm.get(), [form = mainForm.get(), name = line.modelFile] {
            quendrel::platform::Guarded([form, &name] { form->OpenFromCommandLine(name); });
        });
    }
    const int result = QApplication::exec();

    quendrel::AboutBox = nullptr;
    quendrel::EditDlg = nullptr;
    return result;
}
