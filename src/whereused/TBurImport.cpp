/*
 * Loads enlarged rates into the tables of a base, one at a time. Open connects the tables, learns
 * their layout and indexes the contents tree; it has to come before the rest. LoadNorm checks and
 * packs a rate, then writes its contents node, name rows, work composition, price row and
 * resources, all under the key held in `m_key`. The nodes it touches are gathered on the way, and
 * RenumberPoryadok and SortNodesByCode work through them once the rates are loaded.
 */
#include "whereused/TBurImport.h"

#include "contents/TSortNodeByCode.h"
#include "core/Commutils.h"
#include "core/TCommonDLL.h"
#include "core/TDateTimeStr.h"
#include "core/TEdIzKei.h"
#include "core/TGenKey32.h"
#include "core/WEdIzm.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "whereused/BurRateCheck.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kNotEntered = QStringLiteral(" [НОРМАТИВ НЕ ЗАГРУЖЕН]");
// The growth byte runs from 0x80 to 0xFF, so 128 rows are all that one byte can tell apart.
constexpr int kMaxGrowthRows = 128;
constexpr unsigned char kFirstGrowth = 0x80; // "А" in 866

// The ROST value of the n-th row of a text spread over several rows: 0 gives 0x80, 127 gives 0xFF.
// `n` must stay below kMaxGrowthRows.
QByteArray growth(int n)
{
    return QByteArray(1, char(kFirstGrowth + n));
}

// Only lengthens: a value already wider than `width` comes back whole, so a caller that needs an
// exact length has to cut it as well.
QByteArray padRight(QByteArray bytes, int width, char fill = ' ')
{
    if (bytes.size() < width)
        bytes.append(width - bytes.size(), fill);
    return bytes;
}

// The entry of a folder named `name` whatever the letter case on disk.
QString entryOf(const QString& folder, const QString& name)
{
    // The name is returned as the disk spells it, so that it also opens on a case-sensitive file
    // system; an empty result means there is no such file.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (info.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return info.fileName();
    return {};
}

