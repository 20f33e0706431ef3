// Check 25: the replacement history of ZEN\r_zamena.dbf against the norms'
// resource parts. The resource the last record of each operation leaves in a
// norm must be there with its consumption; the chain back from it must start
// at a resource of the base and not at the resource itself. With a control
// base, the old resource and consumption of each operation are compared with
// the same norm there.
#include "checks/CheckRegistry.h"
#include "checks/ControlBase.h"
#include "core/NumberText.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/WZamenaResurs.h"
#include "platform/dbf/Table.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace zamena_history {

using Record = WZamenaResurs::stZamenaResurs;

double numberOf(const QString& rash)
{
    return double(NumberText::readFloatPrefix(QStringView(rash).trimmed()));
}

bool blank(const PositionKey& key)
{
    return key.tip.trimmed().isEmpty() && key.sbor.trimmed().isEmpty() && key.tabl.trimmed().isEmpty() &&
           key.poz.trimmed().isEmpty();
}

// A part filled with blanks on the right to 3 characters.
QByteArray padded(const QByteArray& part)
{
    return part.size() < 3 ? part + QByteArray(3 - part.size(), ' ') : part;
}

// A resource key as compared: the type letter upper-cased, the parts cut or
// filled with blanks to 3 bytes, as keys compare (its display code is the
// same). Made without the heap: the check makes one for every resource line
// of a norm with history.
using ComparedKey = std::array<char, 10>;

ComparedKey compared(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    ComparedKey k;
    k.fill(' ');
    const QByteArrayView upper = UpperLetterView(tip);
    if (!upper.isEmpty())
        k[0] = upper[0];
    size_t at = 1;
    for (const QByteArrayView part : {sbor, tabl, poz}) {
        std::memcpy(k.data() + at, part.data(), size_t(std::min<qsizetype>(part.size(), 3)));
        at += 3;
    }
    return k;
}

ComparedKey compared(const PositionKey& k)
{
    return compared(k.tip, k.sbor, k.tabl, k.poz);
}

class Check25 final : public BaseCheck {
public:
    int Number() const override { return 25; }
    QString Phrase() const override { return QStringLiteral("таблицы замены ресурсов (файл r_zamena.dbf)"); }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    bool SetUp(CheckRun& run) override { return m_control.SetUp(run.form, run.ports.secondBase); }
    bool Open(CheckRun& run) override
    {
        MainWindowState& state = PartOf<MainWindowState>(run.form);
        m_history.emplace(state.Base, state.CommonDll.get());
        m_firstRow = state.RowLetterFirst;
        m_keptKeys.clear();
        return true;
    }
    void Finish(CheckRun& run) override
    {
        (void)run;
        m_history.reset();
        m_control.base.reset();
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        if (m_history->GetZamenaPoz(key, m_records) == 0 || m_records.empty())
            return;
        const QString norm = run.KodOf(key);
        m_partRead = false;
        const size_t n = m_records.size();
        for (size_t i = 0; i < n; ++i) {
            const Record& r = m_records[i];
            if (i + 1 < n && m_records[i + 1].Group == r.Group)
                continue;
            if (WZamenaResurs::IsDeleted(r.STATUS))
                continue;
            examine(run, key, norm, r);
        }
        if (!m_control.connected)
            return;
        m_controlRows.reset();
        QString id;
        bool first = true;
        for (const Record& r : m_records)
            if (first || r.ID != id) {
                first = false;
                id = r.ID;
                compare(run, key, norm, r);
            }
    }

private:
    struct PartRow {
        ComparedKey key;
        const ResursPartLine* line; // the cursor's, until the next norm
        std::optional<double> rash; // read at the first record with its key
    };

