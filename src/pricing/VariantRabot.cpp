/*
 * Loads the rows of the kinds table into items, keeps one ticked per group and writes changed
 * ticks back to the table. Open fills m_items, Check changes only those items in memory, and Next
 * writes the differences and then rebuilds m_variant. BuildVariantText reads the table itself and
 * not the items, so the ticks have to be stored before it runs. The open table is shared by these
 * methods until Close.
 */
#include "pricing/VariantRabot.h"

#include "core/WDbfFile.h"
#include "platform/base/NativePath.h"

#include <QFileInfo>

#include <array>

namespace work_kinds {

// Length of the variant text and the highest group number BuildVariantText accepts.
constexpr int kGroups = 20;

QString allA()
{
    return QString(kGroups, u'A');
}

} // namespace work_kinds

using namespace work_kinds;

VariantRabot::~VariantRabot()
{
    Close();
}

void VariantRabot::SetParams(const QString& variant, const QString& baseFolder, const QString& baseType)
{
    m_variant = variant;
    m_baseFolder = baseFolder;
    m_baseType = baseType;
}

QString VariantRabot::GetFileName() const
{
    return NativePath::fromNative(m_baseFolder).file(u"nrsp_var.dbf").str();
}

bool VariantRabot::openTable()
{
    // An open table is reused, so the text built in Next reads the same table the marks were just
    // written to.
    if (m_table && m_table->Active())
        return true;
    return WDbfFile().OpenEx(m_table, GetFileName(), 0, true, {{"NUM_IND", "NUM", ""}}, "NUM_IND");
}

VariantRabot::Opened VariantRabot::Open()
{
    Close();
    if (!QFileInfo::exists(GetFileName()))
        return Opened::Missing;
    if (!openTable())
        return Opened::Unreadable;
    dbf::Table& t = *m_table;
    QByteArray previous;
    bool shaded = false;
    for (t.First(); !t.Eof(); t.Next()) {
        Item item;
        const QByteArray num = t.FieldByName("NUM").AsString();
        // Only the previous row is compared, so this relies on the order by NUM. For NUM 1, 1, 2
        // startsGroup comes out true, false, true and shaded true, true, false.
        item.startsGroup = m_items.empty() || num != previous;
        if (item.startsGroup)
            shaded = !shaded;
        previous = num;
        item.shaded = shaded;
        item.group = num.trimmed().toInt();
        const QString letter = t.FieldByName("VAR").AsText();
        item.letter = letter.isEmpty() ? QChar() : letter.front();
        item.text = t.FieldByName("NAIM").AsText();
        item.stored = item.checked = t.FieldByName("DA_NET").AsString() == "*";
        item.recNo = t.RecNo();
        m_items.push_back(item);
    }
    if (!m_variant.isEmpty()) {
        for (Item& item : m_items) {
            // Groups count from 1, letters from 0. With the variant "AB" the rows of group 2 are
            // ticked where the letter is B, and group 3 keeps its stored mark.
            if (item.group >= 1 && item.group <= m_variant.size())
                item.checked = item.letter == m_variant.at(item.group - 1);
        }
    }
    return Opened::Read;
}

void VariantRabot::Check(int index)
{
    if (index < 0 || size_t(index) >= m_items.size())
        return;
    for (Item& item : m_items) {
        if (item.group == m_items[size_t(index)].group)
            item.checked = false;
    }
    m_items[size_t(index)].checked = true;
}

bool VariantRabot::Next(const WriteRunner& run)
{
    std::vector<Item*> changed;
    for (Item& item : m_items) {
        // Ticks set from the starting variant differ from stored too, so they are written even if
        // nobody clicked.
        if (item.checked != item.stored)
            changed.push_back(&item);
    }
    if (!changed.empty()) {
        dbf::Table& t = *m_table;
        const bool written = run([&] {
            for (const Item* item : changed) {
                t.GotoBookmark(dbf::Bookmark{item->recNo});
                t.Edit();
                t.FieldByName("DA_NET").SetAsString(item->checked ? "*" : " ");
                t.Post();
            }
        });
        // stored is left alone here, so another call collects the same rows again.
        if (!written) {
            t.Refresh();
            return false;
        }
        for (Item* item : changed)
            item->stored = item->checked;
    }
    m_variant = BuildVariantText();
    return true;
}

QString VariantRabot::BuildVariantText()
{
    if (m_baseType == u"1" || m_baseType == u"9" || m_baseType == u"M")
        return QString();
    if (!QFileInfo::exists(GetFileName()) || !openTable())
        return allA();
    // One slot more than the groups, so a group number is the index itself and slot 0 stays
    // unused.
    std::array<bool, kGroups + 1> present{};
    std::array<QString, kGroups + 1> chosen;
    std::array<bool, kGroups + 1> found{};
    dbf::Table& t = *m_table;
    for (t.First(); !t.Eof(); t.Next()) {
        bool ok = false;
        const QByteArray num = t.FieldByName("NUM").AsString();
        const int group = num.toInt(&ok);
        // The number has to be in its plain form: "01" parses as 1 but is skipped.
        if (!ok || group < 1 || group > kGroups || num != QByteArray::number(group))
            continue;
        present[size_t(group)] = true;
        // The first marked row of a group decides; later marked ones are ignored.
        if (found[size_t(group)] || t.FieldByName("DA_NET").AsString() != "*")
            continue;
        found[size_t(group)] = true;
        // A chosen kind without a letter counts as "A", so later groups keep their places.
        const QString letter = t.FieldByName("VAR").AsText().trimmed();
        chosen[size_t(group)] = letter.isEmpty() ? QStringLiteral("A") : letter;
    }
    QString text;
    // With B chosen in group 1 and C in group 3, the text is "BAC" followed by seventeen "A".
    for (int i = 1; i <= kGroups; ++i)
        text += present[size_t(i)] && found[size_t(i)] ? chosen[size_t(i)] : QStringLiteral("A");
    return text;
}

void VariantRabot::Close()
{
    WDbfFile().Close(m_table);
    m_items.clear();
}
