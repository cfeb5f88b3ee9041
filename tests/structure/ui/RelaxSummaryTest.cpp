// SPDX-License-Identifier: GPL-3.0-or-later
// What a Relax says in the window: the summary box after every Relax with its
// iterations, V before and after, the largest force and the verdict, for the
// degenerate models too; the picture that follows the relaxation while the
// model stays as it was; and the fmax of Structure > Relax Settings, kept in
// the settings file.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <ostream>
#include <string>

#include <QUndoStack>

#include "dynamics/FastForces.h"
#include "history/ui/ModelUndo.h"
#include "model/Global.h"
#include "model/ModelState.h"
#include "platform/Settings.h"
#include "structure/Relax.h"
#include "structure/RestCases.h"
#include "structure/ui/RelaxSettings.h"
#include "structure/ui/RelaxSettingsDialog.h"
#include "structure/ui/RelaxSummaryBox.h"
#include "structure/ui/StructureWindowFixture.h"

namespace quendrel::testing {
namespace {

class RelaxSummary : public StructureWindowFixture {
  protected:
    // The summary box after a Relax of the model as it is.
    RelaxSummaryBox* RelaxNow(TMainForm& form) {
        form.Face->ShowNewModel();
        form.Relax1->trigger();
        return form.findChild<RelaxSummaryBox*>();
    }
};

struct VerdictCase {
    const char* name;
    void (*layOut)();
    const char* words;  // the verdict the summary gives
    bool potentialChanges;
    friend void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }
};

class RelaxVerdict : public RelaxSummary, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(RelaxVerdict, TheSummarySaysWhatRelaxFound) {
    TMainForm& form = OpenWindowWithTestModel();
    GetParam().layOut();

    RelaxSummaryBox* box = RelaxNow(form);

    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    const QString text = box->Summary->text();
    EXPECT_TRUE(text.contains(QString::fromLatin1(GetParam().words))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("V before Relax"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("largest force"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" iterations"))) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("(change 0)")), !GetParam().potentialChanges)
        << text.toStdString();
    EXPECT_FALSE(box->RelaxAgain->isVisible());
    EXPECT_TRUE(seam().informations.empty());
    EXPECT_TRUE(seam().errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Models, RelaxVerdict,
    ::testing::Values(VerdictCase{"NoMovingPoint", [] { StructureWindowFixture::KeepOnly({57}); },
                                  "o moving points", false},
                      VerdictCase{"OnePoint", [] { StructureWindowFixture::KeepOnly({1}); },
                                  "t rest anywhere", false},
                      VerdictCase{"TwoPointMinimum",
                                  [] { StructureWindowFixture::KeepTwoPoints(); },
                                  "a minimum: stable along every mode", true},
                      VerdictCase{"Saddle", [] { StructureWindowFixture::KeepSaddle(); },
                                  "a saddle: unstable along 1 mode", false}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// The borderline rests of the engine's table: the box says what the engine,
// quendrel-run and the Python module say.
class RelaxRestCase : public RelaxSummary, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RelaxRestCase, TheSummaryGivesTheEnginesVerdict) {
    TMainForm& form = OpenWindowWithTestModel();
    PlaceInLoadedModel(GetParam());

    RelaxSummaryBox* box = RelaxNow(form);

    ASSERT_NE(box, nullptr);
    const std::string text = box->Summary->text().toStdString();
    EXPECT_TRUE(ReportNamesRest(text, GetParam())) << text;
    EXPECT_TRUE(seam().errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Degenerate, RelaxRestCase, ::testing::ValuesIn(kRestCases),
                         [](const ::testing::TestParamInfo<RestCase>& info) {
                             return RestCaseName(info.param);
                         });

// The figures of the summary are those of the model Relax left.
TEST_F(RelaxSummary, TheFiguresAreThoseOfTheResult) {
    TMainForm& form = OpenWindowWithTestModel();
    KeepTwoPoints();
    const double before = static_cast<double>(form.Face->Engine().Energy().potential);

    RelaxSummaryBox* box = RelaxNow(form);

    ASSERT_NE(box, nullptr);
    const double after = static_cast<double>(form.Face->Engine().Energy().potential);
    EXPECT_LT(after, before);
    const QString text = box->Summary->text();
    EXPECT_TRUE(
        text.contains(QStringLiteral("V before Relax %1, after %2")
                          .arg(QString::number(before, 'g', 12), QString::number(after, 'g', 12))))
        << text.toStdString();
    EXPECT_NEAR(static_cast<double>(PairDistance(1, 3)), 0.2989, 1e-3);
}

// "Relax again" is a Relax from the model as the last one left it: one more
// undoable entry, and the box then says what that one found.
TEST_F(RelaxSummary, RelaxAgainRelaxesTheModelAsItIs) {
    TMainForm& form = OpenWindowWithTestModel();
    KeepTwoPoints();
    form.Face->ShowNewModel();
    RelaxSummaryBox& box = RelaxSummaryBox::Of(form);
    box.Show(QStringLiteral("Not converged"), true);
    EXPECT_TRUE(box.RelaxAgain->isVisible());
    const int entries = form.Undo->Stack().count();

    box.RelaxAgain->click();

    EXPECT_EQ(form.Undo->Stack().count(), entries + 1);
    EXPECT_NEAR(static_cast<double>(PairDistance(1, 3)), 0.2989, 1e-3);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.Summary->text().startsWith(QStringLiteral("Relaxed:")))
        << box.Summary->text().toStdString();
    EXPECT_FALSE(box.RelaxAgain->isVisible());
}

// While Relax goes on the picture shows its best positions so far; the model
// is the one before Relax until the end, and Cancel brings its picture back.
TEST_F(RelaxSummary, ThePictureFollowsTheRelaxation) {
    TMainForm& form = OpenWindowWithTestModel();
    const ModelState before = ModelState::Capture();
    const QImage start = form.PictureImage().copy();
    bool followed = false, modelKept = false, progressShown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (!progress || !progress->isVisible() || progressShown)
                continue;
            progressShown = true;
            followed = form.PictureImage() != start;
            modelKept = FirstDifference(ModelState::Capture(), before).empty();
            progress->cancel();
        }
    });
    look.start(300);

    form.Relax1->trigger();

    ASSERT_TRUE(progressShown);
    EXPECT_TRUE(followed);
    EXPECT_TRUE(modelKept);
    EXPECT_EQ(FirstDifference(ModelState::Capture(), before), "");
    EXPECT_TRUE(form.PictureImage() == start);
}

