#include "regions/TForm1AddRayons.h"

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

int widthOf(const dbf::Header& h, QByteArrayView name)
{
    const int i = h.indexOf(name);
    return i < 0 ? 0 : h.fields[i].width;
}

const TForm1::sRayon* regionOf(const std::vector<TForm1::sRayon>& list, const QString& code)
{
    for (const TForm1::sRayon& r : list)
        if (r.RAYON.trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

} // namespace

QString TForm1AddRayons::CheckRows(const QList<stRayon>& rows, CloneMode mode) const
{
    for (const stRayon& r : rows)
        if (r.rayon.trimmed().isEmpty() || r.kodRayon.trimmed().isEmpty() || r.naim.trimmed().isEmpty() ||
            (mode == CloneMode::Copy && r.srcRayon.trimmed().isEmpty()))
            return QStringLiteral("Остались незаполненные ячейки!");
    QSet<QString> codes;
    for (const stRayon& r : rows) {
        const QString code = r.rayon.trimmed().toLower();
        if (codes.contains(code))
            return QStringLiteral("Введены одиаковые коды районов!");
        codes.insert(code);
    }
    const dbf::Header h = dbf::readHeader(m_form.Base.File(schema::TableId::Rayon).str());
    const int rayonWidth = widthOf(h, "RAYON");
    const int kodWidth = widthOf(h, "KOD_RAYON");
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
        for (const TForm1::sRayon& e : m_form.RayonList)
            for (const QString& taken : {e.RAYON, e.RAYON_X, e.POYAS})
                if (taken.trimmed().compare(code, Qt::CaseInsensitive) == 0)
                    return QStringLiteral("Район %1 уже существует!").arg(code.toLower());
        TForm1::sRayon n;
        n.RAYON = n.RAYON_X = n.POYAS = code;
        if (const QString e = prices::RayonFieldNameError(n); !e.isEmpty())
            return e;
    }
    if (mode == CloneMode::Copy)
        for (const stRayon& r : rows)
            if (!regionOf(m_form.RayonList, r.srcRayon.trimmed()))
                return QStringLiteral("Базовый район %1 не существует!").arg(r.srcRayon.trimmed().toLower());
    return {};
}

QList<RayonPair> TForm1AddRayons::Pairs(const QList<stRayon>& rows, CloneMode mode) const
{
    QList<RayonPair> pairs;
    for (const stRayon& r : rows) {
        const TForm1::sRayon* source =
            mode == CloneMode::Copy ? regionOf(m_form.RayonList, r.srcRayon.trimmed()) : &m_form.CurRayon;
        pairs.append({source ? *source : m_form.CurRayon, r.rayon.trimmed()});
    }
    return pairs;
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
        // The source row's texts, then the new region's own.
        QList<QByteArray> source;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"RAYON").AsText().trimmed() == pairs[i].source.RAYON.trimmed()) {
                for (int f = 0; f < t.FieldCount(); ++f)
                    source << t.Fields(f)->AsString();
                break;
            }
        t.Append();
        for (int f = 0; f < source.size(); ++f)
            t.Fields(f)->SetAsString(source[f]);
        const QString code = rows[i].rayon.trimmed();
        const QString kod = rows[i].kodRayon.trimmed();
        const auto set = [&](const char* name, const QString& text, dbf::TextCodec codec = dbf::TextCodec::Oem) {
            if (dbf::Field* field = t.FindField(QLatin1StringView(name)))
                field->SetAsText(text, codec);
        };
        set("KOD_RAYON", kod);
        if (t.FindField(u"NAIM_W"))
            set("NAIM_W", rows[i].naim.trimmed(), dbf::TextCodec::Ansi);
        else
            set("NAIM", rows[i].naim.trimmed());
        for (const char* name : {"RAYON", "RAYON_X", "POYAS", "RAYON_S"})
            set(name, code);
        set("SRC_RAYON", kod);
        set("RAYON_BASE", QString());
        t.Post();
    }
    t.Close();
}

bool TForm1AddRayons::AddNewRayon(const QList<stRayon>& rows, CloneMode mode) const
{
    const TForm1CloneRayons clone(m_form);
    const QList<RayonPair> pairs = Pairs(rows, mode);
    if (!clone.CheckRayonFieldCount(pairs))
        return false;
    const bool calcs = clone.AskCloneTrCalc();
    const QString rayonPath = m_form.Base.File(schema::TableId::Rayon).str();
    const QString ktr = clone.TrCalcFile();
    return clone.RunRayonChange(mode == CloneMode::Copy
                                    ? QStringLiteral("Добавление нового района с копированием значений из выбранного")
                                    : QStringLiteral("Добавление нового района"),
                                [&] {
                                    AppendRayonRows(rayonPath, rows, pairs);
                                    clone.AddRayonFields(pairs, mode);
                                    if (calcs)
                                        TForm1CloneRayons::CloneTrCalcForRayons(ktr, pairs);
                                });
}
