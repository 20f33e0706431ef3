#pragma once
// An .xlsx package opened for reading: a zip archive of XML parts found
// through their relationships, shared by the reader and the patcher.
//
//   _rels/.rels                  officeDocument -> the workbook part
//   xl/workbook.xml              <sheet name r:id>, <workbookView activeTab>
//   xl/_rels/workbook.xml.rels   r:id -> worksheet, sharedStrings, styles parts
//
// Element names are matched without their namespace. A failed inflate or bad
// XML makes the file unreadable; a part that unpacks past the package's limit
// is refused (Error TooLarge) before it is read, by the size the archive
// gives, and while it is read, should that size be false.

#include "platform/workbook/WorkbookFile.h"

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

namespace workbook::xlsx {

struct Relation {
    QString type;
    QString target; // the part name inside the package
};

// One <sheet> of the workbook part, in the workbook's order.
struct SheetEntry {
    QString name;
    QString part;   // empty when its relationship is missing
    bool worksheet; // false for chart sheets and the like
};

QString attr(const QXmlStreamReader& xml, const char* name);

class ZipPart final : public QIODevice {
public:
    ZipPart(zip_file_t* file, qint64 limit) : m_file(file), m_limit(limit) { open(QIODevice::ReadOnly); }
    ~ZipPart() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }
    // Failed because the part unpacked past the limit.
    bool tooLarge() const { return m_tooLarge; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_file;
    qint64 m_limit;
    qint64 m_total = 0;
    bool m_failed = false;
    bool m_tooLarge = false;
};

class Package {
public:
    // Opens the archive read-only; no part may unpack past maxPartSize bytes.
    // Throws Error (FileNotFound, Unreadable).
    explicit Package(const QString& path, qint64 maxPartSize = kDefaultMaxPartSize);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const QString& path() const { return m_path; }
    zip_t* zip() const { return m_zip; }

    [[noreturn]] void corrupt(const QString& part, const QString& detail) const;
    [[noreturn]] void tooLarge(const QString& part) const;
    bool exists(const QString& part) const;
    // Runs onStart for every start element of a part; a missing part answers false.
    template <class F> bool parse(const QString& part, F&& onStart)
    {
        zip_file_t* file = openPart(part);
        if (!file)
            return false;
        ZipPart device(file, m_maxPartSize);
        QXmlStreamReader xml(&device);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement)
                onStart(xml);
        }
        if (device.tooLarge())
            tooLarge(part);
        if (device.failed())
            corrupt(part, QStringLiteral("ошибка распаковки"));
        if (xml.hasError())
            corrupt(part, xml.errorString());
        return true;
    }
    // The bytes of a part. Requires: exists(part).
    QByteArray read(const QString& part);

    // A relationship target resolved against the folder of its source part.
    static QString resolve(const QString& folder, const QString& target);
    QList<Relation> readRelations(const QString& part, const QString& folder, QHash<QString, Relation>* byId = nullptr);

    // The workbook part; throws Error (Unsupported) when the package has none.
    QString workbookPart();
    // The relationships of the workbook part, in file order and by id.
    QList<Relation> workbookRelations(const QString& workbookPart, QHash<QString, Relation>& byId);
    // The sheets of the workbook part; activeTab gets <workbookView activeTab>.
    QList<SheetEntry> sheets(const QString& workbookPart, const QHash<QString, Relation>& byId, int* activeTab);

private:
    // Null for a missing part; throws for a part that cannot be opened.
    zip_file_t* openPart(const QString& part);

    QString m_path;
    qint64 m_maxPartSize;
    zip_t* m_zip = nullptr;
};

} // namespace workbook::xlsx
