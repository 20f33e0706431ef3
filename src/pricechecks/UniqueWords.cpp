#include "pricechecks/UniqueWords.h"

#include "basefiles/TForm1Lookups.h"
#include "core/ContinuedName.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "pricechecks/FirstNameRows.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kWordsSection = QStringLiteral("UniqueWords");
const QString kWordsFolder = QStringLiteral("Folder");

} // namespace

bool UniqueWords::Words(QStringList& words, bool& cancelled)
{
    words.clear();
    const TForm1Lookups lookups(m_form);
    QSet<QString> seen;
    return FirstNameRows::Walk(m_form, QString(), QStringLiteral("Создание списка уникальных слов. Ждите..."),
                               cancelled, [&](const PositionKey& key, dbf::Table&) {
                                   QByteArray kei;
                                   bool found = false;
                                   const QString name = lookups.GetPositionNaim(key, kei, found);
                                   QString word;
                                   for (int n = 1; WString::GetWord(name, n, word); ++n) {
                                       word = word.trimmed();
                                       if (!seen.contains(word)) {
                                           seen.insert(word);
                                           words.append(word);
                                       }
                                   }
                               });
}

UniqueWords::Outcome UniqueWords::MakeUniqueWordsItem1Click(UniqueWordsFilePort& file)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WIniFile ini;
    QString folder;
    ini.ReadString(state.IniFileName, kWordsSection, kWordsFolder, folder);
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString path = file.runSaveWords(QDir(folder).filePath(QStringLiteral("words.txt")));
    if (path.isEmpty())
        return Outcome::NotStarted;
    ini.WriteString(state.IniFileName, kWordsSection, kWordsFolder, QFileInfo(path).absolutePath());

    QStringList words;
    {
        ui::BusyCursor busy;
        bool cancelled = false;
        if (!Words(words, cancelled))
            return cancelled ? Outcome::Cancelled : Outcome::Failed;
    }
    QByteArray text;
    for (const QString& word : words)
        text += CodePage::toAnsi(word) + "\r\n";
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() || !out.flush()) {
        ui::messageBox(QStringLiteral("Не удается записать файл \"%1\": %2").arg(path, out.errorString()),
                       state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return Outcome::Failed;
    }
    return Outcome::Written;
}
