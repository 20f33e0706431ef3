#pragma once
// The columns of the positions grid DBGrid1, one row each: every place that
// builds, titles, widens or hides a column of the grid reads this table.

#include <QString>
#include <Qt>

#include <vector>

class TForm1;

namespace dbf {
class Table;
}

struct PositionColumn {
    // When a collection is shown, a column whose rule is `ByKind` is widened
    // to `width` or hidden; `Always` keeps the grid's own width; `Never` is
    // hidden by the window.
    enum class Shown { Never, Always, ByKind };

    QString title;         // in collections of norms
    QString resourceTitle; // in collections of resources, the same when empty
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The cell's text of a record of the positions file.
    QString (*text)(TForm1& form, dbf::Table& record) = nullptr;
    Shown shown = Shown::Always;
    // `ByKind`: shown in a collection of this kind, `resources` when it is
    // shown as a collection of resources, `workKinds` when the where-used
    // counts' item is ticked.
    bool (*shownIn)(const QString& kind, bool resources, bool workKinds) = nullptr;
    // The cell painted in the grid's mismatch colour when this says so.
    bool (*mismatch)(TForm1& form, dbf::Table& record) = nullptr;

    const QString& TitleIn(bool resources) const
    {
        return resources && !resourceTitle.isEmpty() ? resourceTitle : title;
    }
};

// The grid's columns, in their order.
const std::vector<PositionColumn>& PositionColumns();
// A collection of resources ("l", "c", "p").
bool IsResourceKind(const QString& kind);
