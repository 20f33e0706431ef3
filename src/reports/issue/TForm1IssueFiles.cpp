/*
 * Prepares what the collection release program takes in: the contents list, the parameter file
 * with its small INI file, and the exported tables under the short names the program opens. The
 * three jobs do not call one another; they share the form's state for the base, the paths and the
 * region. Each answers false after a message box has been shown, so a caller has only to stop. The
 * layout of the two text files must agree with ReadOglavl and ReadInfo, which read them back.
 */
#include "reports/issue/TForm1IssueFiles.h"

#include "reports/issue/IssueTables.h"

#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1TableNames.h"
#include "reports/collections/ReleaseFiles.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

void TForm1IssueFiles::cannotWrite(const QString& path) const
{
    ui::messageBox(QStringLiteral("Ошибка при записи в файл: ") + path, PartOf<MainWindowState>(m_form).ProgramTitle,
                   ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// Each ID is looked up first as a contents node and then as a book; one that is neither is passed
// over without a line. The text is gathered in memory and written in one piece at the end.
bool TForm1IssueFiles::WriteOglavl(const std::vector<RV>& entries, const QString& path, bool skipFirst)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        cannotWrite(path);
        return false;
    }
    std::optional<ContentsTables> opened = openContentsTables(state.Base);
    if (!opened)
        return false;
    auto& [tables, books, positions] = *opened;
    QByteArray out;
    const auto line = [&out](const QString& text) { out += CodePage::toAnsi(text) + "\r\n"; };
    line(QStringLiteral("; @ - разрыв при печати для тех. частей"));
    line(QStringLiteral("; # - разрыв при печати"));
    const QByteArray rost = state.RowLetterFirst;
    TForm1KodNormativa kody(m_form);
    try {
        for (size_t e = 0; e < entries.size(); ++e) {
            const QByteArray& id = entries[e].ID;
            QString kind, name, print;
            const bool node = tables->FindKey({id, rost});
            if (node) {
                print = oemText(*tables, "PRINT").trimmed();
                // PRINT "1" puts the break before the entry and "2" after its line, while a
                // positive PRINT_TT adds "@" with its number. An entry with PRINT 1 and PRINT_TT 3
                // is preceded by "#" and "@ 3".
                if (print == u"1")
                    line(QStringLiteral("#"));
                const int tt = leadingNumber(oemText(*tables, "PRINT_TT"));
                if (tt > 0)
                    line(QStringLiteral("@ %1").arg(tt));
                kind = oemText(*tables, "VID").trimmed();
                name = TForm1TableNames::ReadLongNaimById(*tables, id).trimmed();
            } else {
                // The first character of the ID and the next three make the two parts of the book
                // key: "A012" is looked up as "A" and "012". Print settings are read from nodes
                // only, so a book gets no break lines.
                if (id.isEmpty() || !books->FindKey({id.left(1), id.mid(1, 3)}))
                    continue;
                kind = QStringLiteral("S");
                name = bookName(*books);
            }
            // Drops the first entry unless it is a table. Its positions must go with it, as "N"
            // lines with no entry above them are refused by ReadOglavl. Break lines already added
            // stay and so pass to the next entry.
            if (e == 0 && skipFirst && !kind.startsWith(u'T'))
                continue;
            line(kind + u' ' + name);
            if (node && print == u"2")
                line(QStringLiteral("#"));
            // The positions bound to the entry, in key order.
            std::vector<PositionKey> keys;
            // The same key as lower and upper bound limits the walk to the positions of this one
            // entry.
            positions->SetRange({id, rost}, {id, rost});
            for (positions->First(); !positions->Eof(); positions->Next())
                keys.emplace_back(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                                  positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes());
            // Positions with equal keys keep the order in which they were read.
            std::stable_sort(keys.begin(), keys.end(),
                             [](const PositionKey& a, const PositionKey& b) { return a.Stored() < b.Stored(); });
            for (const PositionKey& key : keys)
                line(QStringLiteral("N ") + kody.MakeKodNormativa(key));
        }
    } catch (const dbf::DbfError& e) {
        ui::messageBox(QString::fromUtf8(e.what()), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error, 1,
                       true);
        return false;
    }
    // QFile buffers its output, so a full disk may show only at the flush; without that test a cut
    // file would pass as written.
    if (file.write(out) != out.size() || !file.flush()) {
        cannotWrite(path);
        return false;
    }
    return true;
}

QString TForm1IssueFiles::VersionItem(bool filter, const QString& versions)
{
    if (!filter)
        return QStringLiteral("0");
    // The item is the number of versions, a blank and the list: "1.1 2.0" gives "2 1.1 2.0". The
    // number stops at 9999, though the list itself is not shortened. With the filter on and a
    // blank list the number is 0, as it is with the filter off.
    const QString list = versions.trimmed();
    const QStringList words = list.split(QRegularExpression(QStringLiteral("[ \\t\\n]+")), Qt::SkipEmptyParts);
    return QString::number(std::min<qsizetype>(words.size(), 9999)) + u' ' + list;
}

