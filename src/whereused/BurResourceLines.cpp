/*
 * Walks the lines once, carrying a running quantity from line to line, and turns each into a
 * resource, a log text or nothing. The helpers judge the form of a code and put its kind letter in
 * front. The branch order matters: the fixed codes "2", "1" and "1.1" are taken before the general
 * forms are tried.
 */
#include "whereused/BurResourceLines.h"

#include "core/Commutils.h"

namespace {

const QString kNotStored = QStringLiteral(" [РЕСУРС НЕ ВНЕСЕН В РЕСУРСНУЮ ЧАСТЬ]");

bool digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool digitsAndDashes(QStringView s)
{
    for (const QChar c : s)
        if (!digit(c) && c != u'-')
            return false;
    return true;
}

// Form (a) or (b) of an accepted resource code.
bool accepted(const QString& c1)
{
    // Needs a text that is not empty, for `back()` below; the caller has already turned away codes
    // under two characters. "12-345" passes here, "12-3а" by its last character.
    const qsizetype dash = c1.indexOf(u'-');
    if (c1.size() > 5 && digitsAndDashes(c1) && (dash < 0 || (dash >= 1 && dash <= 3)))
        return true;
    const QChar last = c1.back();
    return digitsAndDashes(QStringView(c1).chopped(1)) && !digit(last) && last != u'-';
}

QString withKindLetter(const QString& c1)
{
    // By the index of the first "-": "123456" becomes "х12-3456", "12-345" "х12-345", "1-2345"
    // "з1-2345" and "123-45" "с123-45".
    switch (c1.indexOf(u'-')) {
    case -1:
        return QStringLiteral("х") + c1.left(2) + u'-' + c1.mid(2);
    case 2:
        return QStringLiteral("х") + c1;
    case 1:
        return QStringLiteral("з") + c1;
    default:
        return QStringLiteral("с") + c1;
    }
}

// The average grade's code digits, empty when the grade has another form.
QString gradeDigits(QString grade)
{
    // "4" is read as "4.0" and gives "40"; "3,5" gives "35"; "10" has no accepted form and gives
    // an empty text.
    if (grade.size() == 1 && digit(grade[0]))
        grade += QStringLiteral(".0");
    if (grade.size() == 3 && digit(grade[0]) && (grade[1] == u'.' || grade[1] == u',') && digit(grade[2]))
        return QString(grade[0]) + grade[2];
    return {};
}

} // namespace

BurResourceLines ReadBurResourceLines(const std::vector<TNormForDornelReader::CsNorm::CsResource>& lines)
{
    BurResourceLines out;
    QString running;
    for (const TNormForDornelReader::CsNorm::CsResource& line : lines) {
        const QString& c1 = line.col1;
        const QString name = CompressBlanks(line.col2.toLower(), true);
        const QString quantity = CheckNumberStr(line.col4, QStringLiteral("0"), QStringLiteral("П"));
        QString code;
        if (c1.isEmpty()) {
            running.clear();
        } else if (c1 == u"2") {
            if (name == u"затраты труда машинистов") {
                code = QStringLiteral("З1000-0001");
                running = quantity;
            } else {
                running.clear();
                out.log << QStringLiteral("не идентифицирован ресурс 2") + kNotStored;
            }
        } else if (c1 == u"1") {
            if (name == u"затраты труда рабочих") {
                // Only the quantity is kept here: the workers' resource waits for the grade in
                // line "1.1".
                running = quantity;
            } else {
                running.clear();
                out.log << QStringLiteral("не идентифицирован ресурс 1") + kNotStored;
            }
        } else if (c1 == u"1.1") {
            // Column 4 holds the grade here, so `running` stays that of line "1": 12.5 followed by
            // grade 3.5 gives "з1-1035" with quantity 12.5.
            const QString grade = gradeDigits(quantity);
            if (name.startsWith(u"средний разряд рабо") && !running.isEmpty() && !grade.isEmpty()) {
                code = QStringLiteral("з1-10") + grade;
            } else {
                running.clear();
                out.log << QStringLiteral("не идентифицирован ресурс 1.1") + kNotStored;
            }
        } else if (c1.size() == 3 && c1[0] == u'Н' && digit(c1[1]) && digit(c1[2])) {
            code = c1;
            running = quantity;
        } else if (c1.size() < 2) {
            running.clear();
        } else if (accepted(c1)) {
            code = withKindLetter(c1);
            running = quantity;
        } else {
            running.clear();
            out.log << QStringLiteral("недопустимый код ресурса  ") + c1 + kNotStored;
        }
        if (!code.isEmpty())
            out.resources.push_back({code, running});
    }
    return out;
}
