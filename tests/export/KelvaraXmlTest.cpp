// What the regional XML format is written with: a document with texts that need escaping
// read back by QXmlStreamReader and by python3's XML parser, and the system
// and file names of collection codes as a table of cases.

#include "export/klmxml/KelvaraXml.h"

#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

using namespace klmxml;

TEST(KelvaraXml, ADocumentReadsBackWithItsTextsWhole)
{
    const QString tricky = QStringLiteral("Бетон <М200> & раствор \"1:3\" 'сухой'");
    XmlDocument doc;
    doc.Open(QStringLiteral("File"));
    doc.Open(QStringLiteral("Sprav"));
    doc.Open(QStringLiteral("Норма"));
    doc.Text(QStringLiteral("Наим"), tricky);
    doc.Text(QStringLiteral("ГЭСН_ДатаНачала"), QString());
    doc.Close();
    doc.Open(QStringLiteral("РасценкаУчтРес"));
    doc.Text(QStringLiteral("КодТаблицы"), QStringLiteral("01-01-001-01"));
    doc.Close();
    doc.Close();
    doc.Close();
    const QByteArray bytes = doc.Bytes();
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"));
    EXPECT_TRUE(bytes.contains(CodePage::toAnsi(QStringLiteral("&lt;М200&gt; &amp; раствор"))));

    // Our Qt reader: the elements in order, each text as written.
    QXmlStreamReader reader(bytes);
    QStringList seen;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            if (name == QStringLiteral("Наим") || name == QStringLiteral("КодТаблицы"))
                seen << name + u'=' + reader.readElementText();
            else
                seen << name;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(seen, (QStringList{"File", "Sprav", "Норма", "Наим=" + tricky, "ГЭСН_ДатаНачала", "РасценкаУчтРес",
                                 "КодТаблицы=01-01-001-01"}));

    // python3's parser, apart from Qt.
    testing_support::TempDir dir;
    const QString path = dir.file(QStringLiteral("doc.xml"));
    ASSERT_TRUE(testing_support::writeFile(path, bytes));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                            "r = E.parse(sys.argv[1]).getroot()\n"
                            "n = r.find('Sprav/Норма')\n"
                            "sys.stdout.buffer.write(('%s|%s|%s|%s' % (r.tag, n.find('Наим').text, "
                            "n.find('ГЭСН_ДатаНачала').text, r.find('Sprav/РасценкаУчтРес/КодТаблицы').text))"
                            ".encode('utf-8'))\n"),
             path});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("File|") + tricky + QStringLiteral("|None|01-01-001-01"))
        << p.readAllStandardError().toStdString();
}

TEST(KelvaraXml, ACollectionCodeNamesItsSystemAndItsFile)
{
    const struct {
        const char *code, *system, *file;
    } cases[] = {
        {"Е01", "ТЕР-2001", "01.xml"},       {"Е50", "ТЕР-2001", "50.xml"}, {"Е51", "ТЕРр-2001", "51р.xml"},
        {"Е79", "ТЕРр-2001", "79р.xml"},     {"Е80", "ТЕР-2001", "80.xml"}, {"Р61", "ТЕРр-2001", "61р.xml"},
        {"Ц1001", "ТЕРм-2001", "1001м.xml"}, // five characters: installation
        {"Ц101", "ТЕРп-2001", "01п.xml"},    // four, the second "1": commissioning
        {"Ц201", "ТЕРм-2001", "201м.xml"},   {"С101", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromUtf8(c.code);
        const auto system = MakeSystemName(code);
        const auto file = MakeFileName(code);
        if (!c.system) {
            EXPECT_FALSE(system.has_value());
            EXPECT_FALSE(file.has_value());
            EXPECT_EQ(UnsupportedKindText(code),
                      QStringLiteral("Выгрузка сборников типа С101 не реализована. Экспорт будет прерван."));
            continue;
        }
        EXPECT_EQ(system.value_or(QString()), QString::fromUtf8(c.system));
        EXPECT_EQ(file.value_or(QString()), QString::fromUtf8(c.file));
    }
}
