/*
 * Turns a base folder's VerRed.dbf into the rows of a chooser and the ticked rows back into a
 * selection string. The reader unpacks each edition number, marks the rows named by the incoming
 * selection and sorts them; the other function collects the marked codes, so its result can serve
 * as the next selection.
 */
#include "contents/VersionChoice.h"

#include "openbase/TForm1Editions.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

std::vector<VersionEntry> ReadVersionEntries(const TCommonDLL& dll, const QString& folder, const QString& selection)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList chosen = selection.split(separators, Qt::SkipEmptyParts);
    std::vector<std::pair<QByteArray, VersionEntry>> rows;
    // The base folder as the settings store it (Windows separators, any case).
    const QString path = NativePath::fromStored(folder).file(u"VerRed.dbf").str();
    if (!QFileInfo::exists(path))
        return {};
    try {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        const bool hasPrim = t.FindField(QStringLiteral("PRIM")) != nullptr;
        for (t.First(); !t.Eof(); t.Next()) {
            // The raw field bytes are kept beside the entry as the sort key; the unpacked code is
            // for display and matching.
            const QByteArray red = t.FieldByName("RED").AsString();
            VersionEntry e;
            // Padded or cut to exactly four characters, so that the dates line up in the list.
            e.code = TForm1Editions::UnpackFieldText(dll, red).leftJustified(4, u' ', true);
            if (e.code.trimmed().isEmpty())
                continue;
            e.text = e.code + QStringLiteral("  ") + TForm1Editions::DateText(t.FieldByName("DATE").Bytes());
            if (hasPrim)
                e.text += QStringLiteral("  ") + CodePage::fromOem(t.FieldByName("PRIM").Bytes()).trimmed();
            e.checked = chosen.contains(e.code.trimmed());
            rows.emplace_back(red, e);
        }
    } catch (const std::exception&) {
        // An error midway drops the rows read before it too: the list is whole or empty.
        return {};
    }
    // Rows with equal RED bytes keep the order in which the table gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<VersionEntry> out;
    for (auto& [red, e] : rows)
        out.push_back(std::move(e));
    return out;
}

QString CheckedVersions(const std::vector<VersionEntry>& entries)
{
    QStringList codes;
    for (const VersionEntry& e : entries) {
        if (e.checked)
            codes << e.code.left(4).trimmed();
    }
    return codes.join(u' ');
}
