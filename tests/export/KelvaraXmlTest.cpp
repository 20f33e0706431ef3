// What the regional XML format is written with: a document with texts that need escaping
// read back by QXmlStreamReader and by python3's XML parser, and the system
// and file names of collection codes as a table of cases.

#include "export/klmxml/KelvaraXml.h"
#include "export/klmxml/TKelvaraNbExport.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

using namespace klmxml;

// One document is built once and parsed twice, by Qt and by python3, and both parsers must return
// the same texts. Between them they cover the escaping, the encoding and the nesting of the
// elements.
TEST(KelvaraXml, ADocumentReadsBackWithItsTextsWhole)
{
    // The text holds the characters XML gives a meaning to, "<", ">", "&" and both kinds of
    // quotes, next to Cyrillic letters that have to come through windows-1251.
    const QString tricky = QStringLiteral("Бетон <М200> & раствор \"1:3\" 'сухой'");
    // Open and Close have to balance. The first Close ends "Норма", so "РасценкаУчтРес" becomes
    // its sibling inside "Sprav", and the last three calls end "РасценкаУчтРес", "Sprav" and
    // "File".
    XmlDocument doc;
    doc.Open(QStringLiteral("File"));
    doc.Open(QStringLiteral("Sprav"));
    doc.Open(QStringLiteral("Норма"));
    doc.Text(QStringLiteral("Наим"), tricky);
    // An empty text must still produce its element: the Qt pass expects the name in the list, and
    // python3 has to find the element before it can report a text of None.
    doc.Text(QStringLiteral("ГЭСН_ДатаНачала"), QString());
    doc.Close();
    doc.Open(QStringLiteral("РасценкаУчтРес"));
    doc.Text(QStringLiteral("КодТаблицы"), QStringLiteral("01-01-001-01"));
    doc.Close();
    doc.Close();
    doc.Close();
    const QByteArray bytes = doc.Bytes();
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"));
    // The bytes are in windows-1251, so the expected piece is converted before the search. Left as
    // UTF-8 its Cyrillic letters would not be found.
    EXPECT_TRUE(bytes.contains(CodePage::toAnsi(QStringLiteral("&lt;М200&gt; &amp; раствор"))));

    // Our Qt reader: the elements in order, each text as written.
    QXmlStreamReader reader(bytes);
    QStringList seen;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            // readElementText moves the reader past the end tag and raises an error on a child
            // element, so it is called for these two leaves and not for containers such as "File"
            // or "Sprav".
            if (name == QStringLiteral("Наим") || name == QStringLiteral("КодТаблицы"))
                seen << name + u'=' + reader.readElementText();
            else
                seen << name;
        }
    }
    // atEnd is also true once the reader has met an error, so the loop ends the same way for a
    // broken document. This check tells the two apart.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(seen, (QStringList{"File", "Sprav", "Норма", "Наим=" + tricky, "ГЭСН_ДатаНачала", "РасценкаУчтРес",
                                 "КодТаблицы=01-01-001-01"}));

    // python3's parser, apart from Qt.
    testing_support::TempDir dir;
    const QString path = dir.file(QStringLiteral("doc.xml"));
    ASSERT_TRUE(testing_support::writeFile(path, bytes));
    QProcess p;
    // The script looks elements up by path, so wrong nesting makes find return None and the script
    // ends with a traceback and no output. It writes UTF-8 bytes to stdout.buffer, which keeps the
    // result independent of the locale.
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
    // python3 has no text for an empty element, and "%s" prints that as "None", hence the third
    // field.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("File|") + tricky + QStringLiteral("|None|01-01-001-01"))
        << p.readAllStandardError().toStdString();
}

