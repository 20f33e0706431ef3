#pragma once
// The key of one line of a resource sample: code, name and unit name. Keys
// order by the code, then the name, then the unit, each text by the root
// collation of ICU, case-sensitive (Latin before Cyrillic, small letters
// before capitals); texts the collation holds equal fall back to their code
// units, so two keys are equal only when their three texts are.

#include <QString>

class WResPartKey {
public:
    WResPartKey(QString code, QString name, QString unit);
    WResPartKey(const WResPartKey&) = default;
    WResPartKey& operator=(const WResPartKey&) = default;
    virtual ~WResPartKey() = default;

    const QString& Code() const { return m_code; }
    const QString& Name() const { return m_name; }
    const QString& Unit() const { return m_unit; }

    bool operator<(const WResPartKey& other) const;
    bool operator==(const WResPartKey& other) const
    {
        return m_code == other.m_code && m_name == other.m_name && m_unit == other.m_unit;
    }

    // The order of two texts as the key compares them: below, at or above 0.
    static int Compare(const QString& a, const QString& b);

private:
    QString m_code;
    QString m_name;
    QString m_unit;
};

size_t qHash(const WResPartKey& key, size_t seed = 0);
