// Check 9: every resource of a rate's resource part is a position of the base
// (a group material "-0000" a record of the extended resource book).
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckRegistry.h"
#include "core/WResurs.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QHash>

namespace {

class Check9 final : public BaseCheck {
public:
    int Number() const override { return 9; }
    QString Phrase() const override { return QStringLiteral("наличия ресурсов в ресурсной части расценки и в базе."); }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        TForm1& f = run.form;
        run.ReadResursParty(key, true, false, false);
        dbf::Table* book = f.PriceTables[TForm1::kPriceFileCount].get();
        const bool bookOpen = book && book->Active();
        QString kod;
        for (const TForm1::RV& row : f.ResursRows2) {
            if (row.Kod.isEmpty() || WResurs::IsKodN(row.Kod) || WResurs::IsKodO(row.Kod))
                continue;
            const QByteArray tip = CodePage::toOem(CodePage::fromOem(row.TIP).toUpper());
            bool exists = false;
            if (WResurs::IsMaterialGroup(row.Kod)) {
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
                exists = TForm1ResursParty(f).ReadExtendedBookResurs(
                    key.Stored(), PositionKey::StoredOf(tip, row.SBOR, row.TABL, row.POZ), CodePage::toOem(row.ID_RES),
                    name, kei, alt, src);
            } else {
                // A resource named by many rates is sought once a run.
                const QByteArray stored = PositionKey::StoredOf(tip, row.SBOR, row.TABL, row.POZ);
                const auto known = m_exists.constFind(stored);
                if (known != m_exists.cend()) {
                    exists = *known;
                } else {
                    exists = run.lookup->FindKey({tip, row.SBOR, row.TABL, row.POZ, f.RowLetterFirst});
                    m_exists.insert(stored, exists);
                }
            }
            if (exists)
                continue;
            if (kod.isEmpty())
                kod = run.KodOf(key);
            run.protocol.Line(QStringLiteral("Ресурса ") + row.Kod + QStringLiteral(" расценки: ") + kod +
                              QStringLiteral(" нет в НБ"));
            run.AddFinding(row.Kod, kod);
        }
    }

private:
    bool m_bookMissing = false;
    QHash<QByteArray, bool> m_exists;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck9()
{
    return std::make_unique<Check9>();
}
