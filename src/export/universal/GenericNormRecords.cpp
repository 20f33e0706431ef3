#include "export/universal/GenericNormRecords.h"

#include "platform/base/CodePage.h"

#include <vector>

namespace universal {

namespace {

struct Tag {
    QString name;
    QString start, stop; // a block's markers; empty for a plain tag
};

std::vector<Tag> plain(std::initializer_list<const char*> names)
{
    std::vector<Tag> tags;
    for (const char* n : names)
        tags.push_back({QString::fromUtf8(n), {}, {}});
    return tags;
}

template <class Kind> const std::vector<Tag>& tagsOf();

template <> const std::vector<Tag>& tagsOf<ResRecord>()
{
    static const std::vector<Tag> t =
        plain({"#ЕдинИзм", "#Ном", "#ТипРес", "#Код", "#ОтрКод", "#Наим", "#ВидРесурса", "#Брутто"});
    return t;
}

template <> const std::vector<Tag>& tagsOf<SingleRecord>()
{
    static const std::vector<Tag> t = [] {
        std::vector<Tag> v = plain({"#ЕР_Наим",
                                    "#ЕР_Код",
                                    "#ЕР_ДатаНачала",
                                    "#ЕР_Терр",
                                    "#Сборник_Наим",
                                    "#Сборник_Код",
                                    "#Сборник_СокрОбозн",
                                    "#Таблица_Наим",
                                    "#Таблица_Код",
                                    "#Таблица_Номер",
                                    "#Измеритель",
                                    "#ЕдинИзм",
                                    "#Код",
                                    "#Наим",
                                    "#Номер",
                                    "#Количество",
                                    "#ГруппаНорм_Наим",
                                    "#ГруппаНорм_Заголовок",
                                    "#РасходРесурса",
                                    "#ПрямыеЗатраты",
                                    "#ЗПРабочих",
                                    "#ЭксплМашинВсего",
                                    "#ЗПМашинистов",
                                    "#СтоимостьМатер",
                                    "#ЗатратыТрудаРабочих",
                                    "#Дата"});
        v[18].start = QStringLiteral("#НЕУЧРЕС_СТАРТ");
        v[18].stop = QStringLiteral("#НЕУЧРЕС_СТОП");
        return v;
    }();
    return t;
}

template <> const std::vector<Tag>& tagsOf<GesnRecord>()
{
    static const std::vector<Tag> t = [] {
        std::vector<Tag> v = plain({"#ГЭСН_Наим", "#ГЭСН_Код", "#ГЭСН_ДатаНачала", "#Сборник_Наим", "#Сборник_Код",
                                    "#Сборник_СокрОбозн", "#Таблица_Наим", "#Таблица_Код", "#Таблица_Номер",
                                    "#Измеритель", "#ЕдинИзм", "#Код", "#Наим", "#Номер", "#Количество",
                                    "#ГруппаНорм_Наим", "#ГруппаНорм_Заголовок", "#Работа_Наим", "#РасходРесурса"});
        v[17].start = QStringLiteral("#СОСТАВРАБОТ_СТАРТ");
        v[17].stop = QStringLiteral("#СОСТАВРАБОТ_СТОП");
        v[18].start = QStringLiteral("#СОДЕРЖИМОЕНОРМЫ_СТАРТ");
        v[18].stop = QStringLiteral("#СОДЕРЖИМОЕНОРМЫ_СТОП");
        return v;
    }();
    return t;
}

template <> const std::vector<Tag>& tagsOf<ResPriceRecord>()
{
    static const std::vector<Tag> t =
        plain({"#РесурсКод", "#Отрасль", "#Терр", "#Произв", "#ЦенаОтп", "#ЦенаСмет", "#Дата"});
    return t;
}

template <> const std::vector<Tag>& tagsOf<MachineRecord>()
{
    static const std::vector<Tag> t = plain({"#Код",
                                             "#Наим",
                                             "#Амортизация",
                                             "#РемТех",
                                             "#Износ",
                                             "#Работа",
                                             "#РаботаЦена",
                                             "#Бензин",
                                             "#БензинЦена",
                                             "#Диз",
                                             "#ДизЦена",
                                             "#Электричество",
                                             "#ЭлектричествоЦена",
                                             "#Воздух",
                                             "#ВоздухЦена",
                                             "#СмазМат",
                                             "#Гидравлика",
                                             "#ГидравликаЦена",
                                             "#СменаБазы",
                                             "#Цена",
                                             "#ЦенаРаботы"});
    return t;
}

// One line of the file: 1251, CR LF.
void line(QByteArray& out, const QString& text)
{
    out += CodePage::toAnsi(text);
    out += "\r\n";
}

// A value as one line that no reader takes for a tag or a marker.
QString valueLine(QString text)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (text.startsWith(u'#'))
        text.prepend(u' ');
    return text;
}

// The code without the "-" it has as its fourth character (Х codes).
QString dropFourthDash(QString code)
{
    if (code.indexOf(u'-') == 3)
        code.remove(3, 1);
    return code;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Blanks and control characters off both ends.
QString trimmedAll(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

} // namespace

template <class Kind, int N> int Record<Kind, N>::indexOf(const QString& tag) const
{
    const std::vector<Tag>& tags = tagsOf<Kind>();
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i].name == tag)
            return int(i);
    return -1;
}