// The leading decimal digits of a text as a number (0 when none).
int leadingNumber(QByteArrayView text)
{
    int n = 0;
    for (char c : text) {
        // The limit keeps `n` within an int: the largest value let through, 100000000, becomes at
        // most 1000000009. Digits after that are ignored.
        if (c < '0' || c > '9' || n > 100000000)
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Chunks of at most `width` characters; an empty text gives one empty chunk.
QStringList cut(const QString& text, int width)
{
    QStringList chunks;
    for (qsizetype at = 0; at < text.size(); at += width)
        chunks << text.mid(at, width);
    // The one empty chunk makes the writers store a row even for a rate or node without a name.
    if (chunks.isEmpty())
        chunks << QString();
    return chunks;
}

} // namespace

const QString TBurImport::kCaption = QStringLiteral("Загрузка БУР (Дорнель)");

TBurImport::TBurImport(const TCommonDLL& dll, ui::Feedback& feedback) : TDmBase(dll, feedback)
{
    // The root of the enlarged rates in the contents: four bytes, the "У" of code page 866 and
    // three 0x11. It is the parent of the collections and the prefix of the numbered node IDs,
    // whose number therefore starts at byte 4.
    m_root = CodePage::toOem(u"У") + QByteArray(3, '\x11');
}

TBurImport::~TBurImport()
{
    Close();
}

void TBurImport::Open(const QString& baseFolder, const QString& baseType, const QString& settingsFolder)
{
    // The steps below depend on their order: the tables of a base opened earlier are closed first,
    // prepareTables finds out the code page that openCorrespondence picks its file by, and
    // indexContents walks the contents table prepareTables has opened.
    BaseKind = baseType.isEmpty() ? 0 : baseType[0].toLatin1();
    m_baseType = baseType;
    CloseTables();
    m_baseFolder = Connect(baseFolder);
    m_zen = Connect(baseFolder + QStringLiteral("/ZEN"));
    // The correspondence table may have to be created in this folder, so the folder must exist by
    // then.
    QDir().mkpath(settingsFolder);
    Connect(settingsFolder);
    prepareTables();
    openCorrespondence(settingsFolder);
    indexContents();
}

void TBurImport::Close()
{
    CloseTables();
}

void TBurImport::CloseTables()
{
    // The key generators go with the tables: they hold the widths, and the unit one the used
    // codes, of the base being closed.
    m_ids.reset();
    m_unitKeys.reset();
    for (dbf::Table* t : {&tbE, &tbO, &tbNk, &tbNt, &tbS, &tbR, &tbZu, &tbEx})
        t->Close();
}

void TBurImport::prepareTables()
{
    const WEdIzm units(m_baseType, m_baseFolder, QString());
    QString unitsFile = units.GetFileName();
    // Keeps what follows the last separator of either kind; with neither, -1 + 1 leaves the name
    // whole.
    unitsFile = unitsFile.mid(std::max(unitsFile.lastIndexOf(u'/'), unitsFile.lastIndexOf(u'\\')) + 1);
    const QString unitsName = entryOf(m_baseFolder, unitsFile);
    if (unitsName.isEmpty())
        throw EBaseLocExcept(QStringLiteral("Не удалось открыть таблицу: ") + units.GetFileName());
    OpenTable(tbE, m_baseFolder, unitsName);
    OpenTable(tbO, m_zen, QStringLiteral("o_poz.dbf"));
    OpenTable(tbNk, m_zen, QStringLiteral("n_knig.dbf"));
    OpenTable(tbNt, m_zen, QStringLiteral("n_tabl.dbf"));
    OpenTable(tbS, m_zen, QStringLiteral("sostav.dbf"));
    OpenTable(tbR, m_zen, QStringLiteral("r_poz_c.dbf"));
    OpenTable(tbZu, m_zen, QStringLiteral("z_poz_u.dbf"));

    // Each table is asked on its own whether it has the NAIM_W field: if so its names are written
    // there in the ANSI code page, otherwise to NAIM in the OEM one.
    m_ansiO = tbO.FindField("NAIM_W");
    m_ansiNk = tbNk.FindField("NAIM_W");
    m_ansiNt = tbNt.FindField("NAIM_W");
    m_ansiS = tbS.FindField("NAIM_W");
    // Names are cut by these widths. Both code pages take one byte a character, so the field's
    // bytes can be counted as characters.
    m_nameWidthO = tbO.FieldByName(m_ansiO ? "NAIM_W" : "NAIM").Def().width;
    m_nameWidthS = tbS.FieldByName(m_ansiS ? "NAIM_W" : "NAIM").Def().width;
    m_nameWidthNt = tbNt.FieldByName(m_ansiNt ? "NAIM_W" : "NAIM").Def().width;
    // writeNodeRows fills these two fields without asking whether they exist, so a base that lacks
    // one is refused here, before any rate is loaded.
    for (const char* field : {m_ansiNt ? "TABLPREF_W" : "TABL_PREF", m_ansiNt ? "TABL_KOD_W" : "TABL_KOD"})
        if (!tbNt.FindField(field))
            throw EBaseLocExcept(QStringLiteral(" Не найдено поле ") + QLatin1String(field) +
                                 QStringLiteral(" таблицы ") + tbNt.TableName());
    m_ansiE = tbE.FindField("ED_IZ_W");

    // The key searches and ranges further down name no index: they rely on these being the current
    // ones and pass their values in the order of these expressions. Whoever changes an expression
    // must change the searches with it.
    RebuildIndex(tbE, QStringLiteral("ED_IZ_IND"), QLatin1String(m_ansiE ? "ED_IZ_W" : "ED_IZ"));
    RebuildIndex(tbNk, QStringLiteral("TS_IND"), QStringLiteral("TIP+SBOR"));
    RebuildIndex(tbO, QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));
    RebuildIndex(tbR, QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));
    RebuildIndex(tbS, QStringLiteral("NORM_IND"), QStringLiteral("NORM"));
    RebuildIndex(tbZu, QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"));

    // The resource part's layout.
    m_perRow = tbR.FindField("RASH_1") ? 1 : 6;
    // The field's name tells how many resources share a row: RASH_1 means one, the other two
    // layouts six.
    m_quantityField = tbR.FindField("RASH_1")   ? QStringLiteral("RASH_1")
                      : tbR.FindField("RASH_6") ? QStringLiteral("RASH_6")
                                                : QStringLiteral("RASH");
    // A packed byte holds two characters. A field of 24 bytes with six quantities a row leaves 4
    // bytes each, so a quantity may have 8 characters.
    m_quantityDigits = tbR.FieldByName(m_quantityField).Def().width / m_perRow * 2;
    m_emptyQuantity = m_dll.Upacks_u(QByteArray(m_quantityDigits, ' '));
    // Stands for "П", the quantity of an empty cell, while `m_emptyQuantity` fills unused places
    // and replaces quantities that are too long.
    m_dashQuantity = m_dll.Upacks_u(padRight("---", m_quantityDigits));
    // A packed code takes 10 or 4 bytes, so with six a row the field must be 60 or 24 bytes wide;
    // any other width stops the opening.
    const int kodWidth = tbR.FieldByName("KOD").Def().width;
    if (kodWidth != m_perRow * 10 && kodWidth != m_perRow * 4)
        throw EBaseLocExcept(
            QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(kodWidth));
    m_codeBytes = kodWidth / m_perRow;
    // Fills the unused places of a position's last row, in the same width as a real code.
    m_emptyCode = m_codeBytes == 10 ? QByteArray(" \x11\x11\x11\x11\x11 \x11\x11 ") : QByteArray(" \x11\x11\x11");
    // The identifiers are optional: without the ID_RES field `m_ids` stays null, and
    // writeResourcePart tests it before each use.
    if (dbf::Field* ids = tbR.FindField("ID_RES")) {
        const int width = ids->Def().width / m_perRow;
        m_ids = std::make_unique<TGenKey32>(width, false, 1);
        m_emptyId = QByteArray(width, '\x11');
    }
    loadUnitKeys();
}

