#include "platform/workbook/XlsxPackage.h"

#include "platform/workbook/WorkbookFile.h"

#include <QFile>

namespace workbook::xlsx {

namespace {

// The relationship id attribute (r:id, whatever the prefix).
QString relationId(const QXmlStreamReader& xml)
{
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return QString();
}

} // namespace

QString attr(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

qint64 ZipPart::readData(char* data, qint64 maxSize)
{
    if (m_failed)
        return -1;
    const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
    if (n > 0)
        m_total += n;
    if (n < 0 || m_total > m_limit) {
        m_failed = true;
        m_tooLarge = n >= 0;
        return -1;
    }
    return n;
}

Package::Package(const QString& path, qint64 maxPartSize) : m_path(path), m_maxPartSize(maxPartSize)
{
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
    if (m_zip)
        zip_discard(m_zip);
}

void Package::corrupt(const QString& part, const QString& detail) const
{
    throw Error(Error::Kind::Unreadable, m_path, part + QStringLiteral(": ") + detail);
}

void Package::tooLarge(const QString& part) const
{
    throw Error(Error::Kind::TooLarge, m_path,
                QStringLiteral("часть %1 в распакованном виде больше %2 МБ").arg(part).arg(m_maxPartSize >> 20));
}

bool Package::exists(const QString& part) const
{
    return zip_name_locate(m_zip, part.toUtf8().constData(), 0) >= 0;
}

zip_file_t* Package::openPart(const QString& part)
{
    const zip_int64_t index = zip_name_locate(m_zip, part.toUtf8().constData(), 0);
    if (index < 0)
        return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > zip_uint64_t(m_maxPartSize))
        tooLarge(part);
    zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        if (zip_get_error(m_zip)->zip_err == ZIP_ER_NOPASSWD || zip_get_error(m_zip)->zip_err == ZIP_ER_WRONGPASSWD)
            throw Error(Error::Kind::Encrypted, m_path);
        corrupt(part, QString::fromUtf8(zip_strerror(m_zip)));
    }
    return file;
}

QByteArray Package::read(const QString& part)
{
    zip_file_t* file = openPart(part);
    if (!file)
        corrupt(part, QStringLiteral("часть отсутствует"));
    ZipPart device(file, m_maxPartSize);
    QByteArray bytes = device.readAll();
    if (device.tooLarge())
        tooLarge(part);
    if (device.failed())
        corrupt(part, QStringLiteral("ошибка распаковки"));
    return bytes;
}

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
            const Relation rel = byId.value(relationId(xml));
            list.append({attr(xml, "name"), rel.target, rel.type.endsWith(u"/worksheet")});
        } else if (xml.name() == u"workbookView" && activeTab) {
            *activeTab = attr(xml, "activeTab").toInt();
        }
    });
    return list;
}

} // namespace workbook::xlsx
