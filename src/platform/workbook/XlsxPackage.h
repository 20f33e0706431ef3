#pragma once
// An .xlsx package opened for reading: a zip archive of XML parts found
// through their relationships, shared by the reader and the patcher.
//
//   _rels/.rels                  officeDocument -> the workbook part
//   xl/workbook.xml              <sheet name r:id>, <workbookView activeTab>
//   xl/_rels/workbook.xml.rels   r:id -> worksheet, sharedStrings, styles parts
//
// Element names are matched without their namespace. A failed inflate or bad
// XML makes the file unreadable; a part that unpacks past the package's limits
// (ReadLimits: its size, its ratio to its packed size, the sum over the parts
// read) is refused (Error TooLarge) before it is read, by the sizes the archive
// gives, and while it is read, should those sizes be false.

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

// The limit a part or the parts read together went past.
enum class Excess { None, Part, PartRatio, Book, BookRatio };

// What the parts of a package read so far unpacked to and were packed in.
struct Budget {
    ReadLimits limits;
    qint64 unpacked = 0;
    qint64 packed = 0;
    // The first limit a part of these sizes passes, among parts of those sums.
    Excess check(qint64 partUnpacked, qint64 partPacked, qint64 bookUnpacked, qint64 bookPacked) const;
};

class ZipPart final : public QIODevice {
public:
    ZipPart(zip_file_t* file, Budget& budget, qint64 packed) : m_file(file), m_budget(budget), m_packed(packed)
    {
        open(QIODevice::ReadOnly);
    }
    ~ZipPart() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }
    // Failed because the part unpacked past a limit, and which.
    bool tooLarge() const { return m_excess != Excess::None; }
    Excess excess() const { return m_excess; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_file;
    Budget& m_budget;
    qint64 m_packed;
    qint64 m_total = 0;
    bool m_failed = false;
    Excess m_excess = Excess::None;
};

class Package {
public:
    // Opens the archive read-only; its parts are read within the limits.
    // Throws Error (FileNotFound, Unreadable).
    explicit Package(const QString& path, const ReadLimits& limits = {});
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const QString& path() const { return m_path; }
    zip_t* zip() const { return m_zip; }

    [[noreturn]] void corrupt(const QString& part, const QString& detail) const;
    [[noreturn]] void tooLarge(const QString& part, Excess excess) const;
    bool exists(const QString& part) const;
    // Runs onStart for every start element of a part; a missing part answers false.
    template <class F> bool parse(const QString& part, F&& onStart)
    {
        qint64 packed = 0;
        zip_file_t* file = openPart(part, &packed);
        if (!file)
            return false;
        ZipPart device(file, m_budget, packed);
        QXmlStreamReader xml(&device);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement)
                onStart(xml);
        }
        if (device.tooLarge())
            tooLarge(part, device.excess());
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
    // Null for a missing part; throws for a part that cannot be opened or
    // that its stated sizes show past a limit. *packed: its packed size.
    zip_file_t* openPart(const QString& part, qint64* packed);

    QString m_path;
    Budget m_budget;
    zip_t* m_zip = nullptr;
};

} // namespace workbook::xlsx
