// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file and the code page of legacy commentaries.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/Settings.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

namespace quendrel::platform {
namespace {

// Points XDG_CONFIG_HOME at a temporary folder for the life of the object.
class ScopedConfigHome {
  public:
    const testing::TempFolder& folder() const { return folder_; }

  private:
    // Declared before configHome_, which takes its path, and therefore also destroyed after it.
    testing::TempFolder folder_;
    testing::ScopedEnvironment configHome_{"XDG_CONFIG_HOME", folder_.path().string()};
};

// No file is written, so the path has to be given whether or not the settings exist.
TEST(Settings, LiveInQuendrelConfBesideTheStartFile) {
    ScopedConfigHome home;
    EXPECT_EQ(SettingsFilePath().toStdString(), home.folder().File("quendrel/quendrel.conf"));
}

struct SettingCase {
    const char* name;
    const char* fileText;  // the settings file, or nullptr for none
    // Decides the page only when the file gives no usable one.
    const char* locale;
    CodePage page;
    friend void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }
};

class CommentaryCodePageOf : public ::testing::TestWithParam<SettingCase> {};

TEST_P(CommentaryCodePageOf, ComesFromTheSettingElseFromTheLocale) {
    // Also keeps the settings of whoever runs the tests from deciding the result.
    ScopedConfigHome home;
    if (GetParam().fileText != nullptr) {
        std::filesystem::create_directories(home.folder().path() / "quendrel");
        testing::WriteWholeFile(home.folder().path() / "quendrel" / "quendrel.conf",
                                GetParam().fileText);
    }
    // Holds the default locale of the process, which is put back before the check so that later
    // tests start from it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
    const CodePage page = CommentaryCodePage();
    QLocale::setDefault(saved);
    EXPECT_EQ(page, GetParam().page);
}

// 1251 in the file wins over the 1250 of a Polish locale, and the number is also accepted after
// "windows-" or "CP". The value 866 is not one of the pages known here, so the Russian locale
// decides and gives 1251, just as when the file lacks the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommentaryCodePageOf,
    ::testing::Values(
        SettingCase{"NoFileRussian", nullptr, "ru_RU", CodePage::Windows1251},
        SettingCase{"NoFilePolish", nullptr, "pl_PL", CodePage::Windows1250},
        SettingCase{"NoFileGerman", nullptr, "de_DE", CodePage::Windows1252},
        SettingCase{"NoFileUkrainian", nullptr, "uk_UA", CodePage::Windows1251},
        SettingCase{"NoFileCzech", nullptr, "cs_CZ", CodePage::Windows1250},
        SettingCase{"SettingWins", "[commentary]\ncodepage=1251\n", "pl_PL", CodePage::Windows1251},
        SettingCase{"SettingWithPrefix", "[commentary]\ncodepage=windows-1250\n", "en_US",
                    CodePage::Windows1250},
        SettingCase{"SettingCp", "[commentary]\ncodepage=CP1252\n", "ru_RU", CodePage::Windows1252},
        SettingCase{"UnknownSettingFallsBack", "[commentary]\ncodepage=866\n", "ru_RU",
                    CodePage::Windows1251},
        SettingCase{"OtherKeysOnly", "[view]\nsize=3\n", "de_DE", CodePage::Windows1252}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrel::platform