bool TForm1IssueFiles::WriteInfoForB8(const QString& folder, const InfoParams& p)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const RegionState::sRayon& region = PartOf<RegionState>(m_form).CurRayon;
    const QString dir = folder.endsWith(u'/') ? folder : folder + u'/';
    const QString path = dir + QString::fromLatin1(nsPrintSbor::InfoFileName);
    const QString nbIni = state.Base.BaseFile(u"nb.ini").str();
    // The same starting values as the defaults of c4 and x40 in Info.
    bool c4 = true, x40 = false;
    WIniFile ini;
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("C4"), c4);
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("X40"), x40);
    // The first character of the code is the collection's type, written as item 9; the number runs
    // from there to the first hyphen, so "A12-3" gives "A" and "12".
    QString number = p.kod.mid(1);
    if (number.contains(u'-'))
        number = number.left(number.indexOf(u'-'));
    const QString flag[] = {QStringLiteral("0"), QStringLiteral("1")};
    // Headings and their order must equal InfoHeadings, or ReadInfo refuses the file. Items 16 to
    // 18 are fixed here. The "%f" of item 13 prints six decimals with a point in every locale: 2.5
    // becomes "2.500000".
    const std::pair<const char*, QString> items[] = {
        {"1. Путь к SM_R", state.SmrDir},
        {"2. Путь к SM_D", state.Install.PathDop},
        {"3. Путь к НБ", state.Install.PathNB},
        {"4. Тип НБ", state.Install.TipNB},
        {"5. Rayon", region.RAYON},
        {"6. Rayon_X", region.RAYON_X},
        {"7. Poyas", region.POYAS},
        {"8. Вариант расчета стоимости механизаторов из файла <nb.ini>", flag[c4]},
        {"9. Тип сборника", p.kod.left(1)},
        {"10. Номер сборника", number},
        {"11. Вариант формы выпуска (0-калькулирование расценки с ресурсами, 1-единичные расценки)",
         QString::number(p.variant)},
        {"12. Процент на прочие, вспомогательные ресурсы (0-по ресурсной части расценки, 1-по единому показателю "
         "для сборника на монтаж оборудования)",
         QString::number(p.percentBasis)},
        {"13. Значение процента", QString::asprintf("%f", double(p.percent))},
        {"14. Интервалы таблицы <Начало>", p.tablStart.trimmed()},
        {"15. Интервалы таблицы <Конец>", p.tablEnd.trimmed()},
        {"16. Количество строк по странице", QStringLiteral("57")},
        {"17. Количество позиций на ширину листа", QStringLiteral("137")},
        {"18. Номер начальной страницы", QStringLiteral("1")},
        {"19. Расчет стоимости маш.-часа по Х40 из файла <nb.ini>", flag[x40]},
        {"20. Фильтровать по номерам версий:", QString()},
        {"21. Добавлять двоеточие между общей частью наименования и окончанием:", flag[p.colon]},
        {"22. Выводить дефис при отсутствии цены ресурса:", flag[p.hyphen]},
    };
    QByteArray out;
    for (const auto& [heading, value] : items) {
        // A null value marks item 20, whose text comes from VersionItem. The heading is tested as
        // well, because another item, such as an unset region field, may be null too and must
        // still give an empty line, not the version list.
        out += CodePage::toOem(QString::fromUtf8(heading)) + "\r\n";
        // The version list goes as typed, unconverted.
        out += (value.isNull() && QByteArrayView(heading).startsWith("20.")
                    ? CodePage::toAnsi(VersionItem(p.versionFilter, p.versions))
                    : CodePage::toOem(value)) +
               "\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() || !file.flush()) {
        cannotWrite(path);
        return false;
    }
    file.close();
    // Written once the parameter file is complete. Run looks up Name under Sbornik for the title
    // row of the workbook.
    const QString iniPath = dir + QString::fromLatin1(nsPrintSbor::InfoIniFileName);
    ini.WriteString(iniPath, QStringLiteral("Sbornik"), QStringLiteral("Name"), p.name);
    ini.WriteString(iniPath, QStringLiteral("Sbornik"), QStringLiteral("Number"), number);
    return true;
}

bool TForm1IssueFiles::RenameTablesForB8(const QString& folder)
{
    // QDir takes an empty path as the current directory, so without this return the tables lying
    // there would be renamed.
    if (folder.isEmpty())
        return true;
    QDir dir(folder);
    // The filter ignores case, so "S.DBF" is listed too. Sorting by name makes the clash reported
    // the same from run to run.
    const QStringList tables = dir.entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name);
    // The short name: the first letter in lower case, as the work-composition
    // job and the program open them ("s.dbf").
    const auto shortOf = [](const QString& table) { return table.left(1).toLower() + QStringLiteral(".dbf"); };
    QMap<QString, QString> byShort; // the short name and the table taking it
    QString clash;
    for (const QString& table : tables) {
        // The export's contents tables keep their names.
        if (KeepsItsName(table))
            continue;
        const QString shortName = shortOf(table);
        // "Sost.dbf" and "sum.dbf" would both become "s.dbf". The search ends at the first such
        // pair and comes before any rename, so a refused folder keeps its names.
        if (byShort.contains(shortName)) {
            clash = byShort.value(shortName) + QStringLiteral(", ") + table;
            break;
        }
        byShort.insert(shortName, table);
    }
    if (!clash.isEmpty()) {
        ui::messageBox(QStringLiteral("Таблицы с одной первой буквой имени не могут быть переданы программе выпуска "
                                      "сборников: ") +
                           clash,
                       PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // A table already under its short name is passed over, so a folder handled once can go through
    // again.
    for (auto it = byShort.cbegin(); it != byShort.cend(); ++it)
        if (it.value() != it.key() && !dir.rename(it.value(), it.key())) {
            cannotWrite(dir.filePath(it.key()));
            return false;
        }
    return true;
}

bool TForm1IssueFiles::KeepsItsName(const QString& table)
{
    // Both names begin with "c" and would claim "c.dbf" together, so without this exception an
    // export holding the two would be refused as a clash.
    return table.compare(u"co.dbf", Qt::CaseInsensitive) == 0 || table.compare(u"cnt.dbf", Qt::CaseInsensitive) == 0;
}
