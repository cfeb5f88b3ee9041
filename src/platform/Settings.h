// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's settings file, quendrel.conf in its folder of configuration
// ($XDG_CONFIG_HOME/quendrel), read with QSettings in INI form. It is the one
// configuration file besides the start file; every later setting goes there.
//
//   [commentary]
//   codepage=1251      ; 1250, 1251 or 1252: the code page of legacy commentaries
//   maxMiB=16          ; larger commentaries are not loaded
//   [energy]
//   keptSamples=1000000 ; the most samples the energy window keeps (at least 16)
//   [structure]
//   fmax=1e-06         ; Relax's largest force at rest (structure/ui/RelaxSettings.h)
//   [recent]
//   models=...         ; File > Open Recent, newest first (files/ui/RecentModels.h)

#include <cstddef>
#include <memory>
#include <optional>

#include <QLocale>
#include <QSettings>
#include <QString>

#include "files/TextEncoding.h"

namespace quendrel::platform {

// The settings file's full name.
QString SettingsFilePath();

// The settings, read from the settings file.
std::unique_ptr<QSettings> ProgramSettings();

// The code page of a setting's text ("1251", "cp1251", "windows-1251" ...),
// or nothing when it names none of the three.
std::optional<CodePage> CodePageNamed(const QString& text);

// The code page the original platform used for the locale's language:
// Cyrillic languages 1251, Central European ones 1250, any other 1252.
CodePage CodePageOfLocale(const QLocale& locale);

// The code page of legacy commentaries: the setting commentary/codepage when
// it names one, otherwise that of the locale (the system's, as start-up leaves it).
CodePage CommentaryCodePage();

// The largest commentary loaded, in bytes: the setting commentary/maxMiB
// (a whole number of MiB, 1 or more), 16 MiB without a valid one.
std::size_t CommentaryMaxBytes();

}  // namespace quendrel::platform
