// SPDX-License-Identifier: GPL-3.0-or-later
// The three user guides, as the program finds them beside itself: each is
// well-formed, names every menu command and every control caption of the main
// window and the gravon editor, has a row for each menu command with its keys
// in the table of menus, and its links, stylesheet and pictures resolve.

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
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QXmlStreamReader>

#include "editor/ui/EditDlg.h"
#include "model/Version.h"
#include "support/ui/MainWindowFixture.h"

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

// A row of the table of menus and their keys: the command as the guide names
// it and the text of its key cell.
struct MenuRow {
    QString command;
    QString keys;
};

// The rows of the first table after the element of id "menus", by column
// (menu, command, key, what it does): a cell spanning rows fills its column
// in the rows below it.
std::vector<MenuRow> ReadMenuTable(const std::filesystem::path& file) {
    QFile input(QString::fromStdString(file.string()));
    std::vector<MenuRow> rows;
    if (!input.open(QIODevice::ReadOnly))
        return rows;
    QXmlStreamReader reader(&input);
    bool seenMenus = false, inTable = false;
    std::vector<int> spanLeft(4, 0);
    std::vector<QString> cells;
    int column = 0, depth = 0;
    const auto skipSpanned = [&] {
        while (column < 4 && spanLeft[column] > 0) {
            --spanLeft[column];
            ++column;
        }
    };
    while (!reader.atEnd()) {
        reader.readNext();
        const QStringView name = reader.name();
        if (reader.isStartElement()) {
            if (reader.attributes().value("id") == QStringLiteral("menus"))
                seenMenus = true;
            if (seenMenus && name == QStringLiteral("table") && rows.empty())
                inTable = true;
            if (!inTable)
                continue;
            if (name == QStringLiteral("tr")) {
                cells.assign(4, QString());
                column = 0;
                skipSpanned();
            } else if (name == QStringLiteral("td")) {
                const int span = reader.attributes().value("rowspan").toInt();
                if (column < 4 && span > 1)
                    spanLeft[column] = span - 1;
                depth = 1;
            } else if (depth > 0) {
                ++depth;
            }
        } else if (reader.isEndElement() && inTable) {
            if (name == QStringLiteral("td")) {
                depth = 0;
                ++column;
                skipSpanned();
            } else if (depth > 0) {
                --depth;
            } else if (name == QStringLiteral("tr") && !cells[1].isEmpty()) {
                rows.push_back({cells[1], cells[2]});
            } else if (name == QStringLiteral("table")) {
                break;
            }
        } else if (reader.isCharacters() && inTable && depth > 0 && column < 4) {
            cells[column] += reader.text();
        }
    }
    return rows;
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

// Every command of the menu bar, of its submenus and of the hidden Manager
// menu has its row, named as the menu names it ("Show Images > Taons" for a
// submenu's), and the row's key cell names each of its keys.
TEST_P(HelpGuides, TheMenuTableNamesEveryCommandWithItsKeys) {
    const std::vector<MenuRow> rows = ReadMenuTable(ProgramFolder() / GetParam().name);
    ASSERT_GT(rows.size(), 20u) << GetParam().name << ": no table of menus";
    std::map<QString, QString> keysOf;
    for (const MenuRow& row : rows)
        keysOf[Squeezed(row.command)] = Squeezed(row.keys);

    TMainForm& form = Start();
    std::vector<std::pair<QMenu*, QString>> menus;  // a menu and its commands' prefix
    for (QAction* top : form.menuBar()->actions())
        if (top->menu() != nullptr)
            menus.emplace_back(top->menu(), QString());
    menus.emplace_back(form.Manager1, QString());
    for (std::size_t k = 0; k < menus.size(); ++k) {
        for (QAction* action : menus[k].first->actions()) {
            if (action->isSeparator())
                continue;
            const QString command = menus[k].second + action->text();
            if (action->menu() != nullptr) {
                menus.emplace_back(action->menu(), command + QStringLiteral(" > "));
                continue;
            }
            const auto row = keysOf.find(Squeezed(command));
            if (row == keysOf.end()) {
                ADD_FAILURE() << GetParam().name << "'s table of menus has no row for \""
                              << command.toStdString() << "\"";
                continue;
            }
            for (const QKeySequence& key : action->shortcuts()) {
                const QString text = Squeezed(key.toString(QKeySequence::PortableText));
                EXPECT_TRUE(row->second.contains(text))
                    << GetParam().name << ": the row of \"" << command.toStdString()
                    << "\" does not name its key " << text.toStdString();
            }
        }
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

// A guide that names a version of the program (its title, its heading, its
// text) names the one --version prints.
TEST_P(HelpGuides, NameNoVersionButTheProgramsOwn) {
    const QRegularExpression named(QStringLiteral("Quendrel\\s+v?(\\d+(\\.\\d+)+)"));
    for (auto match = named.globalMatch(guide().text); match.hasNext();) {
        const QString version = match.next().captured(1);
        EXPECT_EQ(version.toStdString(), kVersion)
            << GetParam().name << " names Quendrel " << version.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishRussianPolish, HelpGuides,
                         ::testing::Values(GuideFile{"HlpArtEn.html", "en"},
                                           GuideFile{"HlpArtRu.html", "ru"},
                                           GuideFile{"HlpArtPl.html", "pl"}));

}  // namespace
}  // namespace quendrel::testing
