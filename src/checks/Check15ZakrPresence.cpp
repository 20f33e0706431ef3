// Check 15: a closed rate with C2, C3 or C5 has an included resource of the
// matching kind, and every kind of included resource has its component.
// З1000-0001 and the С999- codes do not count.
#include "basefiles/TForm1Normativ.h"
#include "checks/CheckRegistry.h"
#include "core/WResurs.h"

#include <optional>

namespace {

// Compares two views of a rate: which price components are above 0, and which kinds of closed
// resource it holds. Each of the three pairs is tested in both directions.
class Check15 final : public BaseCheck {
public:
    int Number() const override { return 15; }
    QString Phrase() const override
    {
        return QStringLiteral("у закрытых расценок наличия цен и соответствующих ресурсов.");
    }
    CheckFilter Filter() const override { return CheckFilter::Rates; }

    bool Open(CheckRun& run) override
    {
        // The reader is built over m_read, so each ReadNormativ call in Body leaves its result
        // there.
        m_reader.emplace(run.form, m_read);
        return true;
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        m_reader->ReadNormativ(key, false);
        // The array counts from 0 while the components count from 1, so C2 is Values[1] and C5 is
        // Values[4].
        const bool c2 = m_read.Values[1] > 0, c3 = m_read.Values[2] > 0, c5 = m_read.Values[4] > 0;
        bool labour = false, machine = false, material = false;
        for (const ResursPartLine& line : run.Lines(key, false)) {
            if (!line.Is(ResursPartCursor::Closed))
                continue;
            const QString& kod = line.codes->kod;
            // Skipped before the kinds are gathered, so a rate whose closed lines have just these
            // codes counts as having no resources.
            if (kod == u"З1000-0001" || kod.startsWith(u"С999-"))
                continue;
            labour = labour || WResurs::IsTrud(kod);
            material = material || WResurs::IsMaterial(kod);
            machine = machine || WResurs::IsMashina(kod);
        }
        // One row for each direction of each pair. With C2 = 12.5, C3 and C5 at 0 and one closed
        // material, the first row holds (no labour) and so does the last (material without C5),
        // giving two lines.
        const struct {
            bool holds;
            const char16_t* text;
        } lines[] = {
            {c2 && !labour, u" имеет С2, но не содержит ни одного учтенного трудового ресурса"},
            {c3 && !machine, u" имеет С3, но не содержит ни одной учтенной машины"},
            {c5 && !material, u" имеет С5, но не содержит ни одного учтенного материала"},
            {labour && !c2, u" имеет учтенные трудовые ресурсы, но не содержит С2"},
            {machine && !c3, u" имеет учтенные машины, но не содержит С3"},
            {material && !c5, u" имеет учтенные материалы, но не содержит С5"},
        };
        QString kod;
        for (const auto& l : lines)
            if (l.holds) {
                // The code is built once, at the first row that holds.
                if (kod.isEmpty())
                    kod = run.KodOf(key);
                run.protocol.Line(kod + QString::fromUtf16(l.text));
            }
    }

private:
    // Must stay declared above m_reader, which is constructed over it: members are destroyed in
    // reverse order, so the reader goes first.
    PositionRecords::stNormativRead m_read;
    std::optional<TForm1Normativ> m_reader;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck15()
{
    return std::make_unique<Check15>();
}
