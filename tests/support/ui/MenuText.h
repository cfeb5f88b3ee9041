// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Menu texts as the user reads them: without the ampersand that marks an
// item's letter for the keyboard ("&&" stands for one ampersand).

#include <QAction>
#include <QChar>
#include <QString>

namespace quendrel::testing {

inline QString WithoutLetterMark(const QString& text) {
    QString plain;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == QLatin1Char('&') && k + 1 < text.size())
            ++k;
        plain += text[k];
    }
    return plain;
}

inline QString MenuText(const QAction* action) {
    return WithoutLetterMark(action->text());
}

// The letter marked in text (lower case), or a null character.
inline QChar LetterOf(const QString& text) {
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        if (text[k] == QLatin1Char('&')) {
            if (text[k + 1] != QLatin1Char('&'))
                return text[k + 1].toLower();
            ++k;
        }
    }
    return {};
}

}  // namespace quendrel::testing
