/*
 * Fills the price files from o_poz: Run walks its main rows, changes the price file whenever TIP
 * changes, and appends a row for each key the file lacks. Open must come before Run, which takes
 * the folder and the base kind from it; SetLogFile must come before Run too, or no lines are kept.
 * Run clears the lines and the count of the run before, and writes no log itself: SaveLog is a
 * separate step for the caller once the job has succeeded.
 */
#include "regions/TAddRecordToZ.h"

#include "basefiles/TForm1Normativ.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QFile>

void TAddRecordToZ::Open(const QString& baseFolder, const QString& baseType)
{
    m_folder = baseFolder;
    // An empty type becomes '\0', which GetEmptyUnitKei treats like every kind other than 'M': it
    // reads Ei1.
    m_kind = baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1();
}

void TAddRecordToZ::SetLogFile(bool on, const QString& path)
{
    m_logFile = on ? path : QString();
}

void TAddRecordToZ::log(const QString& prefix, const QString& text)
{
    // An empty path is the off switch: SetLogFile(false, ...) clears it, and both log and SaveLog
    // then do nothing.
    if (!m_logFile.isEmpty())
        m_lines << prefix + u' ' + text;
}

void TAddRecordToZ::SaveLog() const
{
    // Leaving before the open matters, since Truncate would empty a log kept from an earlier run.
    if (m_lines.isEmpty() || m_logFile.isEmpty())
        return;
    QFile file(m_logFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const QString& line : m_lines)
        file.write(CodePage::toAnsi(line) + "\r\n");
}

QString TAddRecordToZ::GetEmptyUnitKei() const
{
    const schema::TableId id = m_kind == 'M' ? schema::TableId::Ei2 : schema::TableId::Ei1;
    const NativePath folder = NativePath::fromStored(m_folder);
    WDbfFile::TablePtr units;
    OpenBase::Options o;
    o.showError = 0;
    if (!OpenBase::OpenFile(units, folder.file(schema::table(id).place.path).str(), o))
        return {};
    // Only blankness is tested, so the bytes need no decoding whichever of the two columns is
    // read.
    dbf::Field* name = units->FindField("ED_IZ_W");
    if (!name)
        name = &units->FieldByName("ED_IZ");
    for (units->First(); !units->Eof(); units->Next())
        if (name->AsString().trimmed().isEmpty())
            return QString::fromLatin1(units->FieldByName("KEI").AsString());
    return {};
}

void TAddRecordToZ::Run()
{
    m_lines.clear();
    m_added = 0;
    const QByteArray emptyKei = GetEmptyUnitKei().toLatin1();
    const NativePath folder = NativePath::fromStored(m_folder);
    WDbfFile::TablePtr poz;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPR_IND");
    o.showError = 0;
    if (!OpenBase::OpenFile(poz, folder.file(schema::table(schema::TableId::OPoz).place.path).str(), o))
        throw dbf::DbfError(dbf::ErrorKind::NotFound, QStringLiteral("Не удалось открыть таблицу: o_poz.dbf"));
    const QByteArray main = growth::Letter(0);
    const TForm1Normativ kinds(m_form);
    const TForm1KodNormativa kody(m_form);
    WDbfFile::TablePtr prices;
    const schema::Table* layout = nullptr;
    QByteArray previous;
    QString fileName;
    bool none = true;
    for (poz->First(); !poz->Eof(); poz->Next()) {
        if (poz->FieldByName("ROST").AsString().trimmed() != main)
            continue;
        const PositionKey key{poz->FieldByName("TIP").AsString(), poz->FieldByName("SBOR").AsString(),
                              poz->FieldByName("TABL").AsString(), poz->FieldByName("POZ").AsString()};
        // `none` makes the first main row open its file even when its TIP is empty and so equals
        // the initial `previous`.
        if (none || key.tip != previous) {
            none = false;
            previous = key.tip;
            // Dropped before the lookup, so that a TIP without a price table leaves `prices` null;
            // the later rows of that TIP skip this block and stop at the null test below.
            prices.reset();
            const QByteArray kind = kinds.PriceKind(key.tip);
            const schema::Table* table = kind.size() == 1 ? schema::priceTable(kind[0]) : nullptr;
            layout = table;
            if (!table)
                continue;
            OpenBase::Options p;
            p.index = QStringLiteral("TSTP_IND");
            p.showError = 0;
            fileName = QStringLiteral("z_poz_") + QString::fromLatin1(kind) + QStringLiteral(".dbf");
            if (!OpenBase::OpenFile(prices, folder.file(table->place.path).str(), p))
                throw dbf::DbfError(dbf::ErrorKind::NotFound,
                                    QStringLiteral("Не удалось открыть таблицу: ") + fileName);
        }
        if (!prices || prices->FindKey({key.tip, key.sbor, key.tabl, key.poz}))
            continue;
        dbf::Table& t = *prices;
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i) {
            dbf::Field& f = *t.Fields(i);
            // The "_KEI" test comes first, so such a field gets the unit code even if the schema
            // counts it as packed. Other packed fields are filled with 0x11 over their whole
            // width.
            if (f.FieldName().toUpper().contains(QStringLiteral("_KEI")))
                f.SetAsString(emptyKei);
            else if (f.Def().type == 'C' && schema::isPackedPriceField(*layout, f.FieldName().toLatin1()))
                f.SetAsString(QByteArray(f.Size(), '\x11'));
        }
        // The key is set after the loop, so it replaces whatever the fill put there. It is written
        // as read from o_poz; the padded key below serves the log line only.
        t.FieldByName("TIP").SetAsString(key.tip);
        t.FieldByName("SBOR").SetAsString(key.sbor);
        t.FieldByName("TABL").SetAsString(key.tabl);
        t.FieldByName("POZ").SetAsString(key.poz);
        t.Post();
        ++m_added;
        const PositionKey padded{key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
        log(kody.MakeKodNormativa(padded).trimmed(), QStringLiteral("добавлен в таблицу ") + fileName);
    }
}