    void examine(CheckRun& run, const PositionKey& key, const QString& norm, const Record& r)
    {
        const WZamenaResurs::End& end = blank(r.added.resurs) ? r.old : r.added;
        const ComparedKey resurs = compared(end.resurs);
        const double rash = numberOf(end.rash);
        if (!m_partRead) {
            m_partRead = true;
            m_part.clear();
            for (const ResursPartLine& line : run.Lines(key, true))
                m_part.push_back({comparedOf(line), &line, std::nullopt});
        }
        bool found = false;
        for (PartRow& row : m_part) {
            if (row.key != resurs)
                continue;
            if (!row.rash)
                row.rash = double(run.Consumption(*row.line).value);
            if (std::fabs(*row.rash - rash) < 1e-10) {
                found = true;
                break;
            }
        }
        if (!found)
            run.protocol.Line(QStringLiteral("Ошибка в таблице замены ресурсов ресурса %1 расценки %2")
                                  .arg(run.KodOf(PositionKey(end.resurs.tip, padded(end.resurs.sbor),
                                                             padded(end.resurs.tabl), padded(end.resurs.poz))),
                                       norm));

        WZamenaResurs::End last;
        if (!WZamenaResurs::FindLastZamena(m_records, end.resurs, end.rash, last))
            return;
        const ComparedKey start = compared(last.resurs);
        if (!run.lookup->FindKeyBytes(
                {UpperLetterView(last.resurs.tip), last.resurs.sbor, last.resurs.tabl, last.resurs.poz, m_firstRow})) {
            run.protocol.Line(QStringLiteral("Ошибка в таблице замены ресурсов расценки %1 - ресурс %2 не найден в НБ.")
                                  .arg(norm, run.KodOf(last.resurs)));
            return;
        }
        if (start == resurs && std::fabs(numberOf(last.rash) - rash) < 1e-8)
            run.protocol.Line(
                QStringLiteral("Ошибка в таблице замены ресурсов ресурса %1 расценки %2 (ресурс заменен сам на себя)")
                    .arg(run.KodOf(last.resurs), norm));
    }

    // A line's key as compared, made once for each codes the run keeps.
    const ComparedKey& comparedOf(const ResursPartLine& line)
    {
        const ResursPartCursor::Codes& c = *line.codes;
        if (line.slot == ResursPartCursor::kNotKept) {
            m_unkept = compared(c.tip, c.sbor, c.tabl, c.poz);
            return m_unkept;
        }
        if (line.slot >= m_keptKeys.size())
            m_keptKeys.resize(size_t(line.slot) + 1);
        std::optional<ComparedKey>& k = m_keptKeys[line.slot];
        if (!k)
            k = compared(c.tip, c.sbor, c.tabl, c.poz);
        return *k;
    }

    // The old side of an operation against the control base's norm; the
    // norm is sought and its resource part read once.
    void compare(CheckRun& run, const PositionKey& key, const QString& norm, const Record& r)
    {
        if (!m_controlRows) {
            m_controlRows.emplace();
            if (m_control.base->FindPoz(key)) {
                m_controlRows->emplace();
                m_control.base->GetResursyPoz(**m_controlRows, false, false);
            }
        }
        if (!*m_controlRows) {
            run.protocol.Line(QStringLiteral("В эталонной НБ (ГЭСН) отсутствует норма %1").arg(norm));
            return;
        }
        const QString oldKod = run.KodOf(r.old.resurs).trimmed();
        const QString lower = oldKod.toLower();
        const double rash = numberOf(r.old.rash);
        for (const WNormBase::stRV& row : **m_controlRows)
            if (row.Kod.toLower().trimmed() == lower) {
                if (std::fabs(double(row.Rash) - rash) > 1e-10)
                    run.protocol.Line(QStringLiteral("У расценки %1 расход ресурса %2: %3 отличается от эталонной НБ "
                                                     "(ГЭСН): %4")
                                          .arg(norm, oldKod, r.old.rash, row.sRash));
                return;
            }
        if (!oldKod.isEmpty())
            run.protocol.Line(
                QStringLiteral("В эталонной НБ (ГЭСН) в норме %1 отсутствует ресурс %2").arg(norm, oldKod));
    }

    ControlBase m_control;
    std::optional<WZamenaResurs> m_history;
    std::vector<Record> m_records;
    QByteArray m_firstRow;
    std::vector<PartRow> m_part; // the norm's resource part, read once
    bool m_partRead = false;
    std::vector<std::optional<ComparedKey>> m_keptKeys; // by the kept codes' place
    ComparedKey m_unkept;
    std::optional<std::optional<std::vector<WNormBase::stRV>>> m_controlRows; // the control norm's; none: not there
};

} // namespace zamena_history

std::unique_ptr<BaseCheck> MakeCheck25()
{
    return std::make_unique<zamena_history::Check25>();
}