TEST(KelvaraXml, ACollectionCodeNamesItsSystemAndItsFile)
{
    // Е50 and Е51, then Е79 and Е80, stand on the two sides of the points where the system
    // changes, so a bound moved by one fails here. A null system marks a code for which neither
    // function may give a name.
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
        // The row without names must leave the loop here. Below, value_or would turn a missing
        // result into an empty string, which equals the string made from a null pointer.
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

namespace {

using nbexport::TResOfNorm;

// Every child of "Sprav" as its name, then "name=text" for each of its elements.
QStringList qtDump(const QByteArray& bytes, QString* error)
{
    // The depth is the number of elements open: "File" is 1, "Sprav" 2, its children 3 and their
    // elements 4. The names at 1 and 2 are not recorded; pythonDump checks those.
    QXmlStreamReader r(bytes);
    QStringList out;
    int depth = 0;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 3)
                out << r.name().toString();
            else if (depth == 4) {
                // The name is taken before the text is read, because name() follows the reader and
                // would then belong to the end tag.
                const QString name = r.name().toString();
                out << name + u'=' + r.readElementText();
                // readElementText has already consumed the end tag, so the EndElement branch will
                // not see it. Without this step the next sibling would count as depth 5 and drop
                // out of the list.
                --depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // The error is written on failure only, so the caller has to pass a string that is empty.
    // Entries read before the fault are still returned.
    if (r.hasError())
        *error = r.errorString();
    return out;
}

// Gives the same list as qtDump, so one expected list serves both. A missing text becomes an empty
// one, and the entries travel joined by line feeds, which means a text with a line feed in it
// would come back as two.
QStringList pythonDump(const QString& path, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                            "r = E.parse(sys.argv[1]).getroot()\n"
                            "assert r.tag == 'File' and [c.tag for c in r] == ['Sprav']\n"
                            "out = []\n"
                            "for c in r.find('Sprav'):\n"
                            "    out.append(c.tag)\n"
                            "    out += ['%s=%s' % (g.tag, g.text or '') for g in c]\n"
                            "sys.stdout.buffer.write('\\n'.join(out).encode('utf-8'))\n"),
             path});
    // The result of the wait is not tested. A python3 that does not start leaves the output empty,
    // and split makes a list of one empty string from it, which the caller's comparison rejects.
    p.waitForFinished(30000);
    *error = QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
}

// A file that cannot be opened reads as empty bytes, so the failure shows in the caller's check
// and not here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts a new position from an emptied record, so prices and resource lines of the position
// before do not carry over. Whatever a test adds to the position has to be set after this call.
void position(TKelvaraNbExport& e, const QString& sbornik, const QString& table, const QString& poz)
{
    e.ClearNorm();
    e.m_identity[nbexport::SbornikKod] = sbornik;
    e.m_identity[nbexport::SbornikNaim] = QStringLiteral("Сборник ") + sbornik;
    e.m_identity[nbexport::TablKod] = table;
    e.m_identity[nbexport::TablNaim] = QStringLiteral("Таблица ") + table;
    e.m_identity[nbexport::PozKod] = poz;
    e.m_attributes[nbexport::Izmeritel] = QStringLiteral("шт");
}

// The zones are registered first, then the export begins, and the output is opened last. The
// target is a file when singleFile is true and a folder otherwise.
void prepare(TKelvaraNbExport& e, const QString& target, bool singleFile)
{
    // Prices in these tests are keyed by zone number. "1" and "2" are known from here on, while
    // "7", used by a faulty case below, has no name.
    e.AddZone("1", "Кельварская область", "Район 1", "Z1");
    e.AddZone("2", "Соседняя зона", "Район 2", "Z2");
    e.BeginExport();
    e.OpenOutput(target, singleFile);
}

// Returns the message of the program's own exception, or "(none)" when the call succeeds, a value
// that differs from the texts expected here. Other exceptions pass through and fail the test.
QString refused(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EBaseLocExcept& e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

} // namespace

