#pragma once
// Handles of the position display's own on tables of the open base, so that
// look-ups made while a grid paints (a position's prices, a resource part, a
// representative) move no cursor, range or tag of the window's tables; and
// the answers of the closed-rate test, kept until the base's change count
// moves. TForm1::Lookups holds one; the base's closing drops it.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class TForm1;

namespace dbf {
class Table;
}

class PositionLookups {
public:
    PositionLookups();
    ~PositionLookups();

    // A handle of this set on the file of `table`, on the same tag (no range,
    // no filter); null when `table` is null or closed or its file cannot be
    // opened.
    dbf::Table* Handle(const dbf::Table* table);
    // The same through the form's set, made on first use.
    static dbf::Table* Own(TForm1& form, const dbf::Table* table);

    // The kept answer for a key while the change count is `changeCount`.
    std::optional<bool> ZakrNorma(const QByteArray& key, int32_t changeCount);
    void KeepZakrNorma(const QByteArray& key, int32_t changeCount, bool closed);

private:
    std::map<QString, std::unique_ptr<dbf::Table>> m_handles;
    // The handle last given for a table: the same while both share one store.
    std::map<const dbf::Table*, dbf::Table*> m_byTable;
    QHash<QByteArray, bool> m_zakrNorma;
    int32_t m_changeCount = 0;
};
