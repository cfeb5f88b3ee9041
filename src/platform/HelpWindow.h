// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own help window: the HTML guides in a QTextBrowser, with
// their links and pictures, for desktops that have no web browser to show
// them (the desktop's viewer would then open the raw HTML in an editor) or
// whose viewer fails. Esc and Ctrl+W close it.

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace quendrel::platform {

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    // The one help window, made on first use; it shows the guide at path and
    // comes to the front.
    static HelpWindow& Show(const QString& path);
    // The window when one was made, else nullptr.
    static HelpWindow* Existing();

    QTextBrowser* Browser = nullptr;
    QPushButton* Back = nullptr;
    QPushButton* Forward = nullptr;

  private:
    HelpWindow();
};

// Whether the desktop has a web browser for HTML: $BROWSER is set, an
// x-www-browser is installed, or "xdg-mime query default text/html" names an
// application. (sensible-browser is always installed on Debian and only
// tries those, so it tells nothing.)
bool DesktopHasWebBrowser();

}  // namespace quendrel::platform
