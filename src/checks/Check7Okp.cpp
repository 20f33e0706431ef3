// Check 7: each OKP line of a resource part has its code, for the line's
// consumption, in the OKP table of the base (Resursy0.dbf), and a name.
// The code is looked up in the form the table stores (OkpCodeOfKey), the
// form the resource-part editor writes and the display reads.
#include "basefiles/TForm1ResursParty.h"
#include "checks/CheckRegistry.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "platform/base/CodePage.h"

namespace {

class Check7 final : public BaseCheck {
public:
    int Number() const override { return 7; }
    QString Phrase() const override { return QStringLiteral("кодов ОКП."); }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        TForm1ResursParty parts(run.form);
        QString kod;
        for (const ResursPartLine& line : run.Lines(key, true)) {
            const QString& code = line.codes->kod;
            if (!(code.front() == u'о' || code.front() == u'О'))
                continue;
            const QString okp = code.mid(1);
            const QString rashod = WString::FloatToStr(run.Consumption(line).value);
            QByteArray kei;
            bool found = false;
            // The code as the book stores it; without the book it is not
            // found, and nothing is said.
            const ResursPartCursor::Codes& c = *line.codes;
            const QString name =
                parts.GetResursy0Naim(key.Stored(), OkpCodeOfKey(StoredKey(c.tip, c.sbor, c.tabl, c.poz)), rashod,
                                      CodePage::toOem(line.IdRes()), kei, found);
            if (found && !name.trimmed().isEmpty())
                continue;
            if (kod.isEmpty())
                kod = run.KodOf(key);
            if (!found)
                run.protocol.Line(kod + QStringLiteral(" нет кода ОКП: ") + okp + QStringLiteral(" для расхода: ") +
                                  rashod);
            else
                run.protocol.Line(kod + QStringLiteral(" нет имени для кода ОКП: ") + okp);
        }
    }
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck7()
{
    return std::make_unique<Check7>();
}
