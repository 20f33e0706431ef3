#pragma once
// The look-ups of the transport sources over the open base: ktr.dbf, the
// materials price file read by the region reader for any region, the base
// rows of the positions table and the reference base (WNormBase). Every handle is the
// caller's or the reader's own, so the window's tables and current-position
// record stay as they are.
//
// Material rows are kept while they are not written: the price calculation
// forgets a material once it posted it, so later reads see what it wrote.

#include "basefiles/TForm1Normativ.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "transport/TransportSources.h"

#include <QHash>

class TForm1;

class WNormBase;

namespace dbf {
class Table;
}

namespace transport {

class BaseTransportLookups final : public TransportLookups {
public:
    // positions: o_poz.dbf on TSTPR_IND; groups: o_poz.dbf on DEDR_IND (null:
    // no group has members); ktr: ktr.dbf on KTRVR_IND (null: no calculation
    // is found); reference: the reference base opened in its region (null:
    // none).
    BaseTransportLookups(TForm1& form, dbf::Table& positions, dbf::Table* groups, dbf::Table* ktr,
                         WNormBase* reference);

    std::optional<QByteArray> KtrRashod(const QByteArray& number, const QByteArray& rayon) override;
    std::optional<MaterialRow> Material(const PositionKey& key, const RegionState::sRayon& region) override;
    std::vector<PositionKey> GroupMembers(const QByteArray& ded) override;
    std::optional<PositionKey> SplitKod(const QString& code) override;
    std::optional<ReferenceRow> Reference(const PositionKey& key) override;

    // The name of a unit code, trimmed and in lower case (looked up once).
    QString UnitName(const QByteArray& kei);
    // The unit of a position's base row in the positions table; empty when
    // it has none.
    QString PositionUnit(const PositionKey& key);
    // The rows kept of a material are read again at the next look-up.
    void Forget(const PositionKey& key);

private:
    struct Fields {
        bool tr = false, trPrc = false;
    };
    const Fields& fieldsOf(const RegionState::sRayon& region);

    TForm1& m_form;
    dbf::Table& m_positions;
    dbf::Table* m_groups;
    dbf::Table* m_ktr;
    WNormBase* m_reference;
    dbf::Table* m_prices; // the window's materials price file, for its fields
    bool m_hasRepKod = false;
    PositionRecords::stNormativRead m_read;
    TForm1Normativ m_reader;
    QHash<QByteArray, QString> m_units;
    QHash<QString, Fields> m_fields;
    QHash<QByteArray, std::vector<PositionKey>> m_groupsRead;
    // Rows read, by stored key and region code.
    QHash<QByteArray, QHash<QString, std::optional<MaterialRow>>> m_rows;
    size_t m_rowCount = 0;
};

} // namespace transport