// --- fmax -------------------------------------------------------------------

TEST_F(RelaxSummary, TheSettingsDialogShowsTheDefaultWithItsUnit) {
    TMainForm& form = OpenWindowWithTestModel();
    form.RelaxSettings1->trigger();
    auto* dialog = form.findChild<RelaxSettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Fmax->text(), QStringLiteral("1E-6"));
    bool unitShown = false;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        unitShown = unitShown || label->text().contains(QStringLiteral("default 1E-6"));
    EXPECT_TRUE(unitShown);
    EXPECT_EQ(RelaxFmax(), kDefaultFmax);
}

// The fmax typed is kept in quendrel.conf and used by the next Relax.
TEST_F(RelaxSummary, TheFmaxTypedIsKeptAndUsed) {
    TMainForm& form = OpenWindowWithTestModel();
    form.RelaxSettings1->trigger();
    auto* dialog = form.findChild<RelaxSettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->Fmax->setText(QStringLiteral("0.25"));
    dialog->OkButton->click();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(seam().errors.empty());
    EXPECT_EQ(RelaxFmax(), 0.25L);
    const QSettings file(platform::SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("structure/fmax")).toString().toDouble(), 0.25);
    // A Relax stops as soon as the largest force is at most 0.25.
    KeepTwoPoints();
    RelaxSummaryBox* box = RelaxNow(form);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Summary->text().contains(QStringLiteral("(at most 0.25)")))
        << box->Summary->text().toStdString();
    // Default puts the default back.
    form.RelaxSettings1->trigger();
    EXPECT_EQ(dialog->Fmax->text(), QStringLiteral("0.25"));
    dialog->DefaultButton->click();
    dialog->OkButton->click();
    EXPECT_EQ(RelaxFmax(), kDefaultFmax);
}

class BadFmax : public RelaxSummary, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadFmax, GivesAnErrorBoxAndKeepsTheSetting) {
    TMainForm& form = OpenWindowWithTestModel();
    form.RelaxSettings1->trigger();
    auto* dialog = form.findChild<RelaxSettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->Fmax->setText(QString::fromLatin1(GetParam()));
    dialog->OkButton->click();

    EXPECT_EQ(seam().errors.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(RelaxFmax(), kDefaultFmax);
    const QSettings file(platform::SettingsFilePath(), QSettings::IniFormat);
    EXPECT_FALSE(file.contains(QStringLiteral("structure/fmax")));
}

INSTANTIATE_TEST_SUITE_P(Texts, BadFmax, ::testing::Values("0", "-1e-3", "abc", ""));

// A setting that is not a positive number counts as none.
TEST_F(RelaxSummary, ASettingThatIsNoPositiveNumberGivesTheDefault) {
    for (const char* text : {"-1", "0", "x", "1e-3x", "inf", "nan"}) {
        QSettings file(platform::SettingsFilePath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("structure/fmax"), QString::fromLatin1(text));
        file.sync();
        EXPECT_EQ(RelaxFmax(), kDefaultFmax) << text;
    }
    QSettings file(platform::SettingsFilePath(), QSettings::IniFormat);
    file.setValue(QStringLiteral("structure/fmax"), QStringLiteral("2.5e-4"));
    file.sync();
    EXPECT_EQ(RelaxFmax(), 2.5e-4L);
}

}  // namespace
}  // namespace quendrel::testing