void TBurImport::loadUnitKeys()
{
    const int width = tbE.FieldByName("KEI").Def().width;
    if (width != 1 && width != 2)
        throw EBaseLocExcept(QStringLiteral("Недопустимый размер поля KEI таблицы единиц измерения"));
    m_unitKeys = std::make_unique<TEdIzKei>(width);
    // The scan is made without an index, and the one findUnit searches by is put back after it.
    // Each code found is registered with the generator that addUnit takes new codes from.
    const QString index = tbE.IndexName();
    tbE.SetIndexName(QString());
    for (tbE.First(); !tbE.Eof(); tbE.Next())
        m_unitKeys->AddUsedKey(padRight(tbE.FieldByName("KEI").AsString(), width));
    tbE.SetIndexName(index);
}

void TBurImport::openCorrespondence(const QString& settingsFolder)
{
    // The file follows the code page of the base's units, as its texts are stored and compared in
    // that code page. A missing file is created empty with the two fields used below.
    const QString name = m_ansiE ? QStringLiteral("EIexW.dbf") : QStringLiteral("EIex.dbf");
    QString file = entryOf(settingsFolder, name);
    if (file.isEmpty()) {
        dbf::createTable(settingsFolder + u'/' + name, {dbf::FieldDef{QStringLiteral("UNIT"), 'C', 40},
                                                        dbf::FieldDef{QStringLiteral("UNIT_NB"), 'C', 40}});
        file = name;
    }
    OpenTable(tbEx, settingsFolder, file);
}

void TBurImport::ClearUnitCorrespondence()
{
    // There is no Next here: the loop counts on Delete leaving the cursor on the following row.
    for (tbEx.First(); !tbEx.Eof();)
        tbEx.Delete();
}

// ---- contents ----

void TBurImport::indexContents()
{
    // Takes three passes. The first records tables and collections and finds the highest node
    // number in use; the second can then tie sections to collections wherever their rows stand;
    // the third writes the sections' codes. `m_nodeIds` ends up leading from a printable code
    // without its "У" to the node's ID.
    m_counter = 0;
    m_nodeIds.clear();
    m_parents.clear();
    m_tableNodes.clear();
    if (!tbNt.FindField("SRC_KOD"))
        throw EBaseLocExcept(QStringLiteral("Ошибка при загрузке оглавления:\n в таблице ") + tbNt.TableName() +
                             QStringLiteral(" не найдено поле \"SRC_KOD \"."));
    const QString broken = QStringLiteral("Ошибка при загрузке оглавления");
    const QByteArray typeLetter = CodePage::toOem(u"У");
    std::map<QByteArray, QString> collections, sections;
    for (tbNt.First(); !tbNt.Eof(); tbNt.Next()) {
        const QByteArray id = tbNt.FieldByName("ID").AsString();
        const QByteArray ded = tbNt.FieldByName("DED").AsString();
        if (!id.contains(m_root) && !ded.contains(m_root))
            continue;
        // Numbered IDs are the root followed by a decimal number, so the root and "57" raise the
        // counter to 57 and the next node gets 58. The size test leaves out the root itself, which
        // has no number.
        if (tbNt.FieldByName("ROST").AsString() == growth(0))
            for (const QByteArray& v : {ded, id})
                if (v.size() > 4 && v.startsWith(m_root))
                    m_counter = std::max(m_counter, leadingNumber(v.mid(4)));
        const QByteArray vid = tbNt.FieldByName("VID").AsString();
        if (vid == "T") {
            const QString code =
                MakeTableCode(tbNt.FieldByName("TIP").AsString(), padRight(tbNt.FieldByName("SBOR").AsString(), 3),
                              padRight(tbNt.FieldByName("TABL").AsString(), 3));
            if (!code.startsWith(u'У') || code.size() <= 5)
                throw EBaseLocExcept(broken);
            // The "У" is dropped: "У01-02-003" is kept as "01-02-003", the form in which
            // findOrCreateTableNode looks a table up.
            const QString source = code.mid(1);
            m_nodeIds[source] = id;
            tbNt.Edit();
            tbNt.FieldByName("SRC_KOD").SetAsText(source);
            tbNt.Post();
        } else if (vid == "S") {
            // A collection's ID is the type letter and up to three bytes of SBOR, just as
            // findOrCreateTableNode builds it from the key.
            if (!id.startsWith(typeLetter) || id.size() > 4)
                throw EBaseLocExcept(broken);
            const QString code = PackContentsId(typeLetter, padRight(id.mid(1), 3), QByteArray());
            if (!code.startsWith(u'У') || code.size() <= 1)
                throw EBaseLocExcept(broken);
            const QString source = code.mid(1);
            m_nodeIds[source] = id;
            collections[id] = source;
            tbNt.Edit();
            tbNt.FieldByName("SRC_KOD").SetAsText(source);
            tbNt.Post();
        }
    }
    // Sections: only the kind the import makes ("O", named "Отдел NN."); other
    // children of a collection (the base's own "R" sections) keep no code.
    for (tbNt.First(); !tbNt.Eof(); tbNt.Next()) {
        if (tbNt.FieldByName("ROST").AsString() != growth(0) || tbNt.FieldByName("VID").AsString() != "O")
            continue;
        const auto collection = collections.find(tbNt.FieldByName("DED").AsString());
        if (collection == collections.end())
            continue;
        const QString name = tbNt.FieldByName(m_ansiNt ? "NAIM_W" : "NAIM")
                                 .AsText(m_ansiNt ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem)
                                 .trimmed();
        const QString lower = name.toLower();
        int number = 0;
        // "Отдел 02." leaves "02." after the word, and the digits give 2. At most four digits are
        // read, and a name without a number leaves 0; both 0 and anything over 99 are refused
        // below.
        if (lower.startsWith(QStringLiteral("отдел")) && lower.size() > 6) {
            const QString rest = lower.mid(5).trimmed();
            qsizetype i = 0;
            while (i < rest.size() && rest[i].isDigit() && i < 4)
                number = number * 10 + rest[i++].digitValue();
        }
        if (number < 1 || number > 99)
            throw EBaseLocExcept(QStringLiteral("Ошибка при загрузке оглавления (") + name + QStringLiteral("...)"));
        // Two digits are always written, so section 2 of collection "01" becomes "01-02", the
        // first two pieces of its tables' codes.
        const QString source = collection->second + QStringLiteral("-%1").arg(number, 2, 10, QChar(u'0'));
        const QByteArray id = tbNt.FieldByName("ID").AsString();
        m_nodeIds[source] = id;
        sections[id] = source;
    }
    if (sections.empty())
        return;
    // The name was read from the first row of each section only, but the code belongs on all its
    // rows, continuation rows included; hence another pass by ID.
    for (tbNt.First(); !tbNt.Eof(); tbNt.Next()) {
        const auto section = sections.find(tbNt.FieldByName("ID").AsString());
        if (section == sections.end())
            continue;
        tbNt.Edit();
        tbNt.FieldByName("SRC_KOD").SetAsText(section->second);
        tbNt.Post();
    }
}

