#include "contents/WKnigaID.h"

#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

namespace {

const QByteArray kNoCommonName("\xFE\xFE\xFE", 3);

QString chopTrailingDashes(QString code)
{
    while (code.endsWith(u'-'))
        code.chop(1);
    return code;
}

QString digits(const QByteArray& unpacked)
{
    return QString::fromLatin1(unpacked).trimmed();
}

} // namespace

const std::array<WKnigaID::Category, WKnigaID::kCategoryCount>& WKnigaID::Categories()
{
    static const std::array<Category, kCategoryCount> table = [] {
        const struct {
            const char16_t* name;
            const char16_t* letter;
        } rows[kCategoryCount] = {
            {u"Строительные работы", u"Е"},
            {u"Ремонтно-строительные работы", u"р"},
            {u"Монтаж оборудования", u"м"},
            {u"Техническое обслуживание и ремонт", u"т"},
            {u"Пусконаладочные работы", u"п"},
            {u"Реставрационные работы", u"Р"},
            {u"Техническая эксплуатация зданий и сооружений", u"Э"},
            {u"Ремонт оборудования", u"о"},
            {u"Затраты труда", u"З"},
            {u"Эксплуатация машин", u"Х"},
            {u"Материалы, изделия и конструкции", u"С"},
            {u"Прейскуранты", u"П"},
            {u"Оборудование", u"О"},
            {u"Перевозка грузов, транспортные затраты", u"Т"},
            {u"Железнодорожная перевозка", u"Ж"},
            {u"Укрупненные нормативы", u"У"},
            {u"Индивидуальные нормы и расценки", u"И"},
            {u"Прочие нормы и расценки", u"*"},
            {u"Позиции не попавшие в оглавление", u""},
        };
        std::array<Category, kCategoryCount> out;
        for (int i = 0; i < kCategoryCount; ++i) {
            Category& c = out[size_t(i)];
            c.Name = QString::fromUtf16(rows[i].name);
            c.Letter = QString::fromUtf16(rows[i].letter);
            c.Key = c.Letter.isEmpty() ? QByteArray(4, '\x11') : WString::CharToOem(c.Letter) + QByteArray(3, '\x11');
        }
        return out;
    }();
    return table;
}

char WKnigaID::Kind() const
{
    return m_baseType.isEmpty() ? char(0) : m_baseType.at(0).toLatin1();
}

QString WKnigaID::MakeNodeKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                              KodForm form) const
{
    if (form == KodForm::Node && (tip.isEmpty() || tip == " "))
        return {};
    QString code;
    if (Kind() == '4') {
        const QByteArray key =
            CodePage::oemToAnsi(WString::PadRight(tip, 1)) + WString::PadRight(sbor, 3) + WString::PadRight(tabl, 3);
        try {
            code = CodePage::fromOem(m_dll.Sbor_NORM_up(key, Kind())).trimmed();
        } catch (const ECommonDll&) {
            code.clear();
        }
    } else {
        const bool padded = form == KodForm::Table;
        const ClGetKod::Parts parts{tip, padded ? WString::PadRight(sbor, 3) : sbor,
                                    padded ? WString::PadRight(tabl, 3) : tabl, {}};
        if (!ClGetKod(m_dll, m_baseType).MakeKod(parts, Kind(), code))
            code.clear();
    }
    return chopTrailingDashes(code);
}

QString WKnigaID::MakeSbornikKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                 bool trimRight) const
{
    QString code = CodePage::fromOem(tip);
    if (Kind() == 'M') {
        code += digits(m_dll.Upacks_r(sbor.left(1), 2)) + u'.' + digits(m_dll.Upacks_r(sbor.mid(1, 2), 4));
    } else {
        code += digits(m_dll.Upacks_r(sbor, 6));
        if (Kind() == '4' && !tabl.isEmpty() && tabl.at(0) != ' ')
            code += u'-' + CodePage::fromOem(tabl.left(1));
    }
    if (trimRight) {
        while (!code.isEmpty() && code.back().isSpace())
            code.chop(1);
    }
    return code;
}

WKnigaID::KodBound WKnigaID::ParseKodBound(const QString& text) const
{
    KodBound bound;
    bound.TIP = CodePage::toOem(text.left(1));
    QString rest = text.mid(1, Kind() == 'M' ? 7 : 6);
    QString number;
    if (Kind() == 'M') {
        const qsizetype point = rest.indexOf(u'.');
        const QString before = point < 0 ? rest : rest.left(point);
        const QString after = point < 0 ? QString() : rest.mid(point + 1, 4);
        number = before.rightJustified(2, u' ') + after.rightJustified(4, u' ');
    } else {
        if (Kind() != 'G') {
            if (const qsizetype dash = rest.indexOf(u'-'); dash >= 0) {
                bound.TABL = CodePage::toOem(rest.mid(dash + 1, 1));
                rest.truncate(dash);
            }
        }
        number = rest.rightJustified(6, u' ');
    }
    bound.SBOR = m_dll.Upacks_u(number.toLatin1());
    return bound;
}

WKnigaID::KodDiapason WKnigaID::MakeDiapason(const QString& from, const QString& to) const
{
    KodDiapason d;
    d.From = from;
    d.To = to;
    d.FromParts = ParseKodBound(from);
    d.ToParts = ParseKodBound(to);
    d.FromKey = d.FromParts.TIP + d.FromParts.SBOR + GetKodLetter(d.FromParts.TABL);
    d.ToKey = d.ToParts.TIP + d.ToParts.SBOR + GetKodLetter(d.ToParts.TABL);
    return d;
}

QByteArray WKnigaID::MakeRangeKey(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    return tip + WString::PadRight(sbor, 3) + GetKodLetter(WString::PadRight(tabl, 3));
}

QByteArray WKnigaID::GetKodLetter(QByteArrayView tabl)
{
    if (tabl.isEmpty())
        return {};
    // 1251: "А".."Я" are C0..DF, "а".."я" E0..FF.
    const QByteArray ansi = CodePage::oemToAnsi(tabl);
    const bool capital = ansi >= QByteArray("\xC0") && ansi <= QByteArray("\xDF");
    const bool small = ansi >= QByteArray("\xE0") && ansi <= QByteArray("\xFF");
    return capital || small ? tabl.first(1).toByteArray() : QByteArray();
}

int WKnigaID::CommonPrefixLength(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    int i = 0;
    while (i < n && a.at(i) == b.at(i))
        ++i;
    return i;
}

QString WKnigaID::GetNaimByID(dbf::Table& table, const QByteArray& id)
{
    return ReadContinuedName(table, {id}).Text;
}

QString WKnigaID::GetPositionNaim(dbf::Table& positions, dbf::Table& names, const PositionKey& key)
{
    const QList<QByteArray> parts{key.tip, key.sbor, key.tabl, key.poz};
    const ContinuedName own = ReadContinuedName(positions, parts);
    if (!own.Found || !positions.FindKey(parts + QList<QByteArray>{growth::Letter(0)}))
        return {};
    const QByteArray common = positions.FieldByName("KOD_NAIM").AsString();
    if (common == kNoCommonName)
        return own.Ansi ? own.Text : own.Text.trimmed();
    const ContinuedName part = ReadContinuedName(names, {common}, own.Ansi ? "NAIM_W" : "NAIM");
    return part.Text.trimmed() + u' ' + own.Text.trimmed();
}
