/*
 * Copies one field's values between two tables by matching rows on a fixed-width key built from
 * TIP, SBOR, TABL and POZ, with ROST added where the target has it. Copy first reads the whole
 * source into memory and closes it, then asks, and goes to the target only after a Yes. Inside the
 * WriteDbfFile callback it indexes the target's rows by key, then goes through the remembered
 * source rows and writes each match by record number. Errors found in the target leave the
 * callback as exceptions.
 */
#include "tabletools/TCopyFieldsTwoFiles.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TViewDbfFile.h"
#include "tabletools/WriteDbfFile.h"

#include <cmath>
#include <unordered_map>
#include <vector>

const QString TCopyFieldsTwoFiles::kCaption = QStringLiteral("Копирование значений полей из одного файла в другой");

namespace {

// Pads on the right and does not cut: a text longer than the width comes back whole.
QByteArray padTo(const QByteArray& text, int width)
{
    return text.size() >= width ? text : text + QByteArray(width - text.size(), ' ');
}

// SetDlina: exactly the width, cut or filled with blanks; width 0 leaves it.
QByteArray setDlina(const QByteArray& text, int width)
{
    if (width <= 0)
        return text;
    return text.size() >= width ? text.left(width) : padTo(text, width);
}

QByteArray positionKey(dbf::Table& t)
{
    // The padding keeps the parts in fixed columns: SBOR "1" with TABL "23" gives "1  23 ", SBOR
    // "12" with TABL "3" gives "12 3  ". Joined bare, both would read "123" and match each other's
    // rows.
    return padTo(t.FieldByName("TIP").AsString(), 1) + padTo(t.FieldByName("SBOR").AsString(), 3) +
           padTo(t.FieldByName("TABL").AsString(), 3) + padTo(t.FieldByName("POZ").AsString(), 3);
}

struct KeyHash {
    size_t operator()(const QByteArray& b) const { return qHash(b); }
};

void setTargetText(dbf::Field& f, const QByteArray& bytes)
{
    if (f.Def().type == 'C') {
        f.SetAsString(bytes);
        return;
    }
    const QByteArray text = bytes.trimmed();
    if (text.isEmpty()) {
        f.Clear();
        return;
    }
    bool ok = false;
    const double value = QString::fromLatin1(text).replace(u',', u'.').toDouble(&ok);
    // A field that is neither character nor numeric takes only a blank here, even when the text
    // parses as a number. The throw passes through the WriteDbfFile callback and ends the copy.
    if (!ok || !f.Def().isNumeric())
        throw dbf::DbfError(
            dbf::ErrorKind::InvalidState,
            QStringLiteral("Значение \"%1\" не подходит для поля %2").arg(CodePage::fromOem(text), f.FieldName()));
    f.SetAsFloat(value);
}

} // namespace

// Copies the leading number into a buffer with "." as separator and stops at the first other
// character or second separator: "-0,00x" becomes "-0.00" and is zero, "1.2.3" becomes "1.2" and
// is not, "abc" has no digits and is zero.
bool TCopyFieldsTwoFiles::IsZero(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == '-' || t[end] == '+'))
        ++end;
    bool digits = false;
    bool point = false;
    QByteArray number = t.left(end);
    for (; end < t.size(); ++end) {
        const char c = t[end];
        if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!digits)
        return true;
    return std::fabs(number.toDouble()) < 1e-8;
}