void TBurImport::ensureCollection()
{
    // Searches by the current index TIP+SBOR, so a collection gets its row in this table once,
    // however many of its rates are loaded.
    if (tbNk.FindKeyBytes({m_key.tip, m_key.sbor}))
        return;
    tbNk.Insert();
    tbNk.FieldByName("TIP").SetAsString(m_key.tip);
    tbNk.FieldByName("SBOR").SetAsString(m_key.sbor);
    tbNk.FieldByName("TABL").SetAsString("\x11\x11");
    tbNk.FieldByName("ROST").SetAsString(growth(0));
    setName(tbNk, m_ansiNk, m_ansiNk ? "NAIM_W" : "NAIM",
            QStringLiteral("Сборник ") + m_tableParts.value(0) + QStringLiteral("."));
    tbNk.Post();
}

QByteArray TBurImport::findOrCreateTableNode()
{
    // Searches from the narrowest level up and creates only what is missing. For "01-02-003" it
    // tries the table, then section "01-02", then collection "01"; a new table under a known
    // section needs one node, in an unknown collection three.
    const QString p1 = m_tableParts.value(0), p2 = m_tableParts.value(1), p3 = m_tableParts.value(2);
    const QString table = p1 + u'-' + p2 + u'-' + p3;
    if (auto it = m_nodeIds.find(table); it != m_nodeIds.end())
        return it->second;
    const QString section = p1 + u'-' + p2;
    if (auto it = m_nodeIds.find(section); it != m_nodeIds.end())
        return addTableNode(table, m_rate->tableName, it->second);
    QByteArray collection;
    if (auto it = m_nodeIds.find(p1); it != m_nodeIds.end()) {
        collection = it->second;
    } else {
        // A collection's ID comes from the packed key and uses no number; sections and tables take
        // theirs from the counter.
        collection = m_key.tip + m_key.sbor;
        addNode(p1, QStringLiteral("Сборник ") + p1 + u'.', m_root, collection, 'S');
    }
    ++m_counter;
    const QByteArray sectionId = m_root + QByteArray::number(m_counter);
    addNode(section, QStringLiteral("Отдел ") + p2 + u'.', collection, sectionId, 'O');
    return addTableNode(table, m_rate->tableName, sectionId);
}

void TBurImport::addNode(const QString& source, const QString& name, const QByteArray& parent, const QByteArray& id,
                         char kind)
{
    writeNodeRows(source, name, parent, id, kind, false);
}

QByteArray TBurImport::addTableNode(const QString& source, const QString& name, const QByteArray& parent)
{
    // Raised before use, as the counter holds the last number given out.
    ++m_counter;
    const QByteArray id = m_root + QByteArray::number(m_counter);
    writeNodeRows(source, name, parent, id, 'T', true);
    return id;
}

