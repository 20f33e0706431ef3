#include "tabletools/TCheckDoubleRes.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

namespace double_res {

const QString kTag = QStringLiteral("TSTP_IND");

QByteArray padded(QByteArrayView bytes, int width)
{
    QByteArray out = bytes.toByteArray();
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

QByteArray fieldBytes(dbf::Table& t, const char* name)
{
    dbf::Field& f = t.FieldByName(name);
    return padded(f.Bytes(), f.Def().width);
}

} // namespace double_res

TCheckDoubleRes::TCheckDoubleRes(const TCommonDLL& dll, ui::Feedback& feedback, const QString& baseType,
                                 QString resourcePart)
    : TDmBase(dll, feedback), m_path(std::move(resourcePart))
{
    if (!baseType.isEmpty())
        BaseKind = baseType[0].toLatin1();
}

bool TCheckDoubleRes::IsSameResource(const QString& b, const QString& a)
{
    if (b.isEmpty())
        return a.isEmpty();
    if (a.isEmpty() || a.size() != b.size())
        return false;
    if (a.size() == 1)
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return QStringView(a).mid(1) == QStringView(b).mid(1) && a.left(1).compare(b.left(1), Qt::CaseInsensitive) == 0;
}

void TCheckDoubleRes::reportNorm(const QString& norm, QList<TRes>& list)
{
    bool found = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TRes& a = list[i];
        if (a.code.isEmpty() || WResurs::IsMaterialGroup(a.code))
            continue;
        for (qsizetype j = i + 1; j < list.size(); ++j) {
            TRes& b = list[j];
            if (b.code.isEmpty() || !IsSameResource(b.code, a.code))
                continue;
            if (!found) {
                found = true;
                if (!m_header) {
                    m_header = true;
                    Log(QStringLiteral(" "),
                        QStringLiteral(
                            "Дублирующиеся ресурсы (кроме абстрактных), независимо от признака учтенности:"));
                    Log(QStringLiteral(" "), QStringLiteral(" "));
                }
                Log(QStringLiteral("%1").arg(norm, -17), QStringLiteral("%1 - %2").arg(a.code, -19).arg(a.rash));
            }
            Log(QString(17, u' '), QStringLiteral("%1 - %2").arg(b.code, -19).arg(b.rash));
            b.code.clear();
        }
    }
    list.clear();
}

void TCheckDoubleRes::Run()
{
    m_header = false;
    ClearLog();
    if (BaseKind == 0)
        throw EBaseLocExcept(QStringLiteral("Не определен тип нормативной базы."));
    dbf::Table t;
    t.SetTableName(m_path);
    t.Open();
    const int n = t.FindField("RASH_1") ? 1 : 6;
    const char* consumption = t.FindField("RASH_1") ? "RASH_1" : t.FindField("RASH_6") ? "RASH_6" : "RASH";
    const int v = t.FieldByName(consumption).Def().width / n;
    const int kodWidth = t.FieldByName("KOD").Def().width;
    const int c = kodWidth / n;
    QByteArray empty;
    if (c == 10 && kodWidth == 10 * n)
        empty = QByteArray(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);
    else if (c == 4 && kodWidth == 4 * n)
        empty = QByteArray(" \x11\x11\x11", 4);
    else
        throw EBaseLocExcept(
            QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(kodWidth));
    const QByteArray blank = m_dll.Upacks_u(QByteArray(2 * v, ' '));
    const QByteArray dashes = m_dll.Upacks_u(QByteArray("---").leftJustified(2 * v, ' '));

    // A handle of its own: a tag of that name on the file, or one made here.
    bool ownTag = false;
    bool tagged = false;
    for (const dbf::IndexDef& def : t.IndexDefs())
        tagged = tagged || def.name.compare(double_res::kTag, Qt::CaseInsensitive) == 0;
    const QString tag = tagged ? double_res::kTag : QStringLiteral("DBLRES_TMP");
    if (!tagged) {
        t.AddIndex(tag, QStringLiteral("TIP+SBOR+TABL+POZ"));
        ownTag = true;
    }
    const ClGetKod kod(m_dll, QString());
    try {
        t.SetIndexName(tag);
        QByteArray current;
        QString norm;
        QList<TRes> list;
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray tip = double_res::fieldBytes(t, "TIP"), sbor = double_res::fieldBytes(t, "SBOR"),
                             tabl = double_res::fieldBytes(t, "TABL"), poz = double_res::fieldBytes(t, "POZ");
            const QByteArray key = tip + '|' + sbor + '|' + tabl + '|' + poz;
            if (key != current) {
                reportNorm(norm, list);
                current = key;
                norm.clear();
                kod.MakeKod({tip, double_res::padded(sbor, 3), double_res::padded(tabl, 3), double_res::padded(poz, 3)},
                            BaseKind, norm);
            }
            const QByteArray codes = double_res::fieldBytes(t, "KOD");
            const QByteArray rash = double_res::fieldBytes(t, consumption);
            for (int i = 0; i < n; ++i) {
                const QByteArray slot = codes.mid(i * c, c);
                if (slot == empty)
                    continue;
                QString code;
                kod.MakeKod({slot.left(1), slot.mid(1, 3), c == 10 ? slot.mid(4, 3) : QByteArray(),
                             c == 10 ? slot.mid(7, 3) : QByteArray()},
                            BaseKind, code);
                const QByteArray value = rash.mid(i * v, v);
                TRes res{code, QString()};
                if (value == dashes)
                    res.rash = QStringLiteral("П");
                else if (value != blank)
                    res.rash = CodePage::fromOem(m_dll.Upacks_r(value, 2 * v)).trimmed();
                list.append(res);
            }
            Step();
        }
        reportNorm(norm, list);
    } catch (...) {
        if (ownTag)
            t.DeleteIndex(tag);
        throw;
    }
    if (ownTag)
        t.DeleteIndex(tag);
    t.Close();
    if (m_header)
        SaveLog();
}
