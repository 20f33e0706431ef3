#pragma once
// The kinds of work of a base by group ("nrsp_var.dbf": NUM group number,
// VAR letter, NAIM name, DA_NET "*" for the chosen kind of its group): the
// list a person ticks one kind per group in, the ticks stored back, and the
// variant text the overhead and profit norms load with (one letter per group,
// groups 1 to 20, "A" for a group without a choice).
//
// The dialog over it is TVariantRabotDialog1 (pricing/ui), run through
// VariantRabotPort.

#include "platform/dbf/Table.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class VariantRabot {
public:
    struct Item {
        int group = 0; // NUM read as a whole number
        QChar letter;  // the first character of VAR
        QString text;  // NAIM
        bool startsGroup = false;
        bool shaded = false; // groups alternate shaded (the first) and plain
        bool checked = false;
        quint32 recNo = 0;
        bool stored = false; // DA_NET is "*" in the table
    };
    enum class Opened { Missing, Unreadable, Read };
    // Runs the writes as one command (all or nothing); false when they were
    // put back.
    using WriteRunner = std::function<bool(const std::function<void()>&)>;

    VariantRabot() = default;
    ~VariantRabot();
    VariantRabot(const VariantRabot&) = delete;
    VariantRabot& operator=(const VariantRabot&) = delete;

    void SetParams(const QString& variant, const QString& baseFolder, const QString& baseType);
    const QString& GetVariant() const { return m_variant; }
    QString GetFileName() const;

    // Reads the rows in group order; a non-empty starting variant ticks, in
    // each group it covers, the kind of its letter; other groups keep their
    // stored marks.
    Opened Open();
    const std::vector<Item>& Items() const { return m_items; }
    // Ticks the item and unticks the others of its group.
    void Check(int index);
    // Stores the marks that changed through the runner, then makes the
    // variant text. False (nothing stored, the variant as it was) when the
    // runner put the writes back.
    bool Next(const WriteRunner& run);
    // The variant text of the stored marks.
    QString BuildVariantText();
    void Close();

private:
    bool openTable();

    QString m_variant;
    QString m_baseFolder;
    QString m_baseType;
    std::unique_ptr<dbf::Table> m_table;
    std::vector<Item> m_items;
};
