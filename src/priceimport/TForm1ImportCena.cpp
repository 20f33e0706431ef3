/*
 * Takes one imported line, finds the resources its code stands for and writes its prices to them.
 * ImportCena drives the step: targets turns the code into a list with coefficients, each entry is
 * looked up in the positions, read, tested for protection, recalculated by ApplyKoef and written,
 * then read again to count what changed. The counters and kept refusals build up over the object's
 * life, so one object serves a whole run and the caller compares counters between lines. DoneText
 * and WriteLeftProtocol are static and report on a finished run.
 */
#include "priceimport/TForm1ImportCena.h"

#include "basefiles/TForm1ResursCena.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/TypedNumber.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>

// m_reader is bound to m_read, so each ReadCena leaves its result there; m_read is declared before
// it and must stay so. The positions table is held by reference and has to outlive the step.
TForm1ImportCena::TForm1ImportCena(TForm1& form, dbf::Table& positions, bool overwrite, std::optional<Soot> soot)
    : m_form(form), m_positions(positions), m_overwrite(overwrite), m_soot(soot), m_reader(form, m_read)
{
}

std::pair<long double, long double> TForm1ImportCena::ApplyKoef(long double c1, long double c2, long double koef,
                                                                bool reverse)
{
    const long double magnitude = std::fabs(koef);
    // For prices 100 and 50 and a coefficient of 2, a forward reading gives 200 and 100, a
    // reversed one 50 and 25. The threshold also keeps the division away from zero.
    if (magnitude > 1e-7L && koef != 1)
        return reverse ? std::pair{c1 / koef, c2 / koef} : std::pair{c1 * koef, c2 * koef};
    if (magnitude < 1e-7L)
        return {0, 0};
    return {c1, c2};
}

QString TForm1ImportCena::DoneText(const QString& done, int changed, int written, int left)
{
    QString text = done + QString::number(changed) + QStringLiteral("\nЗаписано ресурсов: ") + QString::number(written);
    if (left > 0)
        text += QStringLiteral("\nОставлено прежних цен: %1 (см. протокол)").arg(left);
    return text;
}

bool TForm1ImportCena::WriteLeftProtocol(TForm1& form, const QString& heading, const QStringList& lines)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString path = state.ProtocolFile();
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    QString text = heading + QStringLiteral("\n\n");
    // Numbers start at 1, while the list is indexed from 0.
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += QString::number(i + 1) + QStringLiteral(": ") + lines[i] + u'\n';
    QFile file(path);
    // Line ends are converted once over the whole text, so those inside the heading are covered
    // too. The flush belongs to the test because QFile buffers: a full disk may show only then.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(CodePage::toAnsi(text.replace(u'\n', QStringLiteral("\r\n")))) < 0 || !file.flush()) {
        ui::messageBox(QStringLiteral("Не удалось создать файл протокола %1: %2").arg(path, file.errorString()),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    return true;
}

bool TForm1ImportCena::targets(const QString& kod, std::vector<stSootRes>& out) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    out.clear();
    // Without a table the line's own code is the single target. Its coefficient keeps the default
    // 1, which ApplyKoef passes through unchanged.
    if (!m_soot || !m_soot->table) {
        stSootRes own;
        own.Kod = kod;
        out.push_back(own);
        return true;
    }
    const QString& type = state.Install.TipNB;
    ClGetKod::Parts parts;
    // The test for an empty type has to come before type.at(0).
    if (!state.CommonDll || type.isEmpty() ||
        !ClGetKod(*state.CommonDll, type).SplitKod(kod.trimmed(), type.at(0).toLatin1(), false, parts))
        return false;
    if (!TForm1FileSoot(m_form).ConvertKodBySoot(
            *m_soot->table, PositionKey{parts.tip, parts.sbor, parts.tabl, parts.poz}, out, m_soot->reverse))
        return false;
    // The table gives only parts; ImportCena works from Kod, so it is built here for each result.
    const TForm1KodNormativa codes(m_form);
    for (stSootRes& r : out)
        r.Kod = codes.MakeKodNormativa({r.Tip, r.Sbor, r.Tabl, r.Poz});
    return true;
}

int TForm1ImportCena::ImportCena(const QString& kod, std::optional<long double> c1, std::optional<long double> c2)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // targets succeeds without CommonDll when there is no table, so the pointer is tested here
    // before it is dereferenced below.
    if (!targets(kod, m_targets) || !state.CommonDll)
        return 0;
    const QString& type = state.Install.TipNB;
    if (type.isEmpty())
        return 0;
    const ClGetKod split(*state.CommonDll, type);
    TForm1ResursCena writer(m_form);
    int count = 0;
    for (const stSootRes& target : m_targets) {
        ClGetKod::Parts parts;
        if (!split.SplitKod(target.Kod.trimmed(), type.at(0).toLatin1(), false, parts))
            continue;
        if (!m_positions.FindKey({parts.tip, parts.sbor, parts.tabl, parts.poz, state.RowLetterFirst}))
            continue;
        // Counted before the protection test, so a protected resource is not taken for a missing
        // code.
        ++m_found;
        // The reader and the writer get the padded parts, whereas the search above uses them as
        // split.
        const PositionKey key{parts.tip, KeyPart3(parts.sbor), KeyPart3(parts.tabl), KeyPart3(parts.poz)};
        m_reader.ReadCena(key);
        if (!m_overwrite && IsPresent(m_read.Values[TForm1ResursCena::kReadC1]))
            continue;
        ++m_reached;
        // A missing price becomes 0 only to fill the pair. With C1 100, no C2 and a forward
        // coefficient of 2 the pair is 200 and 0, and the single write below stores just the 200.
        const auto [p1, p2] = m_soot ? ApplyKoef(c1.value_or(0), c2.value_or(0), target.Koef, m_soot->reverse)
                                     : std::pair{c1.value_or(0), c2.value_or(0)};
        bool written = false;
        try {
            if (c1 && c2)
                written = writer.WriteResursCena(key, p1, p2);
            else if (c1 || c2)
                written = writer.WriteResursCena(key, c1 ? TForm1ResursCena::Cena::C1 : TForm1ResursCena::Cena::C2,
                                                 c1 ? p1 : p2);
        } catch (const ETypedNumber& e) {
            // A kept refusal leaves the target counted as found and reached but not as written.
            if (!m_keepRefusals)
                throw;
            m_refusals.push_back(
                {target.Kod.trimmed(), e.Reason() == ETypedNumber::Why::TooLong
                                           ? QStringLiteral("цена %1 не помещается в поле цены").arg(e.Value())
                                           : e.Message()});
            continue;
        }
        if (!written)
            continue;
        ++count;
        ++m_written;
        // The components (0 to 5) as stored before and after.
        const std::array<long double, 10> before = m_read.Values;
        m_reader.ReadCena(key);
        for (size_t i = 0; i < 6; ++i)
            m_changed += before[i] != m_read.Values[i] ? 1 : 0;
    }
    m_targets.clear();
    return count;
}