void TBurImport::writeNodeRows(const QString& source, const QString& name, const QByteArray& parent,
                               const QByteArray& id, char kind, bool table)
{
    // The ID gets longer as the counter grows. One wider than the field is refused before the
    // node's first row is written.
    if (id.size() > tbNt.FieldByName("ID").Def().width)
        throw EBaseLocExcept(QStringLiteral("Ошибка при добавление узла оглавления (переполнение счетчика ID)"));
    const QStringList chunks = cut(name, m_nameWidthNt);
    // A long name continues over rows that differ only in ROST and the name part: 300 characters
    // in a field of 120 give parts of 120, 120 and 60 under 0x80, 0x81 and 0x82. What exceeds 128
    // rows is left out and logged.
    for (int i = 0; i < chunks.size() && i < kMaxGrowthRows; ++i) {
        tbNt.Insert();
        tbNt.FieldByName("ROST").SetAsString(growth(i));
        tbNt.FieldByName("VID").SetAsString(QByteArray(1, kind));
        tbNt.FieldByName("ID").SetAsString(id);
        tbNt.FieldByName("DED").SetAsString(parent);
        setName(tbNt, m_ansiNt, m_ansiNt ? "NAIM_W" : "NAIM", chunks[i]);
        tbNt.FieldByName("SRC_KOD").SetAsText(source);
        if (table) {
            tbNt.FieldByName("TIP").SetAsString(m_key.tip);
            tbNt.FieldByName("SBOR").SetAsString(m_key.sbor);
            tbNt.FieldByName("TABL").SetAsString(m_key.tabl);
            setName(tbNt, m_ansiNt, m_ansiNt ? "TABLPREF_W" : "TABL_PREF", QStringLiteral("Таблица"));
            setName(tbNt, m_ansiNt, m_ansiNt ? "TABL_KOD_W" : "TABL_KOD", source);
        }
        tbNt.Post();
    }
    if (chunks.size() > kMaxGrowthRows)
        Log(QStringLiteral("Наименование узла оглавления превышает допустимую длину:"), name);
    // The next rate of the same table finds the node here instead of adding another, and the
    // parent is remembered for SortNodesByCode.
    m_nodeIds[source] = id;
    m_parents.insert(parent);
}

void TBurImport::SortNodesByCode()
{
    // Only parents that received a node since Open are sorted; with none there is nothing to do.
    if (m_parents.empty())
        return;
    TSortNodeByCode sorter(&tbNt);
    sorter.SortNodes(std::vector<QByteArray>(m_parents.begin(), m_parents.end()), false);
}

// ---- one rate ----

void TBurImport::setName(dbf::Table& table, bool ansi, const char* field, const QString& text)
{
    table.FieldByName(field).SetAsText(text, ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem);
}

void TBurImport::setPositionKey(dbf::Table& table)
{
    table.FieldByName("TIP").SetAsString(m_key.tip);
    table.FieldByName("SBOR").SetAsString(m_key.sbor);
    table.FieldByName("TABL").SetAsString(m_key.tabl);
    table.FieldByName("POZ").SetAsString(m_key.poz);
}

void TBurImport::deletePositionRows(dbf::Table& table)
{
    // Needs the table's current index to be TIP+SBOR+TABL+POZ, as the key gives the four values in
    // that order. The range confines the deletion to one position and is lifted on both ways out,
    // or later searches would still be confined to it.
    const QList<QByteArray> key{m_key.tip, m_key.sbor, m_key.tabl, m_key.poz};
    table.SetRange(key, key);
    try {
        for (table.First(); !table.Eof();)
            table.Delete();
    } catch (...) {
        table.CancelRange();
        throw;
    }
    table.CancelRange();
}

bool TBurImport::LoadNorm(const CsNorm& rate)
{
    // State of the previous rate is dropped first, so a rate that fails the check leaves none of
    // it behind. False means the rate was logged and not loaded.
    m_rate = nullptr;
    m_key = ClGetKod::Parts();
    m_tableParts.clear();
    const QString prefix = rate.rateCode;
    const QString failed = CheckBurRate(rate, ClGetKod(m_dll, m_baseType), BaseKind, m_key);
    if (!failed.isEmpty()) {
        Log(prefix, failed);
        return false;
    }
    m_tableParts = rate.tableCode.trimmed().split(u'-');
    // Points at the caller's rate, which the writers below read; it is not a copy.
    m_rate = &rate;

    // Everything that can reject the rate is settled before the first write.
    std::vector<PreparedResource> resources;
    try {
        const BurResourceLines lines = ReadBurResourceLines(rate.resources);
        // These lines only report resources left out; the rate itself goes on.
        for (const QString& text : lines.log)
            Log(prefix, text);
        for (const BurResource& r : lines.resources) {
            PreparedResource p{r.code, PackResourceCode(r.code), {}};
            // Three cases: "П" becomes the dashes; a quantity with more characters than fit is
            // logged and stored as empty, its resource staying in the list; any other is padded
            // with blanks to the full width and packed.
            if (r.quantity == QStringLiteral("П")) {
                p.packedQuantity = m_dashQuantity;
            } else if (r.quantity.size() > m_quantityDigits) {
                p.packedQuantity = m_emptyQuantity;
                Log(prefix, QStringLiteral("расход ресурса ") + r.code + QStringLiteral(" <") + r.quantity +
                                QStringLiteral("> не соответствует допустимой размерности [РАСХОД НЕ ЗАНОСИТСЯ]"));
            } else {
                p.packedQuantity = m_dll.Upacks_u(padRight(r.quantity.toLatin1(), m_quantityDigits));
            }
            resources.push_back(p);
        }
    } catch (const EBaseLocExcept& e) {
        // Reached by a quantity that is no number or a resource code that cannot be packed. Only
        // this rate is dropped, and the caller can go on with the next.
        Log(prefix, e.Message().trimmed() + kNotEntered);
        m_rate = nullptr;
        return false;
    }
    bool rejected = false;
    // Only the rate's own unit may raise a question or a warning. The mass unit is asked for with
    // an empty text, which never leads to a question, and is skipped once the first call was
    // cancelled.
    const std::optional<QByteArray> kei = unitKey(rate.unit, true, rejected);
    const std::optional<QByteArray> massKei = rejected ? std::nullopt : unitKey(QString(), false, rejected);
    if (rejected || !kei || !massKei) {
        Log(prefix, QStringLiteral("не задана единица измерения") + kNotEntered);
        m_rate = nullptr;
        return false;
    }

    // The node comes before the norm, whose rows store its ID in DED.
    ensureCollection();
    const QByteArray node = findOrCreateTableNode();
    writeNorm(node, *kei);
    writeWorkComposition();
    writePriceRow(tbZu, *massKei);
    writeResourcePart(resources);
    return true;
}

