/*
 * Asks for confirmation, then writes one value into the chosen fields of every record of a table.
 * The text is encoded once, as OEM or ANSI bytes, and the filling runs as a callback of
 * WriteDbfFile; setField fits the bytes to each field's type.
 */
#include "tabletools/TFillFields.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/WriteDbfFile.h"

const QString TFillFields::kCaption = QStringLiteral("Заполнение полей");

namespace {

// Character fields take the bytes as they are. Others need a number: "1,5" is read as 1.5, an
// empty text clears the field, and text that is no number throws.
void setField(dbf::Field& f, const QByteArray& bytes)
{
    if (f.Def().type == 'C') {
        f.SetAsString(bytes);
        return;
    }
    if (bytes.isEmpty()) {
        f.Clear();
        return;
    }
    bool ok = false;
    const double value = QString::fromLatin1(bytes).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !f.Def().isNumeric())
        throw dbf::DbfError(
            dbf::ErrorKind::InvalidState,
            QStringLiteral("Значение \"%1\" не подходит для поля %2").arg(CodePage::fromAnsi(bytes), f.FieldName()));
    f.SetAsFloat(value);
}

} // namespace

bool TFillFields::Fill(const FillFieldsRequest& request) const
{
    if (request.fields.isEmpty())
        return false;
    const QString value = request.triangles ? QStringLiteral("\"Треугольники\"") : u'"' + request.text + u'"';
    if (ui::messageBox(QStringLiteral("Заполнить значением %1 поля (%2) всех записей файла %3?")
                           .arg(value, request.fields.join(QStringLiteral(", ")), request.path),
                       kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return false;
    const QByteArray typed = request.dos ? CodePage::toOem(request.text) : CodePage::toAnsi(request.text);
    bool done = false;
    {
        const ui::BusyCursor busy;
        done = WriteDbfFile(m_form, request.path, kCaption, [&](dbf::Table& t) {
            QList<dbf::Field*> fields;
            for (const QString& name : request.fields) {
                // All fields are looked up and checked before the first Edit(), so a field refused
                // here leaves the records unchanged.
                fields << &t.FieldByName(name);
                RefuseMemoField(*fields.back());
            }
            const qint64 count = t.RecordCount();
            t.First();
            for (qint64 n = 0; n < count && !t.Eof(); ++n) {
                t.Edit();
                // The \x11 bytes fill the field's whole size; they do not read as a number, so a
                // numeric field makes setField throw.
                for (dbf::Field* f : fields)
                    setField(*f, request.triangles ? QByteArray(f->Size(), '\x11') : typed);
                t.Post();
                t.Next();
            }
        });
    }
    if (done)
        ui::messageBox(QStringLiteral("Заполнение полей закончено."), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
    return done;
}
