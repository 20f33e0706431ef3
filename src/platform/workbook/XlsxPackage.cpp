/*
 * Opens a zip package, finds its workbook and sheets through the relationship parts, and holds
 * everything it unpacks to the read limits. Callers go from workbookPart() to workbookRelations()
 * and then sheets(), each needing the result of the one before. Every part is opened by
 * openPart(), which tests the stated sizes, and is read through a ZipPart, which tests the real
 * ones chunk by chunk. Both work on the package's one Budget, so what earlier parts took counts
 * against later ones.
 */
#include "platform/workbook/XlsxPackage.h"

#include "platform/workbook/WorkbookFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace workbook::xlsx {

namespace {

// The relationship id attribute (r:id, whatever the prefix).
QString relationId(const QXmlStreamReader& xml)
{
    // An id attribute without a namespace is passed over, since only the relationship one carries
    // a namespace. With none found the empty result matches no relationship, unless one has an
    // empty id.
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return QString();
}

} // namespace

// A missing attribute and an empty one both come back as an empty string.
QString attr(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

// Limits are tried from the part to the book, so a part that breaks several is reported by its
// own. With the defaults, 70 MB unpacked from 0.5 MB is over the 64 MB floor and over 100 times
// 0.5, hence PartRatio.
Excess Budget::check(qint64 partUnpacked, qint64 partPacked, qint64 bookUnpacked, qint64 bookPacked) const
{
    // Ratios compared without dividing: a packed size of 0 is no exception.
    auto pastRatio = [this](qint64 unpackedSize, qint64 packedSize) {
        // The product is taken in double because a large packed size times maxRatio could overflow
        // qint64.
        return unpackedSize > limits.ratioFloor &&
               double(unpackedSize) > double(limits.maxRatio) * double(std::max<qint64>(packedSize, 0));
    };
    if (partUnpacked > limits.maxPartSize)
        return Excess::Part;
    if (pastRatio(partUnpacked, partPacked))
        return Excess::PartRatio;
    // The larger of the two limits applies, so a single part within maxPartSize is not refused by
    // a smaller maxBookSize.
    if (bookUnpacked > std::max(limits.maxBookSize, limits.maxPartSize))
        return Excess::Book;
    if (pastRatio(bookUnpacked, bookPacked))
        return Excess::BookRatio;
    return Excess::None;
}

// Once failed, stays failed. The bytes are counted before the check, so at most one chunk past a
// limit is unpacked, and it is not handed on. The reader above sees only -1; the caller must ask
// tooLarge() and failed() afterwards for the reason.
qint64 ZipPart::readData(char* data, qint64 maxSize)
{
    if (m_failed)
        return -1;
    const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
    if (n < 0) {
        m_failed = true;
        return -1;
    }
    m_total += n;
    m_budget.unpacked += n;
    m_excess = m_budget.check(m_total, m_packed, m_budget.unpacked, m_budget.packed);
    if (m_excess != Excess::None) {
        m_failed = true;
        return -1;
    }
    return n;
}

Package::Package(const QString& path, const ReadLimits& limits) : m_path(path)
{
    m_budget.limits = limits;
    int err = 0;
    m_zip = zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, &err);
    if (!m_zip) {
        if (err == ZIP_ER_NOENT)
            throw Error(Error::Kind::FileNotFound, m_path);
        if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
            throw Error(Error::Kind::Unreadable, m_path, QStringLiteral("нет доступа"));
        throw Error(Error::Kind::Unreadable, m_path, QStringLiteral("архив повреждён"));
    }
}

Package::~Package()
{
    // Discarding closes the archive without writing anything back.
    if (m_zip)
        zip_discard(m_zip);
}

void Package::corrupt(const QString& part, const QString& detail) const
{
    throw Error(Error::Kind::Unreadable, m_path, part + QStringLiteral(": ") + detail);
}

void Package::tooLarge(const QString& part, Excess excess) const
{
    const ReadLimits& l = m_budget.limits;
    QString why;
    switch (excess) {
    case Excess::PartRatio:
        why = QStringLiteral("часть %1 в распакованном виде больше %2 МБ и более чем в %3 раз больше сжатой")
                  .arg(part)
                  .arg(l.ratioFloor >> 20)
                  .arg(l.maxRatio);
        break;
    case Excess::Book:
        why = QStringLiteral("части книги в распакованном виде вместе больше %1 МБ")
                  .arg(std::max(l.maxBookSize, l.maxPartSize) >> 20);
        break;
    case Excess::BookRatio:
        why = QStringLiteral("части книги в распакованном виде вместе больше %1 МБ и более чем в %2 раз больше "
                             "сжатых")
                  .arg(l.ratioFloor >> 20)
                  .arg(l.maxRatio);
        break;
    default:
        // Stands for Excess::Part. Shifting by 20 turns bytes into megabytes: 536870912 becomes
        // 512.
        why = QStringLiteral("часть %1 в распакованном виде больше %2 МБ").arg(part).arg(l.maxPartSize >> 20);
        break;
    }
    throw Error(Error::Kind::TooLarge, m_path, why);
}

bool Package::exists(const QString& part) const
{
    return zip_name_locate(m_zip, part.toUtf8().constData(), 0) >= 0;
}