template <class Kind, int N> bool Record<Kind, N>::Set(const QString& tag, const QString& text)
{
    const int i = indexOf(tag);
    if (i < 0)
        return false;
    value(i) = text;
    return true;
}

template <class Kind, int N> const QString& Record<Kind, N>::Get(const QString& tag) const
{
    static const QString none;
    const int i = indexOf(tag);
    return i < 0 ? none : this->table()[size_t(i)];
}

template <class Kind, int N> QByteArray& Record<Kind, N>::WriteRecord(QByteArray& out)
{
    const std::vector<Tag>& tags = tagsOf<Kind>();
    bool started = false;
    for (size_t i = 0; i < tags.size(); ++i) {
        QString& v = value(int(i));
        if (v.isEmpty())
            continue;
        if (!started) {
            if (!m_headerWritten) {
                line(out, this->Header());
                line(out, QString());
                m_headerWritten = true;
            }
            line(out, QStringLiteral("#СТАРТ"));
            started = true;
        }
        const Tag& t = tags[i];
        if (t.start.isEmpty()) {
            line(out, t.name);
            line(out, valueLine(v));
            continue;
        }
        line(out, t.start);
        // Items up to each line feed; a line feed in front makes the rest one item.
        while (!v.isEmpty()) {
            const qsizetype lf = v.indexOf(u'\n');
            QString item;
            if (lf <= 0) {
                item = v;
                v.clear();
            } else {
                item = v.left(lf);
                v.remove(0, lf + 1);
            }
            line(out, t.name);
            line(out, valueLine(item));
        }
        line(out, t.stop);
    }
    if (started) {
        line(out, QStringLiteral("#СТОП"));
        line(out, QString());
    }
    return out;
}

void ResRecord::SetKod(const Str::CStr& text)
{
    QString code = text;
    if (isG(code)) {
        const QChar first = code.at(0);
        if (first == u'С')
            value("#ТипРес") = QStringLiteral("Материалы");
        else if (first == u'Х') {
            value("#ТипРес") = QStringLiteral("МашиныМеханизмы");
            code = dropFourthDash(code);
        } else
            value("#ТипРес").clear();
        code.remove(0, 1);
    }
    value("#Код") = code;
}

template <class Kind, int N> void NormRecord<Kind, N>::SetKod(const Str::CStr& text)
{
    QString code = text;
    if (this->isG(code))
        code.remove(0, 1);
    this->value("#Код") = code;
    const QString& heading = this->value("#ГруппаНорм_Заголовок");
    if (!heading.isEmpty())
        this->value("#ГруппаНорм_Наим") = code + u' ' + heading;
}

