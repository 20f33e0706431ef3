/*
 * Turns the record of each position into XML elements and saves them one document at a time.
 * OpenOutput must come first, as it picks the mode; WriteNorm then adds a position, in folder mode
 * changing documents when the collection changes, and CloseOutput writes what is still unsaved.
 * m_fileName and m_saved decide between them whether there is anything to write. Bad codes, a
 * refused replacement and write errors all leave by EBaseLocExcept, which ends the run.
 */
#include "export/klmxml/TKelvaraNbExport.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>
#include <QSaveFile>

namespace klmxml {

using namespace nbexport;

namespace {

bool startsWithDigit(const QString& code)
{
    return !code.isEmpty() && code.at(0).isDigit();
}

// Ц10 passes this test too, so the callers also check the length of the collection part.
bool isC1(const QString& code)
{
    return code.size() >= 2 && code.at(0) == u'Ц' && code.at(1) == u'1';
}

} // namespace

QString TKelvaraNbExport::CutSbornikKod(const QString& code)
{
    if (code.isEmpty() || startsWithDigit(code))
        return code;
    // Ц101 gives 01, but Ц10 gives 10 and Е01 gives 01.
    return code.mid(code.size() == 4 && isC1(code) ? 2 : 1);
}

QString TKelvaraNbExport::CutKod(const QString& code)
{
    if (code.isEmpty() || startsWithDigit(code))
        return code;
    // A dash at index 4 means a four-character collection: Ц101-01-001-01 gives 01-01-001-01,
    // while Ц10-01-001-01 loses only its letter.
    return code.mid(code.indexOf(u'-') == 4 && isC1(code) ? 2 : 1);
}

void TKelvaraNbExport::ResetDocument()
{
    // Both elements stay open, so whatever WriteNorm opens later lands under Sprav. Bytes writes
    // their end tags from the tree without a Close.
    m_doc = XmlDocument();
    m_doc.Open(QStringLiteral("File"));
    m_doc.Open(QStringLiteral("Sprav"));
}

void TKelvaraNbExport::OpenOutput(const QString& target, bool singleFile)
{
    m_zoneName.clear();
    m_currentSbornik.clear();
    m_saved = false;
    m_replaceAll = false;
    // In folder mode the first WriteNorm names the file. Until then the empty m_fileName makes
    // CloseOutput do nothing, so a run without positions creates no file; a single file is written
    // even then.
    if (!singleFile) {
        m_folderName = target;
        m_fileName.clear();
        return;
    }
    // The file is replaced when the document is saved, not before.
    m_folderName.clear();
    m_fileName = target;
    ResetDocument();
}

void TKelvaraNbExport::NewDocument(const QString& path)
{
    m_fileName = path;
    if (QFileInfo::exists(path) && !m_replaceAll) {
        const ui::MsgResult answer = ui::messageBox(
            QStringLiteral(" Файл ") + path +
                QStringLiteral(" уже существует.\nЗаменять существующие файлы новыми во всех подобных "
                               "случаях?\n\n<Да>  - замена во всех подобных случаях,\n<Нет> - замена "
                               "только текущего файла,\n<Отмена> - завершение экспорта.\n"),
            QStringLiteral("Экспорт данных"), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true);
        if (answer == ui::MsgResult::Cancel) {
            // Without a name a later CloseOutput leaves the existing file alone.
            m_fileName.clear();
            throw EBaseLocExcept(QStringLiteral("Экспорт прерван."));
        }
        // Yes holds until the next OpenOutput; after No the next existing file is asked about
        // again.
        if (answer == ui::MsgResult::Yes)
            m_replaceAll = true;
    }
    m_saved = false;
    m_currentSbornik.clear();
    ResetDocument();
}

void TKelvaraNbExport::CloseOutput()
{
    if (m_saved || m_fileName.isEmpty())
        return;
    QSaveFile out(m_fileName);
    const QByteArray bytes = m_doc.Bytes();
    // The order matters: commit runs only after a full write. On a failure before it QSaveFile
    // drops its temporary file and the old target stays.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EBaseLocExcept(QStringLiteral(" Ошибка записи файла ") + m_fileName);
    m_saved = true;
}

QString TKelvaraNbExport::PriceOf(int index)
{
    const std::map<QString, QString>& prices = Prices[size_t(index)];
    if (prices.empty())
        return {};
    // m_zoneName is cleared only by OpenOutput, so the check spans all positions of the run, not
    // just this one.
    CheckPriceZone(prices, m_zoneName);
    return prices.begin()->second;
}

void TKelvaraNbExport::WriteNorm()
{
    const QString& sbornik = m_identity[SbornikKod];
    // Checked before any document is changed, so an unsupported code asks no question about a
    // file. It also means that MakeFileName below has a value.
    const std::optional<QString> system = MakeSystemName(sbornik);
    if (!system)
        throw EBaseLocExcept(UnsupportedKindText(sbornik));
    m_identity[SystemName] = *system;
    // Positions of one collection must arrive together, as they do in key order. A collection that
    // came back later would start its file anew and lose the positions saved before.
    if (!m_folderName.isEmpty() && sbornik != m_currentSbornik) {
        // Must precede NewDocument, which replaces both the file name and the document.
        if (!m_currentSbornik.isEmpty())
            CloseOutput();
        NewDocument(m_folderName + u'/' + *MakeFileName(sbornik));
        // Set after NewDocument, which clears it.
        m_currentSbornik = sbornik;
    }
    m_saved = false;

    const QString number = CutSbornikKod(sbornik);
    const QString table = CutKod(m_identity[TablKod]);
    const QString poz = CutKod(m_identity[PozKod]);
    QString quantity, rest, unit;
    SplitMeasure(m_attributes[Izmeritel], quantity, rest, unit);
    // A unit without a quantity counts as one, so т is written as "1 т" in КоличествоЕдИзм.
    if (quantity.isEmpty())
        quantity = QStringLiteral("1");
    // The prices first: a zone failure leaves the element out.
    const char* priceTags[] = {"ПрямыеЗатраты", "ОплатаТрудаРабочих", "ЭксплуатацияМашин", "ОплатаТрудаМашинистов",
                               "Материалы"};
    // The index ties Prices to priceTags, so both must keep the same order.
    QString prices[5];
    for (int i = 0; i < 5; ++i)
        prices[i] = PriceOf(i);

    m_doc.Open(QStringLiteral("Норма"));
    m_doc.Text(QStringLiteral("ГЭСН_Наим"), *system);
    m_doc.Text(QStringLiteral("ГЭСН_Код"), *system);
    m_doc.Text(QStringLiteral("ГЭСН_ДатаНачала"), QString());
    m_doc.Text(QStringLiteral("Сборник_Наим"), m_identity[SbornikNaim]);
    m_doc.Text(QStringLiteral("Сборник_Код"), number);
    // For Ц08 this gives ТЕРм-2001-08.
    m_doc.Text(QStringLiteral("Сборник_СокрОбозн"), system->isEmpty() ? number : *system + u'-' + number);
    m_doc.Text(QStringLiteral("Таблица_Наим"), m_identity[TablNaim]);
    m_doc.Text(QStringLiteral("Таблица_Код"), table);
    m_doc.Text(QStringLiteral("Измеритель"), rest);
    m_doc.Text(QStringLiteral("ЕдинИзм"), unit);
    m_doc.Text(QStringLiteral("Количество"), quantity);
    m_doc.Text(QStringLiteral("КоличествоЕдИзм"), quantity + u' ' + unit);
    m_doc.Text(QStringLiteral("Код"), poz);
    m_doc.Text(QStringLiteral("Таблица_Номер"), NumberAfterLastDash(table));
    m_doc.Text(QStringLiteral("Наим"), FullPozName());
    m_doc.Text(QStringLiteral("Номер"), NumberAfterLastDash(poz));
    m_doc.Text(QStringLiteral("ГруппаНорм_Наим"), m_attributes[PozNaim]);
    m_doc.Text(QStringLiteral("ГруппаНорм_Заголовок"), m_attributes[GroupHeading]);
    for (int i = 0; i < 5; ++i)
        m_doc.Text(QString::fromUtf8(priceTags[i]), prices[i]);
    m_doc.Text(QStringLiteral("ЗатратыТрудаСтроителей"), m_values[TrudStroitel]);
    // Closed before the resources, which are siblings of Норма and point back to it by the cut
    // position code.
    m_doc.Close();
    WriteResources(poz);
}

void TKelvaraNbExport::WriteResources(const QString& poz)
{
    for (const TResOfNorm& r : Resources) {
        const QString& code = r.Kod;
        if (code.isEmpty())
            throw EBaseLocExcept(QStringLiteral("Не определен код ресурса в ресурсной части позиции ") +
                                 m_identity[PozKod] + QStringLiteral(". Экспорт будет прерван."));
        // A lower-case first letter marks an unaccounted resource, and с is the one letter the
        // format takes here; с101-0001 is written as 101-0001. The code н11 goes on to the
        // accounted branch.
        if (IsLowerCaseLetter(code) && code != QStringLiteral("н11")) {
            if (code.at(0) != u'с')
                throw EBaseLocExcept(
                    QStringLiteral("Ограничения формата экспорта. Недопустимый тип неучтенного ресурса ") + code +
                    QStringLiteral(". Экспорт будет прерван."));
            m_doc.Open(QStringLiteral("РасценкаНеучтМат"));
            m_doc.Text(QStringLiteral("КодТаблицы"), poz);
            m_doc.Text(QStringLiteral("КодНеучтМат"), code.mid(1));
            m_doc.Text(QStringLiteral("НаимНеучтМат"), r.Naim);
            m_doc.Text(QStringLiteral("ЕдИзмНеучтМат"), r.EdIzm);
            m_doc.Text(QStringLiteral("РасходНеучтМат"), r.Rashod);
            m_doc.Close();
            continue;
        }
        // This code gives no element at all.
        if (code == QStringLiteral("Н11"))
            continue;
        QString converted = code;
        if (code.startsWith(u'С')) {
            converted = code.mid(1);
        } else if (code.startsWith(u'Х')) {
            converted = code.mid(1);
            // Drops the dash after two digits, so Х01-0101 and Х010101 both become 010101.
            if (converted.indexOf(u'-') == 2)
                converted.remove(2, 1);
        } else if (code == QStringLiteral("З1000-0001")) {
            converted = QStringLiteral("2");
        } else if (code.size() == 11 && code.contains(QStringLiteral("З000-100")) && code.at(9) == u'-') {
            // Matches labour codes that carry a grade, such as З000-1003-8: eleven characters with
            // a dash at index 9.
            converted = QStringLiteral("1");
        }
        QString grade;
        if (converted == QStringLiteral("1")) {
            // A code such as С1 also comes out as 1 but has no room for a grade. The length check
            // also makes sure that mid(8, 3) returns three characters, so grade[1] exists.
            if (code.size() < 11)
                throw EBaseLocExcept(QStringLiteral("Не определен средний разряд работ в коде ресурса ") + code +
                                     QStringLiteral(" позиции ") + m_identity[PozKod] +
                                     QStringLiteral(". Экспорт будет прерван."));
            // З000-1003-8 gives 3-8, then 3.8.
            grade = code.mid(8, 3);
            grade[1] = u'.';
        }
        m_doc.Open(QStringLiteral("РасценкаУчтРес"));
        m_doc.Text(QStringLiteral("КодТаблицы"), poz);
        m_doc.Text(QStringLiteral("КодУчтРес"), converted);
        m_doc.Text(QStringLiteral("НаимУчтРес"),
                   converted == QStringLiteral("1") ? QStringLiteral("Затраты труда рабочих-строителей") : r.Naim);
        m_doc.Text(QStringLiteral("ЕдИзмУчтРес"), r.EdIzm);
        m_doc.Text(QStringLiteral("РасходУчтРес"), r.Rashod);
        m_doc.Close();
        // The average grade follows its labour line as a resource of its own, 1.1, with the grade
        // in the consumption element and no unit.
        if (!grade.isEmpty()) {
            m_doc.Open(QStringLiteral("РасценкаУчтРес"));
            m_doc.Text(QStringLiteral("КодТаблицы"), poz);
            m_doc.Text(QStringLiteral("КодУчтРес"), QStringLiteral("1.1"));
            m_doc.Text(QStringLiteral("НаимУчтРес"), QStringLiteral("Средний разряд работ"));
            m_doc.Text(QStringLiteral("ЕдИзмУчтРес"), QString());
            m_doc.Text(QStringLiteral("РасходУчтРес"), grade);
            m_doc.Close();
        }
    }
}

} // namespace klmxml
