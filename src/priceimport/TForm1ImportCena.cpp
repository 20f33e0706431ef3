#include "priceimport/TForm1ImportCena.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/dbf/Table.h"
#include "regions/TForm1ResursCena.h"

#include <cmath>

TForm1ImportCena::TForm1ImportCena(TForm1& form, dbf::Table& positions, bool overwrite, std::optional<Soot> soot)
    : m_form(form), m_positions(positions), m_overwrite(overwrite), m_soot(soot), m_reader(form, m_read)
{
}

std::pair<long double, long double> TForm1ImportCena::ApplyKoef(long double c1, long double c2, long double koef,
                                                                bool reverse)
{
    const long double magnitude = std::fabs(koef);
    if (magnitude > 1e-7L && koef != 1)
        return reverse ? std::pair{c1 * koef, c2 * koef} : std::pair{c1 / koef, c2 / koef};
    if (magnitude < 1e-7L)
        return {0, 0};
    return {c1, c2};
}

bool TForm1ImportCena::targets(const QString& kod, std::vector<stSootRes>& out) const
{
    out.clear();
    if (!m_soot || !m_soot->table) {
        stSootRes own;
        own.Kod = kod;
        out.push_back(own);
        return true;
    }
    const QString& type = m_form.Install.TipNB;
    ClGetKod::Parts parts;
    if (!m_form.CommonDll || type.isEmpty() ||
        !ClGetKod(*m_form.CommonDll, type).SplitKod(kod.trimmed(), type.at(0).toLatin1(), false, parts))
        return false;
    if (!TForm1FileSoot(m_form).ConvertKodBySoot(*m_soot->table, parts.tip, parts.sbor, parts.tabl, parts.poz, out,
                                                 m_soot->reverse))
        return false;
    const TForm1KodNormativa codes(m_form);
    for (stSootRes& r : out)
        r.Kod = codes.MakeKodNormativa({r.Tip, r.Sbor, r.Tabl, r.Poz});
    return true;
}

int TForm1ImportCena::ImportCena(const QString& kod, long double c1, long double c2)
{
    if (!targets(kod, m_targets) || !m_form.CommonDll)
        return 0;
    const QString& type = m_form.Install.TipNB;
    if (type.isEmpty())
        return 0;
    const ClGetKod split(*m_form.CommonDll, type);
    TForm1ResursCena writer(m_form);
    int count = 0;
    for (const stSootRes& target : m_targets) {
        ClGetKod::Parts parts;
        if (!split.SplitKod(target.Kod.trimmed(), type.at(0).toLatin1(), false, parts))
            continue;
        if (!m_positions.FindKey({parts.tip, parts.sbor, parts.tabl, parts.poz, m_form.RowLetterFirst}))
            continue;
        const PositionKey key{parts.tip, KeyPart3(parts.sbor), KeyPart3(parts.tabl), KeyPart3(parts.poz)};
        m_reader.ReadCena(key);
        if (!m_overwrite && IsPresent(m_read.Values[TForm1ResursCena::kReadC1]))
            continue;
        const auto [p1, p2] = m_soot ? ApplyKoef(c1, c2, target.Koef, m_soot->reverse) : std::pair{c1, c2};
        count += writer.WriteResursCena(key, p1, p2) ? 1 : 0;
    }
    m_targets.clear();
    return count;
}
