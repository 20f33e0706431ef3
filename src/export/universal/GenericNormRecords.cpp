/*
 * Builds the tagged text records of an export, encoded in code page 1251. Each record keeps a
 * table of values in the order of the tags in its description; the setters turn codes, measures
 * and resources into such values, and WriteRecord puts out those that are not empty. Values for
 * block tags gather several items in one string separated by line feeds, which WriteRecord takes
 * apart again. Other line breaks therefore have to be removed before an item is added.
 */
#include "export/universal/GenericNormRecords.h"

#include "platform/base/CodePage.h"

#include <vector>

namespace universal {

namespace {

struct Tag {
    QString name;
    QString start, stop; // a block's markers; empty for a plain tag
};

// The tags of a record's description, as texts.
template <const TGenericNormRecord& R> const std::vector<Tag>& tagsOf()
{
    // Built once for each description, at first use. The position of a tag here is also the index
    // of its value in the record's table.
    static const std::vector<Tag> tags = [] {
        std::vector<Tag> t;
        for (const TGenericNormTag& g : R.tags)
            t.push_back({QString::fromUtf8(g.name), g.start ? QString::fromUtf8(g.start) : QString(),
                         g.stop ? QString::fromUtf8(g.stop) : QString()});
        return t;
    }();
    return tags;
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
    // A break inside a value would start a new line of the file, and a leading "#" would read as a
    // tag: "#СТОП" is written as " #СТОП".
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    if (text.startsWith(u'#'))
        text.prepend(u' ');
    return text;
}

// The code without the "-" it has as its fourth character (Х codes).
QString dropFourthDash(QString code)
{
    // The first dash has to be at index 3: "Х01-0203" becomes "Х010203", while "Х1-02-03", with
    // its first dash at index 2, stays as it is.
    if (code.indexOf(u'-') == 3)
        code.remove(3, 1);
    return code;
}

bool isDigit(QChar c)
{
    // ASCII digits alone; QChar::isDigit() would also accept digits of other scripts.
    return c >= u'0' && c <= u'9';
}

// Blanks and control characters off both ends.
QString trimmedAll(const QString& text)
{
    qsizetype b = 0, e = text.size();
    // Takes off everything up to U+0020. A no-break space stays, unlike with QString::trimmed().
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

} // namespace

template <class Kind, const TGenericNormRecord& R> int Record<Kind, R>::indexOf(const QString& tag) const
{
    const std::vector<Tag>& tags = tagsOf<R>();
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i].name == tag)
            return int(i);
    return -1;
}

template <class Kind, const TGenericNormRecord& R> bool Record<Kind, R>::Set(const QString& tag, const QString& text)
{
    const int i = indexOf(tag);
    // A tag unknown to this kind of record changes nothing and is reported by false.
    if (i < 0)
        return false;
    value(i) = text;
    return true;
}

template <class Kind, const TGenericNormRecord& R> const QString& Record<Kind, R>::Get(const QString& tag) const
{
    // Static, so that the reference returned for an unknown tag stays valid after the call.
    static const QString none;
    const int i = indexOf(tag);
    return i < 0 ? none : this->table()[size_t(i)];
}

