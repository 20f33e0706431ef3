/*
 * Builds, orders and hashes a key of three texts. operator< passes each pair of texts to the
 * static Compare and stops at the first that differs.
 */
#include "reports/library/tree/WResPartKey.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <utility>

WResPartKey::WResPartKey(QString code, QString name, QString unit)
    : m_code(std::move(code)), m_name(std::move(name)), m_unit(std::move(unit))
{
}

int WResPartKey::Compare(const QString& a, const QString& b)
{
    // English has no tailoring of its own: its collation is the root's.
    thread_local const QCollator collator = [] {
        // Each thread builds its own collator on its first call and reuses it afterwards, so
        // sorting does not pay for the setup at every comparison.
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    if (const int c = collator.compare(a, b))
        return c;
    // Reached only on a collation tie.
    return QString::compare(a, b);
}

bool WResPartKey::operator<(const WResPartKey& other) const
{
    if (const int c = Compare(m_code, other.m_code))
        return c < 0;
    if (const int c = Compare(m_name, other.m_name))
        return c < 0;
    return Compare(m_unit, other.m_unit) < 0;
}

size_t qHash(const WResPartKey& key, size_t seed)
{
    return qHashMulti(seed, key.Code(), key.Name(), key.Unit());
}
