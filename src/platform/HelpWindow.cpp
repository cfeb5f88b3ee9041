// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quendrel::platform {

namespace {

HelpWindow*& TheWindow() {
    static HelpWindow* window = nullptr;
    return window;
}

// What "xdg-mime query default text/html" names, empty when it names nothing
// or cannot be run within a few seconds.
QString DefaultHtmlApplication() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

}  // namespace

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quendrel Help"));
    // Closing it never ends the program; the next request makes a new one.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QObject::destroyed, [] { TheWindow() = nullptr; });
    Back = new QPushButton(QStringLiteral("Back"), this);
    Forward = new QPushButton(QStringLiteral("Forward"), this);
    Browser = new QTextBrowser(this);
    // Links within and between the guides stay here; web links go to the
    // desktop.
    Browser->setOpenExternalLinks(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Back);
    buttons->addWidget(Forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);
    Back->setEnabled(false);
    Forward->setEnabled(false);
    connect(Back, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(Forward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, Back, &QPushButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, Forward, &QPushButton::setEnabled);
    // Esc and Ctrl+W close it, as they close a desktop's help and document
    // windows, wherever its focus is.
    auto* closing = new QAction(this);
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closing->setShortcutContext(Qt::WindowShortcut);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);
    resize(800, 600);
}

HelpWindow& HelpWindow::Show(const QString& path) {
    if (TheWindow() == nullptr)
        TheWindow() = new HelpWindow;
    HelpWindow& window = *TheWindow();
    window.Browser->setSearchPaths({QFileInfo(path).absolutePath()});
    window.Browser->setSource(QUrl::fromLocalFile(path));
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

HelpWindow* HelpWindow::Existing() {
    return TheWindow();
}

bool DesktopHasWebBrowser() {
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    if (!QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty())
        return true;
    return !DefaultHtmlApplication().isEmpty();
}

}  // namespace quendrel::platform
