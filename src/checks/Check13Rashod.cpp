// Check 13: the consumption of each labour, material and machine line is a
// well-formed number above 0, and no closed line consumes "П".
#include "checks/CheckRegistry.h"
#include "checks/RashodText.h"

namespace {

// Tests each labour, material and machine line on its own and does not stop at the first fault, so
// one rate can give several messages.
class Check13 final : public BaseCheck {
public:
    int Number() const override { return 13; }
    QString Phrase() const override { return QStringLiteral("у расценок расхода ресурсов."); }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        QString kod;
        // Builds the rate's code at the first message and reuses it for later ones, so a rate
        // without faults never pays for it. Each message is also recorded as a finding under the
        // resource.
        const auto line = [&](const QString& resurs, const QString& text) {
            if (kod.isEmpty())
                kod = run.KodOf(key);
            run.protocol.Line(kod + text);
            run.AddFinding(resurs, kod);
        };
        for (const ResursPartLine& l : run.Lines(key, true)) {
            if (!l.Is(ResursPartCursor::Zmx))
                continue;
            const ResursPartCursor::Codes& c = *l.codes;
            const ResursPartyCache::Consumption consumption = run.Consumption(l);
            const QString& text = consumption.text;
            // The length is tested first because at(0) needs a non-empty text.
            const bool p = !text.isEmpty() && text.at(0) == u'П';
            const bool valid = RashodText::IsValidRashod(text);
            // The value is judged only when the text is well formed, and a text beginning with "П"
            // is excused from being above 0. The negated comparison also catches a value that is
            // not a number.
            if (!valid)
                line(c.kod, QStringLiteral(" у ресурса ") + c.kod + QStringLiteral(" некорректный расход ") + text +
                                QStringLiteral("."));
            else if (!(consumption.value > 0) && !p)
                line(c.kod, QStringLiteral(" у ресурса ") + c.kod + QStringLiteral(" расход <= 0."));
            // Stands apart from the two tests above, so a closed line can get this message in
            // addition to the malformed one.
            if (l.Is(ResursPartCursor::Closed) && p)
                line(c.kod, QStringLiteral(" у закрытого ресурса ") + c.kod + QStringLiteral(" расход \"П\"."));
        }
    }
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck13()
{
    return std::make_unique<Check13>();
}