TEST(KelvaraExport, PositionsAndTheirResourceLinesReadBackByTwoParsers)
{
    testing_support::ScopedScriptedUi ui;
    testing_support::TempDir dir;
    const QString path = dir.file(QStringLiteral("out.xml"));
    {
        TKelvaraNbExport e;
        prepare(e, path, true);
        position(e, "Е01", "Е01-01-001", "Е01-01-001-01");
        // Replaces the plain "шт" set by position. The measure splits into the quantity 100, the
        // unit "м3" and the rest "грунта", which the expected list shows in four elements, one of
        // them the joined "100 м3".
        e.m_attributes[nbexport::Izmeritel] = QStringLiteral("100 м3 грунта");
        e.m_attributes[nbexport::GroupHeading] = QStringLiteral("Разработка грунта");
        e.m_attributes[nbexport::PozNaim] = QStringLiteral("экскаватором <ЭО-4121> & краном");
        const char* prices[] = {"1200.50", "300.10", "800.20", "90.30", "100.20"};
        // The index in Prices sets the element: 0 gives "ПрямыеЗатраты" and 4 gives "Материалы".
        // The texts go out as they stand, so "1200.50" keeps its last zero.
        for (int i = 0; i < 5; ++i)
            e.Prices[size_t(i)]["1"] = QString::fromLatin1(prices[i]);
        e.m_values[nbexport::TrudStroitel] = QStringLiteral("12.5");
        // These eight lines become one "РасценкаНеучтМат" and seven "РасценкаУчтРес":
        // "З000-1003-8" yields two and the last one none. For "Х01-0001" the cut goes from
        // "01-0001" to "010001".
        e.Resources = {
            {"с101-0001", "0.5", "Бетон", "м3"},            // unaccounted: the "с" goes
            {"С101-0002", "7", "Раствор", "м3"},            // accounted: the "С" goes
            {"Х01-0001", "2", "Экскаватор", "маш.-ч"},      // the "Х", then the "-" in third place
            {"Х101-0001", "3", "Кран", "маш.-ч"},           // the "-" in fourth place stays
            {"З1000-0001", "9", "Затраты труда", "чел.-ч"}, // "2", its own name
            {"З000-1003-8", "1.5", "Рабочий", "чел.-ч"},    // "1" and the grade line "3.8"
            {"н11", "4", "Прочие", "руб"},                  // accounted, unchanged
            {"Н11", "5", "Прочие", "руб"},                  // nothing
        };
        e.WriteNorm();
        // A position with nothing but its codes and the measure "шт". The absent quantity is
        // written as 1, and the missing prices and labour still get their elements, empty.
        position(e, "Ц101", "Ц101-01", "Ц101-01-005");
        e.WriteNorm();
        e.CloseOutput();
        EXPECT_EQ(e.ZoneName(), QStringLiteral("Кельварская область"));
    }
    // Worked by hand from the positions above and the cuts of the codes.
    const QStringList expected{
        "Норма",
        "ГЭСН_Наим=ТЕР-2001",
        "ГЭСН_Код=ТЕР-2001",
        "ГЭСН_ДатаНачала=",
        "Сборник_Наим=Сборник Е01",
        "Сборник_Код=01",
        "Сборник_СокрОбозн=ТЕР-2001-01",
        "Таблица_Наим=Таблица Е01-01-001",
        "Таблица_Код=01-01-001",
        "Измеритель=грунта",
        "ЕдинИзм=м3",
        "Количество=100",
        "КоличествоЕдИзм=100 м3",
        "Код=01-01-001-01",
        "Таблица_Номер=1",
        "Наим=Разработка грунта экскаватором <ЭО-4121> & краном",
        "Номер=1",
        "ГруппаНорм_Наим=экскаватором <ЭО-4121> & краном",
        "ГруппаНорм_Заголовок=Разработка грунта",
        "ПрямыеЗатраты=1200.50",
        "ОплатаТрудаРабочих=300.10",
        "ЭксплуатацияМашин=800.20",
        "ОплатаТрудаМашинистов=90.30",
        "Материалы=100.20",
        "ЗатратыТрудаСтроителей=12.5",
        "РасценкаНеучтМат",
        "КодТаблицы=01-01-001-01",
        "КодНеучтМат=101-0001",
        "НаимНеучтМат=Бетон",
        "ЕдИзмНеучтМат=м3",
        "РасходНеучтМат=0.5",
        "РасценкаУчтРес",
        "КодТаблицы=01-01-001-01",
        "КодУчтРес=101-0002",
        "НаимУчтРес=Раствор",
        "ЕдИзмУчтРес=м3",
        "РасходУчтРес=7",
        "РасценкаУчтРес",
        "КодТаблицы=01-01-001-01",
        "КодУчтРес=010001",
        "НаимУчтРес=Экскаватор",
        "ЕдИзмУчтРес=маш.-ч",
        "РасходУчтРес=2",
        "РасценкаУчтРес",
        "КодТаблицы=01-01-001-01",
        "КодУчтРес=101-0001",
        "НаимУчтРес=Кран",
        "ЕдИзмУчтРес=маш.-ч",
        "РасходУчтРес=3",
        "РасценкаУчтРес",
        "КодТаблицы=01-01-001-01",
        "КодУчтРес=2",
        "НаимУчтРес=Затраты труда",
        "ЕдИзмУчтРес=чел.-ч",
        "РасходУчтРес=9",
        "РасценкаУчтРес",
        "КодТаблицы=01-01-001-01",
        "КодУчтРес=1",
        "НаимУчтРес=Затраты труда рабочих-строителей",
        "ЕдИзмУчтРес=чел.-ч",
        "РасходУчтРес=1.5",
        "РасценкаУчтРес",
        "КодТаблицы=01-01-001-01",
        "КодУчтРес=1.1",
        "НаимУчтРес=Средний разряд работ",
        "ЕдИзмУчтРес=",
        "РасходУчтРес=3.8",
        "РасценкаУчтРес",
        "КодТаблицы=01-01-001-01",
        "КодУчтРес=н11",
        "НаимУчтРес=Прочие",
        "ЕдИзмУчтРес=руб",
        "РасходУчтРес=4",
        "Норма",
        "ГЭСН_Наим=ТЕРп-2001",
        "ГЭСН_Код=ТЕРп-2001",
        "ГЭСН_ДатаНачала=",
        "Сборник_Наим=Сборник Ц101",
        "Сборник_Код=01",
        "Сборник_СокрОбозн=ТЕРп-2001-01",
        "Таблица_Наим=Таблица Ц101-01",
        "Таблица_Код=01-01",
        "Измеритель=",
        "ЕдинИзм=шт",
        "Количество=1",
        "КоличествоЕдИзм=1 шт",
        "Код=01-01-005",
        "Таблица_Номер=1",
        "Наим=",
        "Номер=5",
        "ГруппаНорм_Наим=",
        "ГруппаНорм_Заголовок=",
        "ПрямыеЗатраты=",
        "ОплатаТрудаРабочих=",
        "ЭксплуатацияМашин=",
        "ОплатаТрудаМашинистов=",
        "Материалы=",
        "ЗатратыТрудаСтроителей=",
    };
    const QByteArray bytes = fileBytes(path);
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
    // One string serves both dumps. It must be empty for qtDump, which leaves it alone on success,
    // while pythonDump overwrites it with the script's stderr.
    QString error;
    EXPECT_EQ(qtDump(bytes, &error), expected);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(pythonDump(path, &error), expected);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// Three exporters run one after another over the same folder, and the files one leaves are what
// the next one finds. The order of the blocks is therefore part of the test.
TEST(KelvaraExport, FolderModeWritesAFileACollectionAndAsksBeforeReplacingOne)
{
    testing_support::ScopedScriptedUi ui;
    testing_support::TempDir dir;
    const QString e01 = dir.file(QStringLiteral("01.xml")), e61 = dir.file(QStringLiteral("61р.xml"));
    // Picks the position codes out of a file. The equals sign in the prefix matters: "КодУчтРес="
    // also begins with "Код" but must not match.
    auto codes = [](const QString& path) {
        QString error;
        QStringList out;
        for (const QString& line : qtDump(fileBytes(path), &error))
            if (line.startsWith(QStringLiteral("Код=")))
                out << line.mid(4);
        return out;
    };
    {
        TKelvaraNbExport e;
        prepare(e, dir.path(), false);
        position(e, "Е01", "Е01-01-001", "Е01-01-001-01");
        e.WriteNorm();
        position(e, "Е61", "Е61-01-001", "Е61-01-001-01");
        e.WriteNorm();
        // Writing the first position of Е61 has finished the file of Е01. The new collection gets
        // its own name in the folder only when it is finished in turn, so it is not there yet.
        EXPECT_TRUE(QFile::exists(e01)) << "a collection done is in place";
        EXPECT_FALSE(QFile::exists(e61));
        // Е01 again: its file is there; "No" replaces this one only.
        ui.messages.expect(" уже существует.", ui::MsgResult::No);
        position(e, "Е01", "Е01-01-001", "Е01-01-001-02");
        e.WriteNorm();
        e.CloseOutput();
        ASSERT_EQ(ui.messages.shown().size(), 1);
        EXPECT_EQ(ui.messages.shown().front().caption, QStringLiteral("Экспорт данных"));
        EXPECT_EQ(ui.messages.shown().front().buttons, ui::MsgButtons::YesNoCancel);
        EXPECT_TRUE(ui.messages.shown().front().text.startsWith(QStringLiteral(" Файл ") + e01 +
                                                                QStringLiteral(" уже существует.\n")));
    }
    // The code ending in 01 is gone, so the answer replaced the whole file and added nothing to
    // the old one.
    EXPECT_EQ(codes(e01), QStringList{"01-01-001-02"});
    EXPECT_EQ(codes(e61), QStringList{"61-01-001-01"});

    // A second run: "Yes" once replaces every later file without asking; a
    // failure then leaves the collection being written as it was before.
    const QByteArray e61Before = fileBytes(e61);
    {
        TKelvaraNbExport e;
        prepare(e, dir.path(), false);
        ui.messages.expect(" уже существует.", ui::MsgResult::Yes);
        position(e, "Е01", "Е01-01-001", "Е01-01-001-03");
        e.WriteNorm();
        position(e, "Е61", "Е61-01-001", "Е61-01-001-09");
        e.WriteNorm();
        position(e, "С101", "С101-01", "С101-01-001");
        // The failure comes while the collection Е61 is still being written, so its new position
        // 09 must not reach the disk. Е01 was finished before that and keeps its new content.
        EXPECT_EQ(refused([&] { e.WriteNorm(); }),
                  QStringLiteral("Выгрузка сборников типа С101 не реализована. Экспорт будет прерван."));
        // The count covers both exporters, one question from each. The file of Е61 also existed in
        // this run and was passed without a question after the first "Yes".
        EXPECT_EQ(ui.messages.shown().size(), 2);
    }
    EXPECT_EQ(codes(e01), QStringList{"01-01-001-03"});
    EXPECT_EQ(fileBytes(e61), e61Before);
    // Hidden files are listed too, so a working file left behind by the failed run would raise the
    // count above two.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);

    // Cancel at the question ends the export.
    {
        TKelvaraNbExport e;
        prepare(e, dir.path(), false);
        ui.messages.expect(" уже существует.", ui::MsgResult::Cancel);
        position(e, "Е61", "Е61-01-001", "Е61-01-001-07");
        EXPECT_EQ(refused([&] { e.WriteNorm(); }), QStringLiteral("Экспорт прерван."));
    }
    EXPECT_EQ(fileBytes(e61), e61Before);
}

TEST(KelvaraExport, AFaultyPositionEndsTheExportWithItsTextAndLeavesNoFile)
{
    const struct {
        const char* name;
        // Runs on a position already filled in with valid codes, so the fault it adds is the only
        // one.
        std::function<void(TKelvaraNbExport&)> fill;
        QString text;
    } cases[] = {
        {"an empty resource code",
         [](TKelvaraNbExport& e) {
             e.Resources = {{"", "1", "Ресурс", "шт"}};
         },
         "Не определен код ресурса в ресурсной части позиции Е01-01-001-01. Экспорт будет прерван."},
        {"an unaccounted machine",
         [](TKelvaraNbExport& e) {
             // The lower-case first letter marks an unaccounted resource. With a capital "Х" the
             // same kind of code is accepted, as the resource lines of the test above show.
             e.Resources = {{"х01-0001", "1", "Маш", "ч"}};
         },
         "Ограничения формата экспорта. Недопустимый тип неучтенного ресурса х01-0001. Экспорт будет прерван."},
        {"a labour code \"1\" without its grade",
         [](TKelvaraNbExport& e) {
             e.Resources = {{"1", "1", "Труд", "ч"}};
         },
         "Не определен средний разряд работ в коде ресурса 1 позиции Е01-01-001-01. Экспорт будет прерван."},
        {"an unnamed first zone", [](TKelvaraNbExport& e) { e.Prices[0]["7"] = "10"; },
         "Не определено наименование территориальной зоны с номером 7. Экспорт будет прерван."},
        {"a second zone after the first",
         [](TKelvaraNbExport& e) {
             // The first position settles on zone 1 and is written without a fault. The second is
             // priced in zone 2, which is registered as well, so the refusal comes from the change
             // of zone and not from an unknown number.
             e.Prices[0]["1"] = "10";
             e.WriteNorm();
             e.ClearNorm();
             e.m_identity[nbexport::SbornikKod] = "Е01";
             e.Prices[1]["2"] = "10";
         },
         "Неоднозначность при определении территориальной зоны, по которой производится экспорт ценовых "
         "показателей. Экспорт будет прерван."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        {
            TKelvaraNbExport e;
            prepare(e, dir.file(QStringLiteral("out.xml")), true);
            position(e, "Е01", "Е01-01-001", "Е01-01-001-01");
            c.fill(e);
            EXPECT_EQ(refused([&] { e.WriteNorm(); }), c.text);
        }
        // Looked at after the exporter is destroyed without a call of CloseOutput, and with hidden
        // files included, so a partly written output would be found.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}