void TBurImport::writeNorm(const QByteArray& tableNode, const QByteArray& kei)
{
    // The code without its "У", as in the SRC_KOD of the contents.
    const QString shortCode = m_rate->rateCode.mid(1);
    TDateTimeStr stamp;
    stamp.SetNow(true);
    const int redWidth = tbO.FieldByName("RED").Def().width;
    // Two characters go into a byte, so the text is packed to twice the field's width.
    const QByteArray red = PackFieldText(m_dll, QStringLiteral("9000"), redWidth * 2);
    // Rows of an earlier load go first: the new name may take fewer rows, and the old ones would
    // remain behind it.
    deletePositionRows(tbO);
    const QStringList chunks = cut(m_rate->rateName, m_nameWidthO);
    for (int i = 0; i < chunks.size() && i < kMaxGrowthRows; ++i) {
        tbO.Insert();
        setPositionKey(tbO);
        tbO.FieldByName("ROST").SetAsString(growth(i));
        setName(tbO, m_ansiO, m_ansiO ? "NAIM_W" : "NAIM", chunks[i]);
        tbO.FieldByName("SRC_NORM").SetAsText(shortCode);
        tbO.FieldByName("ALT_NORM").SetAsText(QStringLiteral("КСЦ ") + shortCode);
        tbO.FieldByName("OPR").SetAsString(QByteArray(1, '\x82'));
        tbO.FieldByName("KEI").SetAsString(kei);
        tbO.FieldByName("KOD_NAIM").SetAsString("\xFE\xFE\xFE");
        tbO.FieldByName("RED").SetAsString(red);
        tbO.FieldByName("DED").SetAsString(tableNode);
        if (dbf::Field* f = tbO.FindField("DATETIME"))
            f->SetAsText(stamp.ToString());
        tbO.Post();
    }
    if (chunks.size() > kMaxGrowthRows)
        Log(m_rate->rateCode, QStringLiteral("наименование норматива превышает допустимую длину"));
    // Remembered for RenumberPoryadok, also when the table's node existed before.
    m_tableNodes.insert(tableNode);
}

void TBurImport::writeWorkComposition()
{
    const QString text = m_rate->composition.join(u' ');
    // These rows are found by the full rate code, "У" included, in code page 866, as the current
    // index of this table is NORM and not the position key.
    const QByteArray key = CodePage::toOem(m_rate->rateCode);
    tbS.SetRange({key}, {key});
    try {
        for (tbS.First(); !tbS.Eof();)
            tbS.Delete();
    } catch (...) {
        tbS.CancelRange();
        throw;
    }
    tbS.CancelRange();
    // Tested after the deletion on purpose: a rate loaded again without a composition loses its
    // old one.
    if (text.isEmpty())
        return;
    const QStringList chunks = cut(text, m_nameWidthS);
    for (int i = 0; i < chunks.size() && i < kMaxGrowthRows; ++i) {
        tbS.Insert();
        tbS.FieldByName("TIP").SetAsString(m_key.tip);
        tbS.FieldByName("SBOR").SetAsString(m_key.sbor);
        tbS.FieldByName("TABL").SetAsString(m_key.tabl);
        tbS.FieldByName("NORM").SetAsString(key);
        tbS.FieldByName("ROST").SetAsString(growth(i));
        setName(tbS, m_ansiS, m_ansiS ? "NAIM_W" : "NAIM", chunks[i]);
        tbS.Post();
    }
    if (chunks.size() > kMaxGrowthRows)
        Log(m_rate->rateCode, QStringLiteral("текст состава работ превышает допустимую длину"));
}

void TBurImport::writePriceRow(dbf::Table& table, const QByteArray& massKei)
{
    // A row loaded before keeps its prices: only a new row is filled.
    if (table.FindKeyBytes({m_key.tip, m_key.sbor, m_key.tabl, m_key.poz}))
        return;
    table.Insert();
    setPositionKey(table);
    // Goes through the fields the table really has, so bases with different price columns need no
    // list here. The key is already set and is skipped; the named groups are cleared, and the rest
    // is filled to its full width with 0x11.
    for (int i = 0; i < table.FieldCount(); ++i) {
        dbf::Field* f = table.Fields(i);
        const QString name = f->FieldName().toUpper();
        if (name == u"TIP" || name == u"SBOR" || name == u"TABL" || name == u"POZ")
            continue;
        if (name == u"MAS" || name == u"GUID_APX" || name.startsWith(u"USENRB_R") || name.startsWith(u"USESPB_R") ||
            name.startsWith(u"USENRT_R") || name.startsWith(u"USESPT_R"))
            f->Clear();
        else if (name == u"MAS_KEI")
            f->SetAsString(massKei);
        else
            f->SetAsString(QByteArray(f->Def().width, '\x11'));
    }
    table.Post();
}

