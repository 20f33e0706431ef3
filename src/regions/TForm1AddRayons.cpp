/*
 * Turns the regions typed in the dialog into pairs of source region and new code, and adds them in
 * one RunRayonChange call: the rayon.dbf rows, then the new price fields, then the transport
 * calculations if the user wants them. AddNewRayon does not call CheckRows, so its rows must have
 * passed it already. Rows and pairs keep the same order and length, because AppendRayonRows reads
 * both by one index.
 */
#include "regions/TForm1AddRayons.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "regions/RegionsDialogPort.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// A missing column counts as width 0, so CheckRows refuses every value meant for it: "12" is 2
// characters, over 0.
int widthOf(const dbf::Header& h, QByteArrayView name)
{
    const int i = h.indexOf(name);
    return i < 0 ? 0 : h.fields[i].width;
}

// `code` must come trimmed, as only the list's side is trimmed here. The pointer is into the list
// itself and lasts only while the list is unchanged.
const RegionState::sRayon* regionOf(const std::vector<RegionState::sRayon>& list, const QString& code)
{
    for (const RegionState::sRayon& r : list)
        if (r.RAYON.trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace

QString TForm1AddRayons::CheckRows(const QList<stRayon>& rows, CloneMode mode) const
{
    RegionState& regions = PartOf<RegionState>(m_form);
    // Each check goes over all the rows before the next begins, so an empty cell in the last row
    // is reported ahead of a code repeated in the first ones.
    for (const stRayon& r : rows)
        if (r.rayon.trimmed().isEmpty() || r.kodRayon.trimmed().isEmpty() || r.naim.trimmed().isEmpty() ||
            (mode == CloneMode::Copy && r.srcRayon.trimmed().isEmpty()))
            return QStringLiteral("Остались незаполненные ячейки!");
    QSet<QString> codes;
    for (const stRayon& r : rows) {
        // Folded to lower case, so "ab" and "AB " count as the same code.
        const QString code = r.rayon.trimmed().toLower();
        if (codes.contains(code))
            return QStringLiteral("Введены одиаковые коды районов!");
        codes.insert(code);
    }
    const dbf::Header h = dbf::readHeader(PartOf<MainWindowState>(m_form).Base.File(schema::TableId::Rayon).str());
    const int rayonWidth = widthOf(h, "RAYON");
    const int kodWidth = widthOf(h, "KOD_RAYON");
    // The pattern holds small letters only, which is why the code is lowered before the match.
    static const QRegularExpression cyrillic(QStringLiteral("[а-я]"));
    const auto tooLong = [](const char* column, int width) {
        return QStringLiteral("Длина значения столбца \"%1\" превышает %2").arg(QLatin1String(column)).arg(width);
    };
    for (const stRayon& r : rows) {
        if (r.rayon.trimmed().size() > rayonWidth)
            return tooLong("Rayon", rayonWidth);
        if (r.rayon.trimmed().toLower().contains(cyrillic))
            return QStringLiteral("В значениях столбца \"Rayon\" не должно быть русских букв!");
        if (r.kodRayon.trimmed().size() > kodWidth)
            return tooLong("KodRayon", kodWidth);
        if (r.srcRayon.trimmed().size() > rayonWidth)
            return tooLong("Клон. район", rayonWidth);
    }
    for (const stRayon& r : rows) {
        const QString code = r.rayon.trimmed();
        // The new code will serve as RAYON, RAYON_X and POYAS at once, so it must differ from all
        // three names of every existing region.
        for (const RegionState::sRayon& e : regions.RayonList)
            for (const QString& taken : {e.RAYON, e.RAYON_X, e.POYAS})
                if (taken.trimmed().compare(code, Qt::CaseInsensitive) == 0)
                    return QStringLiteral("Район %1 уже существует!").arg(code.toLower());
        // A trial region with the names the new one will get, to test its field names before
        // anything is written.
        RegionState::sRayon n;
        n.RAYON = n.RAYON_X = n.POYAS = code;
        if (const QString e = prices::RayonFieldNameError(n); !e.isEmpty())
            return e;
    }
    if (mode == CloneMode::Copy)
        for (const stRayon& r : rows)
            if (!regionOf(regions.RayonList, r.srcRayon.trimmed()))
                return QStringLiteral("Базовый район %1 не существует!").arg(r.srcRayon.trimmed().toLower());
    return {};
}

QList<RayonPair> TForm1AddRayons::Pairs(const QList<stRayon>& rows, CloneMode mode) const
{
    RegionState& regions = PartOf<RegionState>(m_form);
    QList<RayonPair> pairs;
    for (const stRayon& r : rows) {
        const RegionState::sRayon* source =
            mode == CloneMode::Copy ? regionOf(regions.RayonList, r.srcRayon.trimmed()) : &regions.CurRayon;
        // An unknown source falls back to the current region. After CheckRows this cannot happen
        // in mode Copy while the region list stays the same, as it refuses a source not in the
        // list.
        pairs.append({source ? *source : regions.CurRayon, r.rayon.trimmed()});
    }
    return pairs;
}

void TForm1AddRayons::AppendRayonCopy(dbf::Table& t, const QString& source, const QString& code,
                                      const std::function<void(dbf::Table&)>& set)
{
    // The source row is read out before Append, which moves the table to the new row. If no row
    // matches, the list stays empty and the new row holds just the code and what `set` writes.
    QList<QByteArray> texts;
    // This match is case-sensitive, unlike regionOf; AppendRayonRows therefore passes the RAYON of
    // the region found, not the text the user typed.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(u"RAYON").AsText().trimmed() == source.trimmed()) {
            for (int f = 0; f < t.FieldCount(); ++f)
                texts << t.Fields(f)->AsString();
            break;
        }
    t.Append();
    for (int f = 0; f < texts.size(); ++f)
        t.Fields(f)->SetAsString(texts[f]);
    // Comes after the copy, which has just put the source's own codes into these fields. A field
    // the table lacks is skipped.
    for (const char* name : {"RAYON", "RAYON_X", "POYAS", "RAYON_S"})
        if (dbf::Field* field = t.FindField(QLatin1StringView(name)))
            field->SetAsText(code);
    set(t);
    t.Post();
}

void TForm1AddRayons::AppendRayonRows(const QString& rayonPath, const QList<stRayon>& rows,
                                      const QList<RayonPair>& pairs)
{
    dbf::Table t;
    const QFileInfo file(rayonPath);
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    for (int i = 0; i < rows.size(); ++i) {
        const QString kod = rows[i].kodRayon.trimmed();
        AppendRayonCopy(t, pairs[i].source.RAYON, rows[i].rayon.trimmed(), [&](dbf::Table& row) {
            const auto set = [&](const char* name, const QString& text, dbf::TextCodec codec = dbf::TextCodec::Oem) {
                if (dbf::Field* field = row.FindField(QLatin1StringView(name)))
                    field->SetAsText(text, codec);
            };
            set("KOD_RAYON", kod);
            // The name goes into NAIM_W as ANSI text where the table has that column, and into
            // NAIM as OEM text otherwise.
            if (row.FindField(u"NAIM_W"))
                set("NAIM_W", rows[i].naim.trimmed(), dbf::TextCodec::Ansi);
            else
                set("NAIM", rows[i].naim.trimmed());
            set("SRC_RAYON", kod);
            set("RAYON_BASE", QString());
        });
    }
    t.Close();
}

bool TForm1AddRayons::AddNewRayon(const QList<stRayon>& rows, CloneMode mode) const
{
    const TForm1CloneRayons clone(m_form);
    const QList<RayonPair> pairs = Pairs(rows, mode);
    // The field check and the question both come before RunRayonChange, so a refusal leaves
    // nothing to put back.
    if (!clone.CheckRayonFieldCount(pairs))
        return false;
    const bool calcs = clone.AskCloneTrCalc();
    const QString rayonPath = PartOf<MainWindowState>(m_form).Base.File(schema::TableId::Rayon).str();
    const QString ktr = clone.TrCalcFile();
    return clone.RunRayonChange(mode == CloneMode::Copy
                                    ? QStringLiteral("Добавление нового района с копированием значений из выбранного")
                                    : QStringLiteral("Добавление нового района"),
                                [&] {
                                    AppendRayonRows(rayonPath, rows, pairs);
                                    clone.AddRayonFields(pairs, mode);
                                    if (calcs)
                                        TForm1CloneRayons::CloneTrCalcForRayons(ktr, rayonPath, pairs);
                                });
}

void TForm1AddRayons::AddNewRayonItem1Click(RegionsDialogPort& dialogs, CloneMode mode) const
{
    // Declared outside the loop, so the dialog comes back with what the user typed when the field
    // check fails. The loop ends after one AddNewRayon whatever it returns; that method repeats
    // the field check for callers who come to it directly.
    QList<stRayon> rows;
    while (dialogs.runAddNewRayonDialog(mode, rows))
        if (TForm1CloneRayons(m_form).CheckRayonFieldCount(Pairs(rows, mode))) {
            AddNewRayon(rows, mode);
            return;
        }
}