zip_file_t* Package::openPart(const QString& part, qint64* packed)
{
    const zip_int64_t index = zip_name_locate(m_zip, part.toUtf8().constData(), 0);
    if (index < 0)
        return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    const bool stated = zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0;
    // A packed size the archive does not give counts as the largest it can
    // be: the file's (no ratio is then refused that the file allows).
    *packed = stated && (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(std::min<zip_uint64_t>(st.comp_size, 1ull << 62))
                                                        : QFileInfo(m_path).size();
    // The sums are tried out here without changing the budget. When the archive states no size,
    // readData is the only check.
    if (stated && (st.valid & ZIP_STAT_SIZE)) {
        // Capped at 2^62 so that the cast to a signed type cannot come out negative.
        const qint64 size = qint64(std::min<zip_uint64_t>(st.size, 1ull << 62));
        if (const Excess e = m_budget.check(size, *packed, m_budget.unpacked + size, m_budget.packed + *packed);
            e != Excess::None)
            tooLarge(part, e);
    }
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        if (zip_get_error(m_zip)->zip_err == ZIP_ER_NOPASSWD || zip_get_error(m_zip)->zip_err == ZIP_ER_WRONGPASSWD)
            throw Error(Error::Kind::Encrypted, m_path);
        corrupt(part, QString::fromUtf8(zip_strerror(m_zip)));
    }
    // Counted only once the part is open. The unpacked side is added by readData as bytes really
    // arrive, so stated sizes never enter that sum.
    m_budget.packed += *packed;
    return file;
}

QByteArray Package::read(const QString& part)
{
    qint64 packed = 0;
    zip_file_t* file = openPart(part, &packed);
    if (!file)
        corrupt(part, QStringLiteral("часть отсутствует"));
    ZipPart device(file, m_budget, packed);
    QByteArray bytes = device.readAll();
    // readAll returns whatever came before a failure, so the state is checked before the bytes are
    // given out. tooLarge goes first because a passed limit sets failed as well.
    if (device.tooLarge())
        tooLarge(part, device.excess());
    if (device.failed())
        corrupt(part, QStringLiteral("ошибка распаковки"));
    return bytes;
}

// From folder "xl/", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/styles.xml"
// gives "xl/styles.xml" and "../a.xml" gives "a.xml". A ".." at the root is dropped.
QString Package::resolve(const QString& folder, const QString& target)
{
    const QStringList parts = (target.startsWith(u'/') ? target.mid(1) : folder + target).split(u'/');
    QStringList out;
    for (const QString& p : parts) {
        if (p == u"..") {
            if (!out.isEmpty())
                out.removeLast();
        } else if (!p.isEmpty() && p != u".") {
            out.append(p);
        }
    }
    return out.join(u'/');
}

QList<Relation> Package::readRelations(const QString& part, const QString& folder, QHash<QString, Relation>* byId)
{
    QList<Relation> list;
    // parse's answer is not used: a missing relationships part simply gives an empty list. For a
    // repeated Id the hash keeps the last, the list keeps both.
    parse(part, [&](QXmlStreamReader& xml) {
        if (xml.name() != u"Relationship" || attr(xml, "TargetMode") == u"External")
            return;
        Relation r{attr(xml, "Type"), resolve(folder, attr(xml, "Target"))};
        list.append(r);
        if (byId)
            byId->insert(attr(xml, "Id"), r);
    });
    return list;
}

QString Package::workbookPart()
{
    // The usual place, kept when the relationships name no workbook. If several do, the last one
    // wins.
    QString part = QStringLiteral("xl/workbook.xml");
    for (const Relation& r : readRelations(QStringLiteral("_rels/.rels"), QString()))
        if (r.type.endsWith(u"/officeDocument"))
            part = r.target;
    if (!exists(part))
        throw Error(Error::Kind::Unsupported, m_path, QStringLiteral("в архиве нет книги Excel"));
    return part;
}

QList<Relation> Package::workbookRelations(const QString& workbookPart, QHash<QString, Relation>& byId)
{
    // "xl/workbook.xml" gives the folder "xl/" and the part "xl/_rels/workbook.xml.rels". Without
    // a slash lastIndexOf is -1, so the folder is empty.
    const QString folder = workbookPart.left(workbookPart.lastIndexOf(u'/') + 1);
    const QString relsPart =
        folder + QStringLiteral("_rels/") + workbookPart.mid(folder.size()) + QStringLiteral(".rels");
    return readRelations(relsPart, folder, &byId);
}

QList<SheetEntry> Package::sheets(const QString& workbookPart, const QHash<QString, Relation>& byId, int* activeTab)
{
    QList<SheetEntry> list;
    parse(workbookPart, [&](QXmlStreamReader& xml) {
        if (xml.name() == u"sheet") {
            // An unknown id gives an empty Relation, so the entry stays in the list with no part
            // and worksheet false.
            const Relation rel = byId.value(relationId(xml));
            list.append({attr(xml, "name"), rel.target, rel.type.endsWith(u"/worksheet")});
        } else if (xml.name() == u"workbookView" && activeTab) {
            *activeTab = attr(xml, "activeTab").toInt();
        }
    });
    return list;
}

} // namespace workbook::xlsx
