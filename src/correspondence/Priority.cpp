/*
 * Picks the record of a group that gets priority and, for labour, works out the old code to look
 * for. ChoosePriority falls back to index 0, for an empty list too, so the caller must know that a
 * record exists before using the index.
 */
#include "correspondence/Priority.h"

namespace soot {

QString GradeTarget(const QString& code)
{
    const QString head = code.left(7);
    if (code.size() < 2)
        return {};
    if (head == u"З1-100-")
        return QStringLiteral("З1-10") + code.right(2);
    if (head == u"З2-100-")
        return QStringLiteral("З0-00") + code.right(2);
    // From here on just the second character from the end is kept: "З3-100-40" gives "З3-0014".
    if (head == u"З3-100-")
        return QStringLiteral("З3-001") + code.at(code.size() - 2);
    if (head == u"З3-200-")
        return QStringLiteral("З2-001") + code.at(code.size() - 2);
    return {};
}

int ChoosePriority(int criterion, const std::vector<PriorityCandidate>& c, const QString& newCode)
{
    int w = 0;
    switch (criterion) {
    case 0:
    case 1: {
        long double bound = 1e10L;
        for (size_t i = 0; i < c.size(); ++i) {
            const long double v = criterion == 0 ? c[i].distance : c[i].price;
            // The strict comparison keeps the earlier of equal values: prices 5, 3 and 3 under
            // criterion 1 give index 1.
            if (v < bound) {
                bound = v;
                w = int(i);
            }
        }
        return w;
    }
    case 2: {
        long double bound = -1e10L;
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].price > bound) {
                bound = c[i].price;
                w = int(i);
            }
        return w;
    }
    case 3: {
        const QString target = GradeTarget(newCode);
        if (target.isEmpty())
            return 0;
        for (size_t i = 0; i < c.size(); ++i)
            if (!c[i].code.trimmed().isEmpty() && c[i].code == target)
                return int(i);
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace soot
