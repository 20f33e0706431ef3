/*
 * Matches the rows of two tables by key and writes a numbered protocol of the fields that differ.
 * Compare checks both files and the fields first, then maps the second file's keys to record
 * numbers, sorts the first file's keys and visits the pairs by bookmark. The result starts as
 * Failed and becomes Done only after the protocol is flushed, so an early return needs to set
 * nothing unless it is a cancel.
 */
#include "tabletools/TCompareFields.h"

#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TViewDbfFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <unordered_map>

const QString TCompareFields::kCaption = QStringLiteral("Сравнение значений полей");

namespace {

const char* const kKey[] = {"TIP", "SBOR", "TABL", "POZ"};

// Fills up with blanks and never shortens a longer text.
QByteArray pad(const QByteArray& text, int width)
{
    return text.size() >= width ? text : text + QByteArray(width - text.size(), ' ');
}

// Joins the parts at fixed widths 1, 3, 3 and 3, with ROST as an eleventh character. Without the
// padding TABL "1" with POZ "12" would read the same as TABL "11" with POZ "2". Compare cuts the
// key at these same offsets to get the norm's code.
QByteArray keyOf(dbf::Table& t, bool rost)
{
    QByteArray key = pad(t.FieldByName("TIP").AsString(), 1) + pad(t.FieldByName("SBOR").AsString(), 3) +
                     pad(t.FieldByName("TABL").AsString(), 3) + pad(t.FieldByName("POZ").AsString(), 3);
    if (rost)
        key += pad(t.FieldByName("ROST").AsString(), 1);
    return key;
}

// Expects the name in upper case. ROST counts as key only when both files have it, the same
// condition under which it enters the joined key.
bool isKeyField(const QString& name, bool rost)
{
    for (const char* k : kKey) {
        if (name == QLatin1String(k))
            return true;
    }
    return rost && name == u"ROST";
}

// Lets std::unordered_map use Qt's hash for QByteArray.
struct HashBytes {
    size_t operator()(const QByteArray& b) const { return qHash(b); }
};

} // namespace

// A file that cannot be opened as a table counts as having no key, and no message is shown.
bool TCompareFields::HasPositionKey(const QString& path)
{
    dbf::Table t;
    t.SetTableName(path);
    try {
        t.Open();
    } catch (const dbf::DbfError&) {
        return false;
    }
    const bool has = TViewDbfFile::HasPositionKey(t.FieldDefs());
    t.Close();
    return has;
}

