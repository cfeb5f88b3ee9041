// SPDX-License-Identifier: GPL-3.0-or-later
// The three user guides, as the program finds them beside itself: each is
// well-formed, names every menu command and every control caption of the main
// window and the gravon editor, and its links, stylesheet and pictures
// resolve.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QXmlStreamReader>

#include "app/MainWindowFixture.h"
#include "editor/ui/EditDlg.h"

namespace quendrel::testing {
namespace {

// The build folder, where the guides are copied beside the program.
std::filesystem::path ProgramFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

// What a guide holds: its running text, its ids, links and pictures.
struct GuideContent {
    QString language;
    QString text;
    std::set<QString> ids;
    std::vector<QString> links;
    std::vector<std::pair<QString, QString>> pictures;  // source, alt text
    QString parseError;
};

GuideContent ReadGuide(const std::filesystem::path& file) {
    GuideContent guide;
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) {
        guide.parseError = "cannot be read";
        return guide;
    }
    QXmlStreamReader reader(&input);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringView name = reader.name();
            if (name == QStringLiteral("html"))
                guide.language = attributes.value("lang").toString();
            if (attributes.hasAttribute("id"))
                guide.ids.insert(attributes.value("id").toString());
            if ((name == QStringLiteral("a") || name == QStringLiteral("link")) &&
                attributes.hasAttribute("href"))
                guide.links.push_back(attributes.value("href").toString());
            if (name == QStringLiteral("img"))
                guide.pictures.emplace_back(attributes.value("src").toString(),
                                            attributes.value("alt").toString());
        } else if (reader.isCharacters()) {
            guide.text += reader.text();
        }
    }
    if (reader.hasError())
        guide.parseError =
            QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return guide;
}

// Captions are compared without white space and without the & that marks a
// keyboard accelerator: "&Yes" is named as "Yes", the spaced-out heading of
// the calculators may be written with the spaces it has.
QString Squeezed(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?=\\S)")));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Every caption a user reads on a window: its title, its menus and their
// commands, buttons, check boxes, radio buttons, labels and page tabs; plain
// numbers (counters, the current point) are values, not captions.
void CollectCaptions(QWidget& window, std::set<QString>& captions) {
    const auto add = [&captions](const QString& caption) {
        const QString squeezed = Squeezed(caption);
        static const QRegularExpression number(QStringLiteral("^[0-9]*$"));
        if (!number.match(squeezed).hasMatch())
            captions.insert(squeezed);
    };
    add(window.windowTitle());
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        add(menu->title());
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                add(action->text());
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button->text());
    for (QLabel* label : window.findChildren<QLabel*>())
        add(label->text());
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        for (int k = 0; k < pages->count(); ++k)
            add(pages->tabText(k));
    }
}

struct GuideFile {
    const char* name;
    const char* language;
};

void PrintTo(const GuideFile& guide, std::ostream* out) {
    *out << guide.name;
}

class HelpGuides : public MainWindowFixture, public ::testing::WithParamInterface<GuideFile> {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        guide_ = ReadGuide(ProgramFolder() / GetParam().name);
        ASSERT_TRUE(guide_.parseError.isEmpty())
            << GetParam().name << " is not well-formed: " << guide_.parseError.toStdString();
    }
    const GuideContent& guide() const { return guide_; }

  private:
    GuideContent guide_;
};

TEST_P(HelpGuides, AreInTheirLanguage) {
    EXPECT_EQ(guide().language.toStdString(), GetParam().language);
    EXPECT_GT(guide().text.size(), 8000) << "a guide, not a stub";
}

TEST_P(HelpGuides, NameEveryCaptionOfTheMainWindowAndTheEditor) {
    std::set<QString> captions;
    CollectCaptions(Start(), captions);
    TEditDlg editor;
    CollectCaptions(editor, captions);
    ASSERT_GT(captions.size(), 60u) << "the windows' captions were not all found";

    const QString text = Squeezed(guide().text);
    for (const QString& caption : captions) {
        EXPECT_TRUE(text.contains(caption))
            << GetParam().name << " does not name \"" << caption.toStdString() << "\"";
    }
}

TEST_P(HelpGuides, LinksAndPicturesResolve) {
    const std::filesystem::path folder = ProgramFolder();
    std::map<std::string, GuideContent> others;
    for (const QString& link : guide().links) {
        if (link.startsWith("http://") || link.startsWith("https://"))
            continue;
        const QString file = link.section('#', 0, 0);
        const QString fragment = link.section('#', 1);
        const GuideContent* target = &guide();
        if (!file.isEmpty()) {
            const std::filesystem::path path = folder / file.toStdString();
            ASSERT_TRUE(std::filesystem::is_regular_file(path))
                << GetParam().name << " links to the missing " << link.toStdString();
            if (!others.count(file.toStdString()))
                others[file.toStdString()] = ReadGuide(path);
            target = &others[file.toStdString()];
        }
        if (!fragment.isEmpty()) {
            EXPECT_TRUE(target->ids.count(fragment))
                << GetParam().name << " links to " << link.toStdString()
                << ", which has no such id";
        }
    }
    EXPECT_GT(guide().links.size(), 10u) << "a table of contents";

    ASSERT_FALSE(guide().pictures.empty());
    for (const auto& [source, alt] : guide().pictures) {
        const QString path = QString::fromStdString((folder / source.toStdString()).string());
        EXPECT_FALSE(QImage(path).isNull())
            << GetParam().name << ": the picture " << source.toStdString() << " cannot be loaded";
        EXPECT_FALSE(alt.trimmed().isEmpty()) << source.toStdString() << " has no alt text";
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishRussianPolish, HelpGuides,
                         ::testing::Values(GuideFile{"HlpArtEn.html", "en"},
                                           GuideFile{"HlpArtRu.html", "ru"},
                                           GuideFile{"HlpArtPl.html", "pl"}));

}  // namespace
}  // namespace quendrel::testing
