#pragma once
// Tables of a generated base opened straight into the window's slots, for
// benchmarks that need a few tables and not the whole opening of a base.

#include "core/OpenBase.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "schema/Schema.h"

#include <QFile>

namespace bench_support {

// The table opened on its index; an inactive table when it cannot be.
inline WDbfFile::TablePtr openTable(const QString& path, const QString& index)
{
    WDbfFile::TablePtr t;
    OpenBase::Options o;
    o.index = index;
    o.showError = 0;
    OpenBase::OpenFile(t, path, o);
    return t;
}

// Every price file of the folder (`zen`, with its slash) in its slot.
inline void adoptPriceTables(TForm1& form, const QString& zen)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i) {
        const QString path = zen + QStringLiteral("z_poz_%1.dbf").arg(QChar::fromLatin1(schema::priceKinds[i]));
        if (QFile::exists(path))
            state.PriceTables[size_t(i)].Adopt(openTable(path, QStringLiteral("TSTP_IND")));
    }
}

} // namespace bench_support