CompareFieldsResult TCompareFields::Compare(const CompareFieldsRequest& request, ui::Feedback& progress) const
{
    CompareFieldsResult result;
    const auto warn = [](const QString& text) {
        ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    };
    dbf::Table first, second;
    try {
        for (auto [t, path] : {std::pair{&first, request.first}, std::pair{&second, request.second}}) {
            t->SetTableName(path);
            t->Open();
            if (!TViewDbfFile::HasPositionKey(t->FieldDefs())) {
                warn(QStringLiteral("В файле ") + path + QStringLiteral(" нет комбинации полей TIP, SBOR, TABL, POZ!"));
                return result;
            }
        }
        // A chosen field that is absent from its file ends the run as Failed without a box.
        if (!request.allFields && (!first.FindField(request.firstField) || !second.FindField(request.secondField)))
            return result;
    } catch (const dbf::DbfError& e) {
        warn(e.Message());
        return result;
    }
    // ROST has to be in both files: a key of 11 characters on one side would never equal one of 10
    // on the other.
    const bool rost = first.FindField("ROST") && second.FindField("ROST");

    // The fields compared: the chosen pair, or every field of the first file
    // the second has too, the key aside.
    QList<std::pair<QString, QString>> fields;
    if (request.allFields) {
        for (const dbf::FieldDef& f : first.FieldDefs()) {
            const QString name = f.name.toUpper();
            // Names are matched in upper case and the first file sets the order, which is also the
            // order of the lines within a row.
            if (!isKeyField(name, rost) && second.FindField(name))
                fields << std::pair{name, name};
        }
        result.comparedFields = int(fields.size());
    } else {
        fields << std::pair{request.firstField, request.secondField};
    }

    const QString protocolPath = PartOf<MainWindowState>(m_form).ProtocolFile();
    QDir().mkpath(QFileInfo(protocolPath).path());
    QFile::remove(protocolPath);
    QFile protocol(protocolPath);
    if (!protocol.open(QIODevice::WriteOnly)) {
        warn(QStringLiteral("Не удалось создать файл протокола: ") + protocolPath);
        return result;
    }
    const auto line = [&protocol](const QString& text) { protocol.write(CodePage::toAnsi(text) + "\r\n"); };
    line(QStringLiteral("Протокол сравнения значений полей файлов: ") + request.first + QStringLiteral(" и ") +
         request.second + u'.');
    line(QString());
    const qint64 firstCount = first.RecordCount();
    const qint64 secondCount = second.RecordCount();
    if (firstCount != secondCount) {
        result.countsDiffer = true;
        line(QStringLiteral("0: У первого и второго файлов разное количество записей: %1 и %2")
                 .arg(firstCount)
                 .arg(secondCount));
    }

    std::unordered_map<QByteArray, quint32, HashBytes> partners;
    // emplace keeps the first record of a repeated key, so every row of the first file with that
    // key is compared with this one record.
    for (second.First(); !second.Eof(); second.Next())
        partners.emplace(keyOf(second, rost), second.RecNo());
    std::vector<std::pair<QByteArray, quint32>> rows;
    rows.reserve(size_t(firstCount));
    for (first.First(); !first.Eof(); first.Next())
        rows.emplace_back(keyOf(first, rost), first.RecNo());
    // The stable sort leaves rows of equal key in the order the first pass met them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const TForm1KodNormativa codes(m_form);
    progress.setRange(qint64(rows.size()));
    ui::PercentPoll poll(progress, qint64(rows.size()));
    try {
        for (size_t k = 0; k < rows.size(); ++k) {
            // A cancel returns before the final flush check; lines already written stay in the
            // protocol.
            if (!poll.Continue(qint64(k))) {
                result.end = CompareFieldsResult::End::Cancelled;
                return result;
            }
            const auto partner = partners.find(rows[k].first);
            // A row of the first file without a partner gives no line and does not count as a
            // difference.
            if (partner == partners.end())
                continue;
            // The list holds only keys and record numbers, so both tables are moved to the pair
            // before their fields are read.
            first.GotoBookmark(dbf::Bookmark{rows[k].second});
            second.GotoBookmark(dbf::Bookmark{partner->second});
            QString code;
            for (const auto& [mine, theirs] : fields) {
                if (first.FieldByName(mine).AsString() == second.FieldByName(theirs).AsString())
                    continue;
                // The printable code is made at the row's first difference and reused for its
                // other fields; rows that agree never need it.
                if (code.isEmpty()) {
                    const QByteArray key = rows[k].first;
                    code =
                        codes.MakeKodNormativa(PositionKey(key.mid(0, 1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)))
                            .trimmed();
                }
                // The number runs over the whole protocol, not per row: two differing fields in
                // the first row and one in the next give 1, 2 and 3.
                ++result.differences;
                line(QStringLiteral("%1: Код %2 имеет отличие в поле %3").arg(result.differences).arg(code, theirs));
            }
        }
    } catch (const dbf::DbfError& e) {
        warn(e.Message());
        return result;
    }
    // Writes are not checked one by one, so an error in any of them shows up here and keeps the
    // run from ending as Done.
    if (!protocol.flush() || protocol.error() != QFileDevice::NoError) {
        warn(QStringLiteral("Не удалось записать файл протокола: ") + protocolPath);
        return result;
    }
    result.end = CompareFieldsResult::End::Done;
    return result;
}

// Meant for a run without differences, which it does not check itself. With all fields chosen but
// none in common beside the key, the text stops after "Совпало 0 полей.", since nothing was
// compared.
QString TCompareFields::DoneMessage(const CompareFieldsRequest& request, const CompareFieldsResult& result)
{
    if (!request.allFields)
        return QStringLiteral("Сравнение полей закончено. Различий не обнаружено.");
    QString text = QStringLiteral("Сравнение полей закончено. Совпало %1 полей.").arg(result.comparedFields);
    if (result.comparedFields > 0)
        text += QStringLiteral(" Различий не обнаружено.");
    return text;
}
