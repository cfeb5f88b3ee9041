// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Settings.h"

#include <QDir>
#include <QRegularExpression>

#include "files/Commentary.h"
#include "files/StartFile.h"

namespace quendrel::platform {

// Reads the program's settings from one INI file in the configuration folder and turns the
// commentary entries into usable values. Each reader opens the settings afresh and falls back when
// an entry is missing or unusable: the code page to one chosen by the locale, the size limit to a
// built-in default.
QString SettingsFilePath() {
    return QDir(QString::fromStdString(ConfigurationFolder())).filePath("quendrel.conf");
}

std::unique_ptr<QSettings> ProgramSettings() {
    return std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
}

// Accepts "1251", "cp1251" or "Windows-1251" in any case, with blanks around it; other text, such
// as "1253" or an empty setting, gives nullopt.
std::optional<CodePage> CodePageNamed(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:(?:windows|cp)[-_ ]?)?(125[012])\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(1).toInt();
    // The pattern admits just three numbers, so the last branch can only be 1252.
    return number == 1250   ? CodePage::Windows1250
           : number == 1251 ? CodePage::Windows1251
                            : CodePage::Windows1252;
}

CodePage CodePageOfLocale(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::Russian:
        case QLocale::Ukrainian:
        case QLocale::Belarusian:
        case QLocale::Bulgarian:
        case QLocale::Macedonian:
            return CodePage::Windows1251;
        // Serbian is written in two scripts, so the locale's script decides; anything but Latin
        // takes the Cyrillic page.
        case QLocale::Serbian:
            return locale.script() == QLocale::LatinScript ? CodePage::Windows1250
                                                           : CodePage::Windows1251;
        case QLocale::Polish:
        case QLocale::Czech:
        case QLocale::Slovak:
        case QLocale::Hungarian:
        case QLocale::Slovenian:
        case QLocale::Croatian:
        case QLocale::Romanian:
        case QLocale::Albanian:
            return CodePage::Windows1250;
        default:
            return CodePage::Windows1252;
    }
}

CodePage CommentaryCodePage() {
    const QString setting =
        ProgramSettings()->value(QStringLiteral("commentary/codepage")).toString();
    // A valid setting wins over the locale.
    if (const std::optional<CodePage> page = CodePageNamed(setting))
        return *page;
    return CodePageOfLocale(QLocale());  // the system locale unless the program set another
}

std::size_t CommentaryMaxBytes() {
    bool valid = false;
    // A missing entry or one that is not a whole number leaves valid false, which selects the
    // default below.
    const qlonglong mib =
        ProgramSettings()->value(QStringLiteral("commentary/maxMiB")).toLongLong(&valid);
    // Up to 1 TiB, so that the bytes always fit.
    const qlonglong chosen = valid && mib >= 1 && mib <= (1LL << 20)
                                 ? mib
                                 : static_cast<qlonglong>(kDefaultCommentaryMaxMiB);
    // The shift turns MiB into bytes: 3 becomes 3145728.
    return static_cast<std::size_t>(chosen) << 20;
}

}  // namespace quendrel::platform