template <class Kind, const TGenericNormRecord& R> QByteArray& Record<Kind, R>::WriteRecord(QByteArray& out)
{
    const std::vector<Tag>& tags = tagsOf<R>();
    bool started = false;
    for (size_t i = 0; i < tags.size(); ++i) {
        // A reference into the table: writing a block tag uses up its value, while a plain value
        // stays for the next record unless it is set again.
        QString& v = value(int(i));
        if (v.isEmpty())
            continue;
        // The start marker waits for the first value that is not empty, so a record without values
        // writes nothing at all. The header goes out once per record object, ahead of its first
        // written record.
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
            // "a\nb" gives the items "a" and "b", and "a\n" gives just "a". With "\nb\nc" the feed
            // is at 0, so the whole rest becomes one item and valueLine turns its feeds into
            // blanks.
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
        // The letter sets the resource type and is then cut off: "Х01-0203" gives МашиныМеханизмы
        // and the code "010203". Another letter clears the type, so that none is left from the
        // previous resource.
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

template <class Kind, const TGenericNormRecord& R> void NormRecord<Kind, R>::SetKod(const Str::CStr& text)
{
    QString code = text;
    if (this->isG(code))
        code.remove(0, 1);
    this->value("#Код") = code;
    // The group name needs both code and heading. SetGruppaZagolovok makes the same join, so the
    // two setters can be called in either order.
    const QString& heading = this->value("#ГруппаНорм_Заголовок");
    if (!heading.isEmpty())
        this->value("#ГруппаНорм_Наим") = code + u' ' + heading;
}

template <class Kind, const TGenericNormRecord& R> void NormRecord<Kind, R>::SetIzmeritel(const Str::CStr& measure)
{
    // Cleared first because not every measure fills all three values; the parts of the previous
    // one would remain otherwise.
    this->value("#Количество").clear();
    this->value("#Измеритель").clear();
    if (measure.isEmpty()) {
        this->value("#ЕдинИзм").clear();
        return;
    }
    // Splits "100 м2 стен" into the quantity "100", the unit "м2" and the measured thing "стен".
    QString rest = trimmedAll(measure);
    if (!rest.isEmpty() && isDigit(rest.at(0))) {
        qsizetype i = 0;
        while (i < rest.size() &&
               (isDigit(rest.at(i)) || rest.at(i) == u',' || rest.at(i) == u'.' || rest.at(i) == u'/'))
            ++i;
        // Text made up of number characters alone, such as "100", is not split and ends up as the
        // unit.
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

template <class Kind, const TGenericNormRecord& R> void NormRecord<Kind, R>::SetSbornikKod(const QString& code)
{
    this->value("#Сборник_Код") = code;
    this->value("#Сборник_СокрОбозн") = m_prefix + code;
}

template <class Kind, const TGenericNormRecord& R> void NormRecord<Kind, R>::SetTablicaKod(const QString& code)
{
    this->value("#Таблица_Код") = code;
    // The table number is what follows the last dash: "01-02-003" gives "003".
    const qsizetype dash = code.lastIndexOf(u'-');
    if (dash >= 0)
        this->value("#Таблица_Номер") = code.mid(dash + 1);
}

template <class Kind, const TGenericNormRecord& R> void NormRecord<Kind, R>::SetGruppaZagolovok(const QString& heading)
{
    this->value("#ГруппаНорм_Заголовок") = heading;
    const QString& code = this->value("#Код");
    if (!code.isEmpty())
        this->value("#ГруппаНорм_Наим") = code + u' ' + heading;
}

template <class Kind, const TGenericNormRecord& R>
void NormRecord<Kind, R>::AddResource(const QString& codeText, const QString& consumption)
{
    QString code = codeText;
    // Line feeds separate the entries gathered below, so neither the code nor the amount may
    // contain one.
    code.remove(u'\n');
    QString amount = consumption;
    amount.remove(u'\n');
    if (code.isEmpty() || code == QStringLiteral("н11") || code == QStringLiteral("Н11"))
        return;
    // Must come after the test for an empty code, since SingleRecord reads the first character,
    // and before the comparisons below, since GesnRecord changes the code to the lower case they
    // expect.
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
            // One resource becomes two entries here. The prefix is 8 characters long, so
            // "з000-1004-2" with the amount "12,5" gives "1 12,5" and "1.1 4.2".
            add(QStringLiteral("1 ") + amount);
            add(QStringLiteral("1.1 ") + code.mid(8).replace(u'-', u'.'));
            return;
        } else {
            // For base type 'G' the leading letter goes, and with "х" the dash too: "х01-0203"
            // with "0,5" is added as "010203 0,5". Other base types keep the code whole.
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
    // Accepts codes that begin with a small Cyrillic letter. The range а to я does not contain ё,
    // which lies outside it in Unicode.
    return c >= u'а' && c <= u'я';
}

bool GesnRecord::takesResource(QString& code) const
{
    // Changes the caller's string, which AddResource goes on using; every code is accepted.
    code = code.toLower();
    return true;
}

void GesnRecord::AddRabota(const QString& text)
{
    QString one = text;
    // Breaks become blanks and runs of blanks shrink to one, so "a\r\nb" is stored as "a b" and
    // stays a single item of the list.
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
        // The same conversion as in NormRecord::AddResource, special code "2" included, so that a
        // price and a consumption entry name the resource alike.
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
        // Compares with the capital Х and does not change case, unlike ResPriceRecord.
        if (code.startsWith(u'Х'))
            code = dropFourthDash(code);
        code.remove(0, 1);
    }
    value("#Код") = code;
}

// The template bodies are in this source file, so other sources can link just the kinds
// instantiated here; a new kind of record needs its own line.
template class Record<ResRecord, generic_norm::kRes>;
template class Record<SingleRecord, generic_norm::kSingle>;
template class Record<GesnRecord, generic_norm::kGesn>;
template class Record<ResPriceRecord, generic_norm::kResPrice>;
template class Record<MachineRecord, generic_norm::kMachine>;
template class NormRecord<SingleRecord, generic_norm::kSingle>;
template class NormRecord<GesnRecord, generic_norm::kGesn>;

} // namespace universal
