// Check 24: the positions whose representative resource code (REP_KOD_TR)
// is the code the user types, or, for "*", every position that has one. The
// typed code is upper-cased and not trimmed; the stored one is trimmed and
// upper-cased before it is compared.
#include "basefiles/TForm1Normativ.h"
#include "checks/CheckRegistry.h"
#include "ground/PositionRecords.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <optional>

namespace {

class Check24 final : public BaseCheck {
public:
    int Number() const override { return 24; }
    QString Phrase() const override
    {
        return QStringLiteral("наличия кода ресурса представителя: ") + m_code + QLatin1Char('.');
    }

    bool SetUp(CheckRun& run) override
    {
        // Without the field in the materials price file the run ends silently.
        dbf::Table* prices = TForm1Normativ(run.form).PriceTable('c');
        if (!prices || !prices->FindField("REP_KOD_TR"))
            return false;
        QString answer;
        if (!ui::inputBox(QStringLiteral("Ввод кода ресурса представителя"), QStringLiteral("Код представителя:"),
                          answer))
            return false;
        m_code = answer.toUpper();
        return !m_code.trimmed().isEmpty();
    }
    bool Open(CheckRun& run) override
    {
        m_reader.emplace(run.form, m_read);
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        m_read.Normativ.Material.REP_KOD_TR.clear();
        m_reader->ReadNormativ(key, true);
        const QString& stored = m_read.Normativ.Material.REP_KOD_TR;
        if (m_code == u"*") {
            if (!stored.trimmed().isEmpty())
                run.protocol.Line(QStringLiteral("Ресурс %1 имеет код представителя %2 ").arg(run.KodOf(key), stored));
        } else if (stored.trimmed().toUpper() == m_code) {
            run.protocol.Line(
                QStringLiteral("Код представителя %1 принадлежит ресурсу %2").arg(m_code, run.KodOf(key)));
        }
    }

private:
    QString m_code;
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck24()
{
    return std::make_unique<Check24>();
}
