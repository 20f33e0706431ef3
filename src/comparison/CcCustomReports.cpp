/*
 * Turns the bytes of protocol files into report trees. LoadProtocols reads the files one by one
 * and passes the bytes to ProtocolTree, which first sorts the lines into headers and rows and only
 * then builds the children. The two passes keep headers in front of the rows wherever they stand
 * in the file.
 */
#include "comparison/CcCustomReports.h"

#include "platform/base/CodePage.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool isContents(const QString& field)
{
    const QString f = field.toLower();
    // The start of the field is compared, so a word that merely contains another needs its own
    // entry: "подраздел" does not start with "раздел".
    for (const char16_t* start : {u"раздел", u"отдел", u"подраздел", u"таблица"})
        if (f.startsWith(QString::fromUtf16(start)))
            return true;
    return false;
}

} // namespace

std::unique_ptr<CcReportElement> CcCustomReports::ProtocolTree(const QByteArray& oem, const QString& reportFileName)
{
    auto root = std::make_unique<CcReportElement>();
    QList<QStringList> headers, rows;
    bool started = false;
    for (QByteArray line : oem.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Splitting comes before trimming, since trimming the whole line would drop tabs at its
        // ends and change the field count that decides the kind of line.
        QStringList fields = CodePage::fromOem(line).split(u'\t');
        for (QString& f : fields)
            f = f.trimmed();
        if (fields.size() == 4) {
            headers << fields;
        } else if (fields.size() == 10) {
            // Ten-field lines before the first contents or "ГЭСН" line, such as column captions,
            // are dropped; once started is set, later ones are kept whatever they hold.
            if (isContents(fields[1]) || fields[0].startsWith(QStringLiteral("ГЭСН")) || started) {
                rows << fields;
                started = true;
            }
        }
    }
    for (int i = 0; i < headers.size(); ++i) {
        const QStringList& h = headers[i];
        // Without a four-field line the root gets none of these attributes, ReportFileName
        // included.
        if (i == 0) {
            root->SetAttribute(QStringLiteral("Name"), h[2]);
            root->SetAttribute(QStringLiteral("Value"), h[3]);
            root->SetAttribute(QStringLiteral("ReportFileName"), reportFileName);
            continue;
        }
        CcReportElement& e = root->AddChild(QString());
        e.SetAttribute(QStringLiteral("Name"), h[2]);
        e.SetAttribute(QStringLiteral("Value"), h[3]);
        e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Header"));
    }
    static const char* const kOld[] = {"OldCode", "OldName", "OldUnit", "OldRash"};
    static const char* const kNew[] = {"NewCode", "NewName", "NewUnit", "NewRash"};
    for (const QStringList& r : rows) {
        CcReportElement& e = root->AddChild(QString());
        if (isContents(r[1])) {
            e.SetAttribute(QStringLiteral("Code"), r[1]);
            e.SetAttribute(QStringLiteral("Name"), r[2]);
            e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Contents"));
            e.SetAttribute(QStringLiteral("Contents"), QStringLiteral("1"));
            continue;
        }
        if (!r[0].isEmpty())
            e.SetAttribute(QStringLiteral("Code"), r[0]);
        for (int i = 0; i < 4; ++i)
            e.SetAttribute(QLatin1String(kOld[i]), r[1 + i]);
        // The old values are r[1] to r[4] and the new ones r[6] to r[9]; r[5] between them is
        // skipped.
        for (int i = 0; i < 4; ++i)
            e.SetAttribute(QLatin1String(kNew[i]), r[6 + i]);
        e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Norm"));
    }
    return root;
}

void CcCustomReports::LoadProtocols(const QStringList& paths, std::vector<std::unique_ptr<CcReportElement>>& trees,
                                    QStringList* unreadable)
{
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        QFile file(path);
        QByteArray bytes;
        bool read = !info.isDir() && file.open(QIODevice::ReadOnly);
        if (read) {
            bytes = file.readAll();
            // readAll reports no failure of its own and may return part of the data, so the error
            // state is checked before the bytes are used.
            read = file.error() == QFileDevice::NoError;
        }
        if (!read) {
            if (unreadable)
                *unreadable << path;
            continue;
        }
        // Only the last extension is cut off: "a.b.txt" gives "a.b". An empty file still gives a
        // tree, without children.
        trees.push_back(ProtocolTree(bytes, info.completeBaseName()));
    }
}
