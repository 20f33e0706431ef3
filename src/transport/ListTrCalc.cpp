/*
 * Builds a two-column list of calculation numbers, one column from the materials and one from the
 * book, and saves it as fixed-width text. ListKtrNumbers runs the base pass first, because the
 * book pass joins a number to the row that pass made. Materials A, B and a book B, C give three
 * rows: A alone, B in both columns, C in the book column.
 */
#include "transport/ListTrCalc.h"

#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QHash>
#include <QSaveFile>

namespace transport {

int ReadKtrNumbers(const QString& path, KtrPass pass, QList<stKTR>& list)
{
    WDbfFile::TablePtr t;
    OpenBase::Options options;
    options.description = QStringLiteral("Список транспортных калькуляций");
    if (!OpenBase::OpenFile(t, path, options))
        return int(list.size());
    const dbf::Field* ktr = t->FindField(u"KTR");
    if (!ktr) {
        WDbfFile().Close(t);
        return 0;
    }
    // Rows are kept by index, not by pointer, as append may move them. Both maps are rebuilt from
    // the list, which carries the earlier pass over.
    QHash<QString, qsizetype> byBase; // the first row of a base number
    QHash<QString, bool> inBook;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list[i].base.isEmpty() && !byBase.contains(list[i].base))
            byBase.insert(list[i].base, i);
        if (!list[i].book.isEmpty())
            inBook.insert(list[i].book, true);
    }
    QString value;
    try {
        for (t->First(); !t->Eof(); t->Next()) {
            ktr->ReadText(value);
            // Leading blanks are not removed here and would count in the comparison; a value of
            // blanks alone is skipped.
            while (value.endsWith(u' '))
                value.chop(1);
            if (value.trimmed().isEmpty())
                continue;
            if (pass == KtrPass::Base) {
                if (!byBase.contains(value)) {
                    byBase.insert(value, list.size());
                    list.append({value, {}});
                }
                continue;
            }
            if (const auto it = byBase.constFind(value); it != byBase.constEnd()) {
                list[*it].book = value;
                inBook.insert(value, true);
            } else if (!inBook.contains(value)) {
                inBook.insert(value, true);
                list.append({{}, value});
            }
        }
    } catch (const dbf::DbfError&) {
        // what was read stays
    }
    // Reached after a read error too, so the table is closed either way.
    WDbfFile().Close(t);
    return int(list.size());
}

QList<stKTR> ListKtrNumbers(const QString& materialsPath, const QString& bookPath)
{
    QList<stKTR> list;
    ReadKtrNumbers(materialsPath, KtrPass::Base, list);
    ReadKtrNumbers(bookPath, KtrPass::Book, list);
    return list;
}

bool SaveKtrList(const QString& path, const QList<stKTR>& list)
{
    QByteArray text;
    // An empty list is written as one blank row.
    const QList<stKTR> rows = list.isEmpty() ? QList<stKTR>{{}} : list;
    for (const stKTR& r : rows)
        text +=
            CodePage::toAnsi(r.base.rightJustified(30) + QStringLiteral("   ") + r.book.rightJustified(30)) + "\r\n";
    // QSaveFile replaces the target on commit only, so a failed write leaves the earlier file in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(text) == text.size() && file.commit();
}

} // namespace transport
