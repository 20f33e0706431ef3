// Checks 11 and 12: every rate has a labour, material or machine resource
// (12: a closed one, not З1000-0001 nor a С999- code).
#include "checks/CheckRegistry.h"

namespace {

// Serves both checks; the flag picks the number, the phrase and how strict the search is. A rate
// passes at its first suitable line, and the message is reached when the loop runs out, which
// includes a rate with no lines.
class ResursPartCheck final : public BaseCheck {
public:
    explicit ResursPartCheck(bool closed) : m_closed(closed) {}
    int Number() const override { return m_closed ? 12 : 11; }
    QString Phrase() const override
    {
        return m_closed ? QStringLiteral("у закрытых единичных расценок ресурсной части.")
                        : QStringLiteral("у открытых единичных расценок ресурсной части.");
    }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        for (const ResursPartLine& line : run.Lines(key, false)) {
            if (!line.Is(ResursPartCursor::Zmx))
                continue;
            // The open variant accepts the first labour, material or machine line, whatever its
            // code.
            if (!m_closed)
                return;
            if (!line.Is(ResursPartCursor::Closed))
                continue;
            const QString& kod = line.codes->kod;
            // The excluded codes do not end the search. Closed lines З1000-0001 and С999-0001
            // alone leave the rate reported; one more closed line with another code lets it pass.
            if (kod != u"З1000-0001" && !kod.startsWith(u"С999-") && !kod.startsWith(u"с999-"))
                return;
        }
        run.protocol.Line(run.KodOf(key) + QStringLiteral(" нет ресурсной части"));
    }

private:
    bool m_closed;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck11()
{
    return std::make_unique<ResursPartCheck>(false);
}

std::unique_ptr<BaseCheck> MakeCheck12()
{
    return std::make_unique<ResursPartCheck>(true);
}