template <class Kind, int N> void NormRecord<Kind, N>::SetIzmeritel(const Str::CStr& measure)
{
    this->value("#Количество").clear();
    this->value("#Измеритель").clear();
    if (measure.isEmpty()) {
        this->value("#ЕдинИзм").clear();
        return;
    }
    QString rest = trimmedAll(measure);
    if (!rest.isEmpty() && isDigit(rest.at(0))) {
        qsizetype i = 0;
        while (i < rest.size() &&
               (isDigit(rest.at(i)) || rest.at(i) == u',' || rest.at(i) == u'.' || rest.at(i) == u'/'))
            ++i;
        if (i < rest.size()) {
            this->value("#Количество") = rest.left(i);
            rest = trimmedAll(rest.mid(i));
        }
    }
    const qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0) {
        QString words = rest.mid(blank + 1);
        while (words.startsWith(u' '))
            words.remove(0, 1);
        this->value("#Измеритель") = words;
        rest.truncate(blank);
    }
    this->value("#ЕдинИзм") = rest;
}

template <class Kind, int N> void NormRecord<Kind, N>::SetSbornikKod(const QString& code)
{
    this->value("#Сборник_Код") = code;
    this->value("#Сборник_СокрОбозн") = m_prefix + code;
}

template <class Kind, int N> void NormRecord<Kind, N>::SetTablicaKod(const QString& code)
{
    this->value("#Таблица_Код") = code;
    const qsizetype dash = code.lastIndexOf(u'-');
    if (dash >= 0)
        this->value("#Таблица_Номер") = code.mid(dash + 1);
}

template <class Kind, int N> void NormRecord<Kind, N>::SetGruppaZagolovok(const QString& heading)
{
    this->value("#ГруппаНорм_Заголовок") = heading;
    const QString& code = this->value("#Код");
    if (!code.isEmpty())
        this->value("#ГруппаНорм_Наим") = code + u' ' + heading;
}

template <class Kind, int N> void NormRecord<Kind, N>::AddResource(const QString& codeText, const QString& consumption)
{
    QString code = codeText;
    code.remove(u'\n');
    QString amount = consumption;
    amount.remove(u'\n');
    if (code.isEmpty() || code == QStringLiteral("н11") || code == QStringLiteral("Н11"))
        return;
    if (!takesResource(code))
        return;
    QString& lines = this->value("#РасходРесурса");
    auto add = [&lines](const QString& text) {
        if (!lines.isEmpty())
            lines += u'\n';
        lines += text;
    };
    if (this->BaseType() == 'G') {
        if (code == QStringLiteral("з1000-0001")) {
            code = QStringLiteral("2");
        } else if (code.startsWith(QStringLiteral("з000-100"))) {
            add(QStringLiteral("1 ") + amount);
            add(QStringLiteral("1.1 ") + code.mid(8).replace(u'-', u'.'));
            return;
        } else {
            if (code.startsWith(u'х'))
                code = dropFourthDash(code);
            code.remove(0, 1);
        }
    }
    add(code + u' ' + amount);
}

bool SingleRecord::takesResource(QString& code) const
{
    const QChar c = code.at(0);
    return c >= u'а' && c <= u'я';
}

bool GesnRecord::takesResource(QString& code) const
{
    code = code.toLower();
    return true;
}

void GesnRecord::AddRabota(const QString& text)
{
    QString one = text;
    one.replace(u'\r', u' ').replace(u'\n', u' ');
    QString compressed;
    for (const QChar c : one)
        if (!(c == u' ' && compressed.endsWith(u' ')))
            compressed += c;
    QString& v = value("#Работа_Наим");
    if (!v.isEmpty())
        v += u'\n';
    v += compressed;
}

void ResPriceRecord::SetKod(const Str::CStr& text)
{
    QString code = text;
    if (isG(code)) {
        code = code.toLower();
        if (code == QStringLiteral("з1000-0001")) {
            code = QStringLiteral("2");
        } else {
            if (code.startsWith(u'х'))
                code = dropFourthDash(code);
            code.remove(0, 1);
        }
    }
    value("#РесурсКод") = code;
}

void MachineRecord::SetKod(const Str::CStr& text)
{
    QString code = text;
    if (isG(code)) {
        if (code.startsWith(u'Х'))
            code = dropFourthDash(code);
        code.remove(0, 1);
    }
    value("#Код") = code;
}

template class Record<ResRecord, 8>;
template class Record<SingleRecord, 26>;
template class Record<GesnRecord, 19>;
template class Record<ResPriceRecord, 7>;
template class Record<MachineRecord, 21>;
template class NormRecord<SingleRecord, 26>;
template class NormRecord<GesnRecord, 19>;

} // namespace universal
