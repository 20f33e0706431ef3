/*
 * Evaluates calculator expressions through CFormula and keeps a text file of saved ones.
 * SaveFormula reads the file through LoadFormulas first, so duplicates are judged against what is
 * on disk at that moment.
 */
#include "desk/CalcFormulas.h"

#include "core/AnsiStrings.h"
#include "core/CFormula.h"
#include "core/CStr.h"
#include "platform/base/CodePage.h"

#include <QFile>

namespace calc {

Result Evaluate(const QString& expression)
{
    Result r;
    // One evaluator per call, so no state carries over between expressions.
    CFormula formula(false);
    r.ok = formula.Calc(expression);
    if (r.ok) {
        r.value = formula.GetValue();
        r.text = Str::FloatToStr(r.value, 20, 0);
    } else {
        r.errorText = formula.GetErrorText();
        r.errorPos = formula.GetErrorPos();
        r.errorLen = formula.GetErrorLen();
    }
    return r;
}

QStringList LoadFormulas(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringList formulas;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break;
        QByteArray line = bytes.mid(at, end - at);
        // The file is opened without text translation, so the CR of a CR LF pair is still there.
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = CodePage::fromAnsi(line);
        qsizetype from = 0;
        // The body runs at least once, so an empty line gives one empty entry. A line of 700
        // characters gives entries of 298, 298 and 104.
        do {
            formulas.append(text.mid(from, kMaxLineChars));
            from += kMaxLineChars;
        } while (from < text.size());
        at = end + 1;
    }
    return formulas;
}

bool SaveFormula(const QString& file, const QString& expression)
{
    // Both sides are compared as upper-cased ANSI bytes, the form in which the file stores them.
    const QByteArray wanted = AnsiUpperCase(CodePage::toAnsi(expression));
    for (const QString& line : LoadFormulas(file))
        if (AnsiUpperCase(CodePage::toAnsi(line)) == wanted)
            return false;
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = CodePage::toAnsi(expression) + "\r\n";
    return f.write(line) == line.size() && f.flush();
}

} // namespace calc