bool TCopyFieldsTwoFiles::Copy(const CopyFieldsTwoFilesRequest& request) const
{
    if (request.sourceField.isEmpty() || request.targetFields.isEmpty())
        return false;
    const auto warn = [](const QString& text) {
        ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    };
    // The source's rows: key, growth letter and value, in record order.
    struct SourceRow {
        QByteArray key;
        QByteArray rost;
        QByteArray value;
    };
    std::vector<SourceRow> rows;
    bool sourceRost = false;
    try {
        dbf::Table source;
        source.SetTableName(request.source);
        source.Open();
        if (!TViewDbfFile::HasPositionKey(source.FieldDefs()) || !source.FindField(request.sourceField)) {
            warn(QStringLiteral("В файле ") + request.source +
                 QStringLiteral(" нет комбинации полей TIP, SBOR, TABL, POZ!"));
            return false;
        }
        sourceRost = source.FindField("ROST") != nullptr;
        const dbf::Field& field = source.FieldByName(request.sourceField);
        for (source.First(); !source.Eof(); source.Next())
            rows.push_back({positionKey(source),
                            sourceRost ? padTo(source.FieldByName("ROST").AsString(), 1) : QByteArray(),
                            setDlina(field.AsString(), field.Size())});
        source.Close();
    } catch (const dbf::DbfError& e) {
        warn(e.Message());
        return false;
    }
    if (ui::messageBox(QStringLiteral("Копировать значения поля %1 файла %2 в поля (%3) файла %4?")
                           .arg(request.sourceField, request.source, request.targetFields.join(QStringLiteral(", ")),
                                request.target),
                       kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return false;
    const QByteArray baseLetter = CodePage::toOem(u"А");
    bool done = false;
    {
        const ui::BusyCursor busy;
        done = WriteDbfFile(m_form, request.target, kCaption, [&](dbf::Table& t) {
            if (!TViewDbfFile::HasPositionKey(t.FieldDefs()))
                throw dbf::DbfError(dbf::ErrorKind::NotFound,
                                    QStringLiteral("В файле ") + request.target +
                                        QStringLiteral(" нет комбинации полей TIP, SBOR, TABL, POZ!"));
            QList<dbf::Field*> fields;
            for (const QString& name : request.targetFields) {
                fields << &t.FieldByName(name);
                RefuseMemoField(*fields.back());
            }
            const bool targetRost = t.FindField("ROST") != nullptr;
            // The index is complete before the first write, so matching goes by the keys as they
            // stood even if a ticked field is itself part of the key. emplace ignores a key
            // already present, which keeps the earliest record.
            std::unordered_map<QByteArray, quint32, KeyHash> found;
            for (t.First(); !t.Eof(); t.Next()) {
                QByteArray key = positionKey(t);
                if (targetRost)
                    key += padTo(t.FieldByName("ROST").AsString(), 1);
                found.emplace(key, t.RecNo());
            }
            const auto write = [&](quint32 recNo, const QByteArray& value) {
                t.GotoBookmark(dbf::Bookmark{recNo});
                t.Edit();
                for (dbf::Field* f : fields) {
                    const QByteArray text = setDlina(value, f->Size());
                    // Text without a leading number counts as zero, so without overwrite a field
                    // holding a word is still replaced.
                    if (request.overwrite || IsZero(setDlina(f->AsString(), f->Size())))
                        setTargetText(*f, text);
                }
                t.Post();
            };
            // Source rows sharing a key write the same target row in turn: with overwrite the last
            // value stays, without it the first that reads as non-zero once stored.
            for (const SourceRow& r : rows) {
                if (sourceRost && targetRost) {
                    if (const auto it = found.find(r.key + r.rost); it != found.end())
                        write(it->second, r.value);
                } else if (sourceRost) {
                    if (r.rost != baseLetter)
                        continue;
                    if (const auto it = found.find(r.key); it != found.end())
                        write(it->second, r.value);
                } else if (targetRost) {
                    // The cast keeps the letter positive where char is signed, and the int counter
                    // can pass 255 and end the loop. With target rows "А", "Б" and "Г" the first
                    // two are written and the missing "В" stops the run.
                    for (int letter = static_cast<unsigned char>(baseLetter.at(0)); letter <= 255; ++letter) {
                        const auto it = found.find(r.key + QByteArray(1, char(letter)));
                        if (it == found.end())
                            break;
                        write(it->second, r.value);
                    }
                } else if (const auto it = found.find(r.key); it != found.end()) {
                    write(it->second, r.value);
                }
            }
        });
    }
    if (done)
        ui::messageBox(QStringLiteral("Копирование полей закончено."), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
    return done;
}
