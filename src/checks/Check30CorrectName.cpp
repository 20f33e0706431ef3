// Checks 30 and 31: the names of positions and their work compositions begin
// correctly and keep each word to one alphabet.
#include "basefiles/TForm1Lookups.h"
#include "checks/CheckRegistry.h"
#include "core/WString.h"
#include "domain/NameRules.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "positions/TForm1TableNames.h"

namespace {

// One class serves two checks: m_sostav picks the number, the phrase and the source of the text,
// while the tests in Body are the same for both.
class CorrectNameCheck final : public BaseCheck {
public:
    explicit CorrectNameCheck(bool sostav) : m_sostav(sostav) {}
    int Number() const override { return m_sostav ? 31 : 30; }
    QString Phrase() const override
    {
        return m_sostav ? QStringLiteral("корректности наименований состава работ")
                        : QStringLiteral("корректности наименований нормативов");
    }
    bool AsksHyphen() const override { return true; }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        QString text, start;
        if (m_sostav) {
            const QString kod = run.KodOf(key);
            text = TForm1TableNames::GetSostavRabotText(PartOf<MainWindowState>(run.form).SOSTAV_Table.get(), key.tip,
                                                        key.sbor, key.tabl, CodePage::toOem(kod.trimmed()));
            // A work composition is tested from its own first character; a position name is tested
            // on parts.Raw instead, though the protocol line still quotes the full text.
            start = text;
        } else {
            QByteArray kei;
            bool found = false;
            TForm1Lookups::NaimParts parts;
            text = TForm1Lookups(run.form).GetPositionNaim(key, kei, found, &parts);
            start = parts.Raw;
        }
        // A position with nothing to test gives no line here; a name missing altogether is what
        // check 4 reports. If just one of the two strings is empty, the tests still run.
        if (text.isEmpty() && start.isEmpty())
            return;
        QString kod;
        // The code is built at the first finding and reused for later ones, so a position without
        // findings never pays for it.
        const auto code = [&] {
            if (kod.isEmpty())
                kod = run.KodOf(key);
            return kod;
        };
        if (!NameRules::CheckNameStart(start))
            run.protocol.Line(code() + QStringLiteral(" некорректное начало наименования: ") + text);
        QString word;
        // Words are numbered from 1 and the loop ends when GetWordEx finds no further word.
        // run.hyphen carries the user's answer to the question AsksHyphen requests. One position
        // can give several lines, one for each bad word.
        for (int n = 1; WString::GetWordEx(text, n, word, run.hyphen); ++n)
            if (!NameRules::CheckNameWord(word.trimmed()))
                run.protocol.Line(code() + QStringLiteral(" некорректное слово: ") + word);
    }

private:
    bool m_sostav;
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck30()
{
    return std::make_unique<CorrectNameCheck>(false);
}

std::unique_ptr<BaseCheck> MakeCheck31()
{
    return std::make_unique<CorrectNameCheck>(true);
}
