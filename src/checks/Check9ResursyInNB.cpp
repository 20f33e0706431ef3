// Check 9: every resource of a rate's resource part is a position of the base
// (a group material "-0000" a record of the extended resource book; an ABC
// code of a base of type "4" a code of its ABC dictionary).
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckRegistry.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QHash>

#include <vector>

namespace {

class Check9 final : public BaseCheck {
public:
    int Number() const override { return 9; }
    QString Phrase() const override { return QStringLiteral("наличия ресурсов в ресурсной части расценки и в базе."); }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        const MainWindowState& state = PartOf<MainWindowState>(run.form);
        dbf::Table* book = state.PriceTables[MainWindowState::kPriceFileCount].get();
        const bool bookOpen = book && book->Active();
        const bool base4 = WNormBaseInfo::IsBase4(state.Install.TipNB);
        QString kod;
        for (const ResursPartLine& line : run.Lines(key, false)) {
            if (line.Is(ResursPartCursor::NOrO))
                continue;
            const ResursPartCursor::Codes& c = *line.codes;
            bool exists = false;
            if (line.Is(ResursPartCursor::Group)) {
                if (!bookOpen) {
                    // Without the book the group materials cannot be looked up: said once.
                    if (!m_bookMissing) {
                        m_bookMissing = true;
                        run.protocol.Unnumbered(QStringLiteral(
                            "Не удалось прочитать книгу ресурсов resursy.dbf: групповые материалы не проверялись."));
                    }
                    continue;
                }
                QString name, alt, src;
                QByteArray kei;
                exists = TForm1ResursParty(run.form).ReadExtendedBookResurs(
                    key.Stored(), PositionKey::StoredOf(upper(c), c.sbor, c.tabl, c.poz), CodePage::toOem(line.IdRes()),
                    name, kei, alt, src);
            } else {
                // A resource named by many rates is sought once a run (by its
                // slot's codes, then by its key).
                const bool kept = line.slot != ResursPartCursor::kNotKept;
                if (kept && line.slot >= m_slots.size())
                    m_slots.resize(size_t(line.slot) + 1, -1);
                if (kept && m_slots[line.slot] >= 0) {
                    exists = m_slots[line.slot] != 0;
                } else {
                    const QByteArray tip = upper(c);
                    const QByteArray stored = PositionKey::StoredOf(tip, c.sbor, c.tabl, c.poz);
                    const auto known = m_exists.constFind(stored);
                    if (known != m_exists.cend()) {
                        exists = *known;
                    } else if (base4 && WResurs::IsKodA(c.kod)) {
                        QByteArray kei;
                        TForm1Lookups(run.form).GetAbcNaim(c.sbor, kei, exists);
                        m_exists.insert(stored, exists);
                    } else {
                        exists = run.lookup->FindKey({tip, c.sbor, c.tabl, c.poz, state.RowLetterFirst});
                        m_exists.insert(stored, exists);
                    }
                    if (kept)
                        m_slots[line.slot] = exists;
                }
            }
            if (exists)
                continue;
            if (kod.isEmpty())
                kod = run.KodOf(key);
            run.protocol.Line(QStringLiteral("Ресурса ") + c.kod + QStringLiteral(" расценки: ") + kod +
                              QStringLiteral(" нет в НБ"));
            run.AddFinding(c.kod, kod);
        }
    }

private:
    // The key's type letter without its case.
    static QByteArray upper(const ResursPartCursor::Codes& c)
    {
        return CodePage::toOem(CodePage::fromOem(c.tip).toUpper());
    }
    bool m_bookMissing = false;
    QHash<QByteArray, bool> m_exists;
    std::vector<int8_t> m_slots; // by the line's slot: -1 not sought yet, else whether it exists
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck9()
{
    return std::make_unique<Check9>();
}
