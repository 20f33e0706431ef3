#pragma once
// The fields of a table in a list to tick: a memo field is listed in the
// greyed text colour with no box (it can be selected, so that a space on it
// ticks nothing else), since its value (the number of a block in the .dbt) is
// never written; ticking all or by name passes over it.

#include "platform/dbf/DbfFormat.h"

#include <QListWidget>

namespace tabletools_ui {

constexpr int kMemoRole = Qt::UserRole + 1;

inline QListWidgetItem* addFieldItem(QListWidget* list, const dbf::FieldDef& def)
{
    auto* item = new QListWidgetItem(def.name, list);
    if (def.isMemo()) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setForeground(list->palette().brush(QPalette::Disabled, QPalette::Text));
        item->setData(kMemoRole, true);
        item->setToolTip(QStringLiteral("Поле типа Memo: только для чтения"));
        return item;
    }
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

inline void setTicked(QListWidgetItem* item, bool tick)
{
    if (!item->data(kMemoRole).toBool())
        item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
}

} // namespace tabletools_ui
