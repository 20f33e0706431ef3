/*
 * Decides which norms a command covers and walks a base over them. ReadChoice restores the stored
 * range and flags, RangeFilter applies them to one key through Passes, and WalkRange offers each
 * row to such a filter before visiting it.
 */
#include "comparison/ZamenaRange.h"

#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "indices/IsSbornikChecked.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/PercentSteps.h"
#include "secondbase/WNormBase.h"

namespace zamena {

Range RangeOfStored(int stored)
{
    // Only values that match an enumerator reach the cast, so 2, -1 and 7 all come out as Chosen.
    return stored == Current || stored == All || stored == Categories ? Range(stored) : Chosen;
}

bool GetCategoryFlag(const QString& flags, int index)
{
    // digitValue gives -1 for a character that is no digit, so a letter or a space counts as
    // unticked.
    return index >= 0 && index < flags.size() && flags.at(index).digitValue() > 0;
}

void SetCategoryFlag(QString& flags, int index, bool ticked)
{
    if (flags.size() < 10)
        flags = QString(10 - flags.size(), u'0') + flags;
    if (index >= 0 && index < flags.size())
        flags[index] = ticked ? u'1' : u'0';
}

const std::vector<QString>& CategoryItems()
{
    return SbornikCategoryNames();
}

Choice ReadChoice(const QString& iniFile, const QString& section)
{
    Choice c;
    WIniFile ini;
    int vid = 0;
    ini.ReadInteger(iniFile, section, QStringLiteral("VidDiapason"), vid);
    c.range = RangeOfStored(vid);
    ini.ReadString(iniFile, section, QStringLiteral("aCheckedSbornikEdNorma"), c.flags);
    return c;
}

// Current is not tested here and passes like All; RangeFilter compares the collection beforehand.
// With Chosen, an empty list passes nothing.
bool Passes(const Choice& choice, const WKnigaIDCodes& codes, const QByteArray& tip, const QByteArray& sbor,
            const QByteArray& tabl)
{
    if (!WResurs::IsKodGroupE(CodePage::fromOem(tip)))
        return false;
    if (choice.range == Chosen) {
        for (const stSborniki& s : choice.chosen)
            if (s.TIP == tip && s.SBOR == sbor)
                return true;
        return false;
    }
    if (choice.range == Categories)
        return IsSbornikChecked(codes, tip, sbor, tabl, choice.flags);
    return true;
}

// The collection is padded to the width of stored keys, so "8" becomes "8" and two spaces;
// unpadded it would equal no key.
RangeFilter::RangeFilter(const Choice& choice, const WKnigaIDCodes& codes, const QByteArray& tip,
                         const QByteArray& sbor)
    : choice(choice), codes(codes), curTip(tip), curSbor(sbor.leftJustified(3, ' '))
{
}

bool RangeFilter::operator()(const PositionKey& key) const
{
    if (choice.range == Current && (key.tip != curTip || key.sbor != curSbor))
        return false;
    return Passes(choice, codes, key.tip, key.sbor, key.tabl);
}

bool WalkRange(WNormBase& base, const std::function<bool(const PositionKey&)>& keep,
               const std::function<void(const PositionKey&)>& visit)
{
    const qint64 n = base.FirstPoz();
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    progress->setRange(n);
    ui::PercentSteps steps(*progress, n);
    base.GoFirstPoz();
    for (qint64 i = 0; i < n; ++i, base.NextPoz()) {
        if (!steps.at(i))
            return false;
        // keep and visit both run before NextPoz, so they can read values of the current row. An
        // empty type ends the walk early but still counts as completed.
        const PositionKey key = base.CurrentKey();
        if (key.tip.isEmpty())
            break;
        if (keep(key))
            visit(key);
    }
    return true;
}

} // namespace zamena
