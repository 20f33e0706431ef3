#pragma once
// The pairing of an imported collection's price regions with the regions of
// the base: the region entries of both price tables, the pairs the user makes
// and the map from base field names to collection field names they give.
// The dialog TFormMapFieldsB shows it; no widget here.
//
// 1. An entry is "Район " + the code of a regional price field, or
//    "Цены С2-С5" for the plain prices; entries are unique and sorted.
// 2. The suffix of a table ("_R", "_X", "_P") is that of its last regional
//    price field, in field order; it builds the names of its side of the map.

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class TFormMapFieldsBModel {
public:
    static inline const QString kPlain = QStringLiteral("Цены С2-С5");

    // A base entry and the collection entry paired with it (empty: none).
    struct Entry {
        QString caption;
        QString paired;
        bool operator==(const Entry&) const = default;
    };

    // The entries of a table's fields, names in `excluded` left out, and the
    // table's suffix. For the collection, plain fields (C2 ... C5 and the
    // plain machine components) count when no regional field does.
    static QStringList FillRayonList(const QStringList& fields, const QStringList& excluded, bool collection,
                                     QString& suffix);

    // Fills both lists; a list without entries leaves the map unneeded.
    TFormMapFieldsBModel(const QStringList& collectionFields, const QStringList& baseFields,
                         const QStringList& collectionExcluded = {}, const QStringList& baseExcluded = {});

    // False when either table has no regional price field: no question.
    bool Needed() const { return m_needed; }
    bool AskAgain = true;

    std::vector<Entry> Map; // the base list (lvMap)
    QStringList From;       // the collection list (lvFrom)
    int MapSelected = -1;   // -1: none
    int FromSelected = -1;
    QString BaseSuffix, FromSuffix;

    // Each returns the message that stops it, empty when it was done.
    // The selected base entry takes the selected collection entry; the first
    // base entry is selected afterwards.
    QString AddPair();
    // Every base entry takes the selected collection entry.
    QString MapAllRayons();
    QString ClearSelected();
    void ClearAll();

    // The map of the pairs made: base field name -> collection field name,
    // for every field of the base region of each paired entry.
    void Accept(QMap<QString, QString>& result) const;
    // One pair: the component with the base suffix and code, to the component
    // with the collection suffix and code (or alone, the plain price).
    void AddFieldPair(QMap<QString, QString>& result, const QString& component, const QString& baseCode,
                      const QString& fromCode) const;

private:
    QStringList m_baseFields; // upper-cased
    bool m_needed = false;
};