QByteArray TBurImport::PackResourceCode(const QString& code) const
{
    // "Н" or "н" with two digits is a number code, packed from its number and the letter's case:
    // "Н05" passes 5 and false. Every other code is split like a rate's, and a failure there
    // rejects the whole rate in LoadNorm.
    if (code.size() == 3 && (code[0] == u'Н' || code[0] == u'н') && code[1].isDigit() && code[2].isDigit())
        return MakeNumberCodeKey(code.mid(1).toInt(), code[0] == u'н');
    ClGetKod::Parts parts;
    if (!ClGetKod(m_dll, m_baseType).SplitKod(code, BaseKind, false, parts))
        throw EBaseLocExcept(QStringLiteral("Ошибка при упаковке кода ресурса ") + code);
    // Brought to exactly the width of one place in KOD; a shorter or longer code would shift all
    // that follow it in the row.
    return padRight(parts.joined(), m_codeBytes).left(m_codeBytes);
}

void TBurImport::writeResourcePart(const std::vector<PreparedResource>& resources)
{
    // The old resources go even when the new list is empty, so a reload leaves none of them. The
    // identifiers start anew for each position.
    deletePositionRows(tbR);
    if (m_ids)
        m_ids->Reset();
    if (resources.empty())
        return;
    QByteArray codes, quantities, ids;
    const int kodWidth = tbR.FieldByName("KOD").Def().width;
    // Writes the collected places as one row and empties the buffers for the next. The three
    // buffers grow together, so the n-th place of each belongs to the same resource.
    auto flush = [&] {
        tbR.Insert();
        setPositionKey(tbR);
        tbR.FieldByName("KOD").SetAsString(codes);
        tbR.FieldByName(m_quantityField).SetAsString(quantities);
        if (!ids.isEmpty())
            tbR.FieldByName("ID_RES").SetAsString(ids);
        tbR.Post();
        codes.clear();
        quantities.clear();
        ids.clear();
    };
    for (const PreparedResource& r : resources) {
        codes += r.packedCode;
        quantities += r.packedQuantity;
        if (m_ids)
            ids += m_ids->NextKey();
        // With six a row, eight resources give a full row here and leave two for the last one;
        // with one a row, each resource is written at once.
        if (codes.size() >= kodWidth)
            flush();
    }
    if (!codes.isEmpty()) {
        // The last row is filled up in all three buffers: after two resources of six, four empty
        // places follow.
        while (codes.size() < kodWidth) {
            codes += m_emptyCode;
            quantities += m_emptyQuantity;
            if (m_ids)
                ids += m_emptyId;
        }
        flush();
    }
}

void TBurImport::RenumberPoryadok()
{
    // Numbers the positions of each touched node from 1 in key order. The temporary index brings a
    // node's rows together, and as PORYADOK is not part of it, writing the number does not move a
    // row during the walk.
    const QString remembered = tbO.IndexName();
    RebuildIndex(tbO, QStringLiteral("DTSP_IND"), QStringLiteral("DED+TIP+SBOR+TABL+POZ"));
    try {
        for (const QByteArray& node : m_tableNodes) {
            const int dedWidth = tbO.FieldByName("DED").Def().width;
            // Goes to the first row of the node, or past its place when it has none; the loop then
            // ends at once because DED differs.
            tbO.FindNearest({padRight(node, dedWidth)});
            int counter = 0;
            QByteArray last, logged;
            bool first = true;
            for (; !tbO.Eof() && tbO.FieldByName("DED").AsString() == node; tbO.Next()) {
                const QByteArray key =
                    padRight(tbO.FieldByName("TIP").AsString(), 1) + padRight(tbO.FieldByName("SBOR").AsString(), 3) +
                    padRight(tbO.FieldByName("TABL").AsString(), 3) + padRight(tbO.FieldByName("POZ").AsString(), 3);
                // Continuation rows share the number of their position: two rows of one position
                // and one of the next get 000001, 000001 and 000002.
                if (first || key != last)
                    ++counter;
                first = false;
                last = key;
                tbO.Edit();
                // Six digits are full at 999999. Positions beyond lose their number, and `logged`
                // keeps a position of several rows from being reported more than once.
                if (counter > 999999) {
                    tbO.FieldByName("PORYADOK").Clear();
                    if (key != logged) {
                        QString code;
                        ClGetKod(m_dll, m_baseType)
                            .MakeKod({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, BaseKind, code);
                        Log(code, QStringLiteral("переполнение счетчика порядка следования нормативов в узле "
                                                 "оглавления [ПОРЯДОК НЕ ЗАНОСИТСЯ]"));
                        logged = key;
                    }
                } else {
                    tbO.FieldByName("PORYADOK").SetAsString(QByteArray::number(counter).rightJustified(6, '0'));
                }
                tbO.Post();
            }
        }
    } catch (...) {
        // The temporary index is dropped and the former one restored on failure too, since later
        // searches in this table count on it.
        DropIndex(tbO, QStringLiteral("DTSP_IND"));
        tbO.SetIndexName(remembered);
        throw;
    }
    DropIndex(tbO, QStringLiteral("DTSP_IND"));
    tbO.SetIndexName(remembered);
}

// ---- units ----

bool TBurImport::findUnit(const QString& name, QByteArray& code)
{
    // The key has to be in the code page of the indexed name field. When the unit is not found,
    // `code` keeps its value.
    const QByteArray key = m_ansiE ? CodePage::toAnsi(name) : CodePage::toOem(name);
    if (!tbE.FindKeyBytes({key}))
        return false;
    code = padRight(tbE.FieldByName("KEI").AsString(), tbE.FieldByName("KEI").Def().width);
    return true;
}

QByteArray TBurImport::addUnit(const QString& name)
{
    const QByteArray code = m_unitKeys->NextKey();
    const dbf::TextCodec codec = m_ansiE ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    tbE.Insert();
    tbE.FieldByName("KEI").SetAsString(code);
    tbE.FieldByName(m_ansiE ? "ED_IZ_W" : "ED_IZ").SetAsText(name, codec);
    // This second field is optional. It gets the name as given in a base of kind 'M' and in
    // capitals in the others.
    if (dbf::Field* f = tbE.FindField(m_ansiE ? "ED_COOT_W" : "ED_COOT"))
        f->SetAsText(BaseKind == 'M' ? name : name.toUpper(), codec);
    tbE.Post();
    return code;
}

QStringList TBurImport::UnitNames()
{
    QStringList names;
    const dbf::TextCodec codec = m_ansiE ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    for (tbE.First(); !tbE.Eof(); tbE.Next())
        names << tbE.FieldByName(m_ansiE ? "ED_IZ_W" : "ED_IZ").AsText(codec);
    return names;
}

QString TBurImport::correspondence(const QString& unit)
{
    const QByteArray key = m_ansiE ? CodePage::toAnsi(unit) : CodePage::toOem(unit);
    const dbf::TextCodec codec = m_ansiE ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    // Compares bytes row by row, as no index is built for this table. An empty result means no
    // recorded answer.
    for (tbEx.First(); !tbEx.Eof(); tbEx.Next())
        if (tbEx.FieldByName("UNIT").AsString() == key)
            return tbEx.FieldByName("UNIT_NB").AsText(codec);
    return {};
}

void TBurImport::recordCorrespondence(const QString& unit, const QString& baseUnit)
{
    const dbf::TextCodec codec = m_ansiE ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    tbEx.Insert();
    tbEx.FieldByName("UNIT").SetAsText(unit, codec);
    tbEx.FieldByName("UNIT_NB").SetAsText(baseUnit, codec);
    tbEx.Post();
}

std::optional<QByteArray> TBurImport::unitKey(const QString& text, bool warn, bool& rejected)
{
    // "1 т" is looked up, recorded and remembered as "т", while "100 т" stays whole. The base's
    // own units are tried first, then the recorded correspondences, then the answers without a
    // unit, and only then is the question asked.
    const QString u = text.startsWith(QStringLiteral("1 ")) ? text.mid(2) : text;
    QByteArray code;
    if (findUnit(u, code))
        return code;
    // An empty text is no unit (below): nothing to ask.
    QString name = u.isEmpty() ? QString() : correspondence(u);
    if (name.isEmpty() && !u.isEmpty()) {
        if (auto it = m_unitsAsked.find(u); it != m_unitsAsked.end())
            return it->second;
        UnitAnswer answer;
        // The callback receives this object and may walk the units through UnitNames; the searches
        // after it start anew, so a moved cursor does no harm. Without a callback the default
        // answer decides.
        if (AskUnit)
            answer = AskUnit(text, *this);
        switch (answer.result) {
        case UnitAnswer::Result::Cancel:
            // The only case that rejects the rate. It is not remembered, so the next rate with
            // this unit asks again.
            rejected = true;
            return std::nullopt;
        case UnitAnswer::Result::Ignore:
            // The rate is stored without the unit.
            if (warn)
                Log(m_rate ? m_rate->rateCode : QString(), QStringLiteral("не задана единица измерения"));
            name.clear();
            break;
        case UnitAnswer::Result::Ok:
            name = answer.unit;
            // Recorded for later loads; an empty name is not recorded and is treated below as no
            // unit.
            if (!name.isEmpty())
                recordCorrespondence(u, name);
            break;
        }
    }
    if (name.isEmpty()) {
        // No unit: the base's unit of empty name, else the empty code; none is added.
        if (!findUnit(QString(), code))
            code = QByteArray(tbE.FieldByName("KEI").Def().width, ' ');
        // Remembered so that further rates with this unit are not asked about; they return early
        // above, without another warning.
        m_unitsAsked[u] = code;
        return code;
    }
    // The chosen or recorded name may be missing from this base, and is then added under a new
    // code.
    if (!findUnit(name, code))
        code = addUnit(name);
    return code;
}
